// Data exchange through a dialog's user: members shown when the dialog opens, read back on OK,
// and validation failures told in a message box that leaves the dialog open on the control at fault.
#include <gtest/gtest.h>

#include <string>

#include "afx_harness.h"
#include "platform/afx/dialog.h"
#include "platform/afx/exception.h"

namespace tvx::testing {
namespace {

// A dialog with three edits, three radio buttons and a check box exchanges its values with the
// members of ExchangeDialog. Opening it copies the members to the controls, and OK or
// UpdateData(TRUE) copies them back through the same DoDataExchange. Each test sets up its user
// steps with then() before DoModal blocks, and checks the members after it returns. A value that
// cannot be read brings up a message box, which needs an answering step of its own.
constexpr int kTemplate = 9201;
// The radio buttons take the consecutive numbers 104 to 106, so the next free one is 107.
constexpr int kName = 101, kCount = 102, kSize = 103, kFirstRadio = 104, kFlag = 107;

DialogTemplate ExchangeTemplate() {
  const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  // WS_GROUP on the first radio button starts the group, and on the check box it ends it.
  // DDX_Radio relies on these limits to find the buttons that belong together.
  return SmallDialog("Exchange", {
      MakeControl(ControlKind::edit, kName, "", 10, 10, 80, 12, edit),
      MakeControl(ControlKind::edit, kCount, "", 10, 26, 80, 12, edit),
      MakeControl(ControlKind::edit, kSize, "", 10, 42, 80, 12, edit),
      MakeControl(ControlKind::auto_radio_button, kFirstRadio, "One", 100, 10, 60, 10, WS_TABSTOP | WS_GROUP),
      MakeControl(ControlKind::auto_radio_button, kFirstRadio + 1, "Two", 100, 22, 60, 10),
      MakeControl(ControlKind::auto_radio_button, kFirstRadio + 2, "Three", 100, 34, 60, 10),
      MakeControl(ControlKind::auto_check_box, kFlag, "Flag", 100, 50, 60, 10, WS_TABSTOP | WS_GROUP),
  });
}

class ExchangeDialog : public CDialog {
 public:
  ExchangeDialog() : CDialog(kTemplate) {}
  // The order matters: a failure stops the exchange, so members before it already hold the new
  // values and those after it keep the old ones. DDV_MaxChars must directly follow the DDX_Text of
  // its field, because the focus returns to the control exchanged last.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, kName, m_strName);
    DDV_MaxChars(dx, m_strName, 5);
    DDX_Text(dx, kCount, m_nCount);
    DDX_Text(dx, kSize, m_nSize);
    DDX_Radio(dx, kFirstRadio, m_nChoice);
    DDX_Check(dx, kFlag, m_bFlag);
  }
  CString m_strName = "abc";
  int m_nCount = -12;
  UINT m_nSize = 7;
  // The choice is a zero-based position in the group, so 2 stands for "Three", and -1 for no
  // button.
  int m_nChoice = 2;
  int m_bFlag = 1;
};

class DataExchangeTest : public AfxTest {
 protected:
  void SetUp() override {
    AfxTest::SetUp();
    register_template(kTemplate, ExchangeTemplate());
  }
  // The state comes from the control itself, so a test can compare it with the member that was
  // meant to set it.
  static int checked(int id) { return static_cast<int>(SendMessage(item(id), BM_GETCHECK)); }
};

TEST_F(DataExchangeTest, TheControlsShowTheMembersWhenTheDialogOpens) {
  ExchangeDialog dialog;
  then([] {
    EXPECT_EQ(GetWindowText(item(kName)), "abc");
    EXPECT_EQ(GetWindowText(item(kCount)), "-12");
    EXPECT_EQ(GetWindowText(item(kSize)), "7");
    EXPECT_EQ(checked(kFirstRadio), 0);
    EXPECT_EQ(checked(kFirstRadio + 1), 0);
    EXPECT_EQ(checked(kFirstRadio + 2), 1);
    EXPECT_EQ(checked(kFlag), 1);
    EXPECT_EQ(SendMessage(item(kName), EM_GETLIMITTEXT), 5) << "DDV_MaxChars limits the edit when filling";
    press(VK_ESCAPE);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(DataExchangeTest, OkReadsWhatTheUserEntered) {
  ExchangeDialog dialog;
  // Typing replaces the selected "abc", so the name becomes "xy" and not a longer text.
  then([] { type("xy"); });  // the focus is on the name, its text selected
  then([] { click_item(kFirstRadio); });
  then([] { click_item(kFlag); });
  then([] { press(VK_RETURN); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_strName, "xy");
  EXPECT_EQ(dialog.m_nChoice, 0);
  EXPECT_EQ(dialog.m_bFlag, 0);
  // The two untouched numbers make the round trip from member to text and back without change.
  EXPECT_EQ(dialog.m_nCount, -12);
  EXPECT_EQ(dialog.m_nSize, 7u);
}

TEST_F(DataExchangeTest, NumbersAreReadAsTheClassLibraryReadsThem) {
  struct Case {
    const char* count;
    const char* size;
    const char* complaint;  // nullptr: OK passes
    int count_read;
    UINT size_read;
  };
  // Blanks around a number and a plus sign are accepted. 4000000000 is too large for an int but
  // fits the unsigned size, while 4294967296 is 2 to the power 32, one more than a 32-bit unsigned
  // number can hold. Where a complaint is expected, the last two columns are not compared.
  const Case cases[] = {
      {"42", "0", nullptr, 42, 0},
      {" -7 ", "4000000000", nullptr, -7, 4000000000u},
      {"+3", "12", nullptr, 3, 12},
      {"12x", "1", "Please enter an integer.", 0, 0},
      {"", "1", "Please enter an integer.", 0, 0},
      {"99999999999", "1", "Please enter an integer.", 0, 0},
      {"1", "-1", "Please enter a positive integer.", 0, 0},
      {"1", "4294967296", "Please enter a positive integer.", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.count) + " / " + c.size);
    ExchangeDialog dialog;
    std::string told;
    int focus_after = 0;
    then([&] {
      // The texts are set once the dialog is up, because opening it fills the edits from the
      // members.
      SetWindowText(item(kCount), c.count);
      SetWindowText(item(kSize), c.size);
      click_item(IDOK);
    });
    // These steps are added only for input that is refused. When OK succeeds the dialog closes,
    // and there is no box to answer.
    if (c.complaint) {
      then([&] {
        ASSERT_NE(message_box(), nullptr);
        told = message_box()->text;
        EXPECT_EQ(message_box()->caption, "Afx Test App");
        answer_message_box(IDOK);
      });
      then([&] {
        focus_after = GetDlgCtrlID(GetFocus());
        press(VK_ESCAPE);
      });
    }
    const INT_PTR result = dialog.DoModal();
    if (!c.complaint) {
      EXPECT_EQ(result, IDOK);
      EXPECT_EQ(dialog.m_nCount, c.count_read);
      EXPECT_EQ(dialog.m_nSize, c.size_read);
    } else {
      EXPECT_EQ(result, IDCANCEL) << "the failure left the dialog open";
      EXPECT_EQ(told, c.complaint);
      // Only the complaint about the unsigned number contains "positive", so the text tells which
      // of the two edits should have the focus.
      const int at_fault = std::string(c.complaint).find("positive") != std::string::npos ? kSize : kCount;
      EXPECT_EQ(focus_after, at_fault) << "the focus went back to the number at fault";
    }
  }
}

TEST_F(DataExchangeTest, ATextOverTheLimitIsRefusedAndTheUserCanCorrectIt) {
  ExchangeDialog dialog;
  dialog.m_strName = "toolong";  // set from code, so the edit's limit did not stop it
  std::string told;
  DWORD selection = 0;
  then([] { press(VK_RETURN); });
  then([&] {
    ASSERT_NE(message_box(), nullptr);
    told = message_box()->text;
    answer_message_box(IDOK);
  });
  then([&] {
    EXPECT_EQ(GetFocus(), item(kName)) << "the focus went back to the text at fault";
    // EM_GETSEL packs the start into the low word and the end into the high word. "toolong" has 7
    // characters, so a full selection reads as 0 and 7, and what is typed next replaces all of it.
    selection = static_cast<DWORD>(SendMessage(item(kName), EM_GETSEL));
    type("fine");
  });
  then([] { press(VK_RETURN); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(told, "Please enter no more than 5 characters.");
  EXPECT_EQ(selection, MAKELONG(0, 7)) << "its whole text was selected";
  EXPECT_EQ(dialog.m_strName, "fine");
}

TEST_F(DataExchangeTest, NoCheckedRadioButtonReadsAsMinusOne) {
  ExchangeDialog dialog;
  dialog.m_nChoice = -1;
  then([] {
    // The sum is 0 only if none of the three buttons is checked, since a checked one adds 1.
    EXPECT_EQ(checked(kFirstRadio) + checked(kFirstRadio + 1) + checked(kFirstRadio + 2), 0);
    press(VK_RETURN);
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_nChoice, -1);
}

TEST_F(DataExchangeTest, UpdateDataAnswersFalseAfterAFailureAndKeepsTheMembers) {
  ExchangeDialog dialog;
  // It starts as TRUE so that the FALSE seen at the end must come from UpdateData.
  BOOL answer = TRUE;
  then([&] {
    SetWindowText(item(kCount), "many");
    // The dialog's own code asks for the data while it runs; the box that tells the user why
    // comes up inside the call and is answered meanwhile.
    then([] { answer_message_box(IDOK); });
    // The name is exchanged before the count, so it is read. "many" then fails as a number, and
    // the count keeps its -12.
    answer = dialog.UpdateData(TRUE);
  });
  then([] { press(VK_ESCAPE); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_FALSE(answer);
  EXPECT_EQ(dialog.m_strName, "abc") << "the fields before the failure were read";
  EXPECT_EQ(dialog.m_nCount, -12);
}

TEST_F(DataExchangeTest, AControlThatTheDialogLacksRaisesNotSupported) {
  CDialog holder;
  ASSERT_TRUE(holder.CreateIndirect(SmallDialog("Holder")));
  // TRUE asks for the direction from controls to members. The exchange object is used directly
  // here, so the exception reaches the test instead of being turned into an answer by UpdateData.
  CDataExchange dx(&holder, TRUE);
  CString text;
  try {
    DDX_Text(&dx, 555, text);
    ADD_FAILURE() << "no exception";
  } catch (CNotSupportedException* e) {
    // The exception was thrown as a pointer, so the handler that ends its journey has to delete
    // it.
    e->Delete();
  }
}

}  // namespace
}  // namespace tvx::testing
