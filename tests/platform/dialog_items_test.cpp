// The dialog's item helpers as an owner uses them: radio groups, check boxes and numbers.
#include <string>
#include <vector>

#include "platform/dialog_harness.h"

namespace tvx {
namespace {

using testing::DialogLog;
using testing::MakeTestTemplate;
using testing::TestDialogProc;
using K = ControlKind;

// Builds one modeless dialog for each test, with three radio buttons, a check box and an edit, and
// calls the item helpers on it directly, with no user steps queued. Results are read back through
// the matching query helper, and `log_` shows whether a call also sent the dialog a click. Tests
// about templates, class names or styles create short-lived dialogs of their own, each with its
// own log, and destroy them before going on.
class DialogItemsTest : public testing::DialogHarness {
 protected:
  void SetUp() override {
    DialogHarness::SetUp();
    dialog_ = CreateDialogIndirectParam(
        MakeTestTemplate({
            MakeControl(K::auto_radio_button, 1083, " Choice One", 10, 10, 100, 10, WS_GROUP),
            MakeControl(K::auto_radio_button, 1084, " Choice Two", 10, 22, 100, 10),
            MakeControl(K::auto_radio_button, 1085, " Choice Three", 10, 34, 100, 10),
            MakeControl(K::auto_check_box, 1200, "Check", 10, 50, 100, 10, WS_GROUP),
            MakeControl(K::edit, 1300, "", 10, 70, 80, 12, WS_BORDER),
        }),
        nullptr, TestDialogProc, reinterpret_cast<LPARAM>(&log_));
    ASSERT_NE(dialog_, nullptr);
  }
  void TearDown() override {
    // The dialog goes first, while `log_`, whose address its procedure keeps, is still alive and
    // the recording presenter is still installed.
    DestroyWindow(dialog_);
    DialogHarness::TearDown();
  }
  DialogLog log_;
  HWND dialog_ = nullptr;
};

TEST_F(DialogItemsTest, CheckRadioButtonChecksOneAndGetCheckedRadioButtonFindsIt) {
  struct Case {
    int check;     // the id CheckRadioButton is given
    int checked;   // GetCheckedRadioButton's answer
  };
  // An id outside the buttons leaves none checked: the answer is then 0.
  const Case cases[] = {{1085, 1085}, {1083, 1083}, {1084, 1084}, {1099, 0}};
  // The cases share one dialog, so each starts from the button the last one checked. 1099 comes
  // last, when 1084 is checked, and so shows that the old check is really cleared.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check);
    EXPECT_TRUE(CheckRadioButton(dialog_, 1083, 1085, c.check));
    EXPECT_EQ(GetCheckedRadioButton(dialog_, 1083, 1085), c.checked);
    for (int id = 1083; id <= 1085; ++id)
      EXPECT_EQ(IsDlgButtonChecked(dialog_, id), id == c.check ? BST_CHECKED : BST_UNCHECKED);
  }
  // From code nothing is clicked.
  EXPECT_TRUE(log_.commands.empty());
}

TEST_F(DialogItemsTest, GetCheckedRadioButtonGivesTheFirstCheckedInTheRange) {
  // Setting the state by message does not uncheck the neighbours, so two buttons of one group end
  // up checked. The search then runs upward and stops at 1084; the range 1083 to 1083 answers 0
  // because checks outside it do not count.
  SendDlgItemMessage(dialog_, 1084, BM_SETCHECK, BST_CHECKED);
  SendDlgItemMessage(dialog_, 1085, BM_SETCHECK, BST_CHECKED);
  EXPECT_EQ(GetCheckedRadioButton(dialog_, 1083, 1085), 1084);
  EXPECT_EQ(GetCheckedRadioButton(dialog_, 1085, 1085), 1085);
  EXPECT_EQ(GetCheckedRadioButton(dialog_, 1083, 1083), 0);
}

TEST_F(DialogItemsTest, CheckDlgButtonAndIsDlgButtonChecked) {
  EXPECT_TRUE(CheckDlgButton(dialog_, 1200, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog_, 1200), static_cast<UINT>(BST_CHECKED));
  EXPECT_TRUE(CheckDlgButton(dialog_, 1200, BST_UNCHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog_, 1200), static_cast<UINT>(BST_UNCHECKED));
  // No control has the id 4242. Setting it fails, but asking gives 0, the same value as
  // BST_UNCHECKED, so a caller cannot tell a missing button from an unchecked one.
  EXPECT_FALSE(CheckDlgButton(dialog_, 4242, BST_CHECKED));
  EXPECT_EQ(IsDlgButtonChecked(dialog_, 4242), 0u);
}

TEST_F(DialogItemsTest, GetDlgItemIntReadsDecimalTextOrFails) {
  struct Case {
    const char* text;
    bool is_signed;
    bool ok;
    UINT value;
  };
  // Spaces around the number are accepted, letters after it are not, and a minus sign needs the
  // signed reading. The limits are tried from both sides: 4294967295 is the largest UINT and one
  // more fails, while 2147483648 is one too many for a signed int, though -2147483648 still fits
  // and comes back as the bits 0x80000000.
  const Case cases[] = {
      {"42", false, true, 42},
      {"  7  ", false, true, 7},
      {"-12", true, true, static_cast<UINT>(-12)},
      {"-12", false, false, 0},
      {"12abc", false, false, 0},
      {"", false, false, 0},
      {"4294967295", false, true, 4294967295u},
      {"4294967296", false, false, 0},
      {"2147483648", true, false, 0},
      {"-2147483648", true, true, 0x80000000u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetDlgItemText(dialog_, 1300, c.text);
    // Starts as the opposite of the expected answer, so the check fails if the call leaves the
    // flag unwritten.
    BOOL translated = !c.ok;
    EXPECT_EQ(GetDlgItemInt(dialog_, 1300, &translated, c.is_signed), c.value);
    EXPECT_EQ(translated != FALSE, c.ok);
  }
  // The flag decides how the same 32 bits are written: -5 travels as 4294967291 and comes out as
  // "-5" when signed. 4000000000 is above the signed maximum and would turn negative without
  // FALSE.
  SetDlgItemInt(dialog_, 1300, static_cast<UINT>(-5), TRUE);
  EXPECT_EQ(GetDlgItemText(dialog_, 1300), "-5");
  SetDlgItemInt(dialog_, 1300, 4000000000u, FALSE);
  EXPECT_EQ(GetDlgItemText(dialog_, 1300), "4000000000");
}

TEST_F(DialogItemsTest, TheDialogIsKnownAsADialogWithItsTemplateNumber) {
  EXPECT_TRUE(IsDialogWindow(dialog_));
  EXPECT_FALSE(IsDialogWindow(GetDlgItem(dialog_, 1300)));
  EXPECT_EQ(GetClassName(dialog_), "#32770");
  DialogTemplate t = MakeTestTemplate({});
  t.resource_id = 153;
  DialogLog log;
  HWND d = CreateDialogIndirectParam(t, nullptr, TestDialogProc, reinterpret_cast<LPARAM>(&log));
  EXPECT_EQ(DialogTemplateId(d), 153);
  // The fixture's template was never given a resource id, and the answer for such a dialog is 0.
  EXPECT_EQ(DialogTemplateId(dialog_), 0);
  DestroyWindow(d);
}

TEST_F(DialogItemsTest, ClassNamesAreTheSameWhateverTheirCase) {
  struct Case {
    const char* asked;
    const char* answered;  // GetClassName: the spelling the class was registered with
  };
  const Case cases[] = {{"LISTBOX", "ListBox"}, {"edit", "Edit"}, {"bUtToN", "Button"}, {"Static", "Static"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    DialogItemTemplate item = MakeControl(K::left_text, 1400, "", 10, 90, 80, 12);
    // The class name set here wins over the kind given to MakeControl, so a single item can stand
    // for all four classes.
    item.class_name = c.asked;
    DialogLog log;
    HWND d = CreateDialogIndirectParam(MakeTestTemplate({item}), nullptr, TestDialogProc, reinterpret_cast<LPARAM>(&log));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(GetClassName(GetDlgItem(d, 1400)), c.answered);
    DestroyWindow(d);
  }
  // Registration ignores case as well: "EDIT" collides with the existing "Edit" and is refused.
  EXPECT_FALSE(RegisterClass("EDIT", DefWindowProc));
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, 0), nullptr);
}

TEST_F(DialogItemsTest, ControlsAreMadeAsThePlatformsDialogManagerMakesThem) {
  struct Case {
    const char* name;
    K kind;
    DWORD style;
    DWORD want_in;   // styles the control has
    DWORD want_out;  // styles it lost
    DWORD ex_in;     // extended styles it has
    int edge;        // pixels between the window's and the client's left edges
  };
  // In the first two cases WS_BORDER is traded for WS_EX_CLIENTEDGE, which is why it is listed
  // among the lost styles. The last case asks for no border and must get no edge either.
  const Case cases[] = {
      {"a bordered edit wears the client edge", K::edit, WS_BORDER, WS_CHILD, WS_BORDER, WS_EX_CLIENTEDGE | WS_EX_NOPARENTNOTIFY, 2},
      {"a list with WS_POPUP is a child", K::list_box, WS_BORDER | WS_POPUP, WS_CHILD, WS_POPUP | WS_BORDER, WS_EX_CLIENTEDGE, 2},
      {"an edit without a border has no edge", K::edit, 0, WS_CHILD, WS_BORDER, WS_EX_NOPARENTNOTIFY, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogLog log;
    HWND d = CreateDialogIndirectParam(MakeTestTemplate({MakeControl(c.kind, 100, "", 10, 10, 80, 40, c.style)}), nullptr,
                                       TestDialogProc, reinterpret_cast<LPARAM>(&log));
    ASSERT_NE(d, nullptr);
    HWND h = GetDlgItem(d, 100);
    auto style = static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE));
    auto ex = static_cast<DWORD>(GetWindowLongPtr(h, GWL_EXSTYLE));
    // Comparing with the whole mask demands every wanted bit; a plain nonzero test would pass with
    // just one of them.
    EXPECT_EQ(style & c.want_in, c.want_in);
    EXPECT_EQ(style & c.want_out, 0u);
    EXPECT_EQ(ex & c.ex_in, c.ex_in);
    RECT w{};
    GetWindowRect(h, &w);
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    // The client's origin in screen coordinates less the window's left side gives the edge's
    // width: a window at 100 whose client starts at 102 has an edge of 2.
    EXPECT_EQ(origin.x - w.left, c.edge);
    DestroyWindow(d);
  }
}

}  // namespace
}  // namespace tvx
