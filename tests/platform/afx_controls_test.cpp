// The control wrappers on a dialog's controls: bound by data exchange, their calls answer as the
// controls' messages do; a check list's marks change by the user's click (which notifies the
// dialog's map) and by code (which does not); a menu chosen by the user reaches the owner's map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afx_harness.h"
#include "platform/afx/button_ctrl.h"
#include "platform/afx/check_list_box_ctrl.h"
#include "platform/afx/combo_box_ctrl.h"
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"
#include "platform/afx/list_box_ctrl.h"
#include "platform/afx/menu.h"
#include "platform/afx/spin_button_ctrl.h"
#include "platform/afx/static_ctrl.h"

namespace tvx::testing {
namespace {

// One dialog holds a control of each wrapped kind, and the tests work on it while DoModal runs.
// Opening it binds the wrapper members by data exchange and then fills the controls through them.
// Handlers reached through the message map append to log, so a test can tell a user's action,
// which leaves an entry, from a change made by code, which leaves none.
constexpr int kTemplate = 9601;
constexpr int kList = 401, kChecks = 402, kCombo = 403, kSpin = 404, kEdit = 405, kBox = 406, kLabel = 407,
              kMultiList = 408;

DialogTemplate ControlsTemplate() {
  // Two of the lists and the combo box differ in ways the tests rely on. kList and kCombo sort
  // their strings, while kChecks keeps insertion order, so "one" is item 0. kChecks is owner-drawn
  // and needs LBS_HASSTRINGS to keep the text of its items.
  return SmallDialog("Controls", {
      MakeControl(ControlKind::list_box, kList, "", 5, 5, 60, 40, WS_TABSTOP | WS_BORDER | LBS_NOTIFY | LBS_SORT),
      MakeControl(ControlKind::list_box, kChecks, "", 70, 5, 60, 40,
                  WS_TABSTOP | WS_BORDER | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS),
      MakeControl(ControlKind::combo_box, kCombo, "", 135, 5, 60, 60, WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT),
      MakeControl(ControlKind::up_down, kSpin, "", 200, 5, 11, 20),
      MakeControl(ControlKind::edit, kEdit, "", 5, 50, 100, 30, WS_TABSTOP | WS_BORDER | ES_MULTILINE),
      MakeControl(ControlKind::auto_check_box, kBox, "Box", 110, 50, 50, 10, WS_TABSTOP),
      MakeControl(ControlKind::left_text, kLabel, "Label", 110, 65, 50, 10),
      MakeControl(ControlKind::list_box, kMultiList, "", 165, 50, 40, 40, WS_TABSTOP | WS_BORDER | LBS_EXTENDEDSEL),
  });
}

class ControlsDialog : public CDialog {
 public:
  ControlsDialog() : CDialog(kTemplate) {}
  // kMultiList is not bound here; the test that uses it gets a view through DlgItem.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, kList, m_list);
    DDX_Control(dx, kChecks, m_checks);
    DDX_Control(dx, kCombo, m_combo);
    DDX_Control(dx, kSpin, m_spin);
    DDX_Control(dx, kEdit, m_edit);
    DDX_Control(dx, kBox, m_box);
    DDX_Control(dx, kLabel, m_label);
  }
  BOOL OnInitDialog() override {
    // The base call comes first because it runs the data exchange that binds the members. Before
    // it, the wrappers have no window to send messages to.
    CDialog::OnInitDialog();
    for (const char* s : {"pear", "Apple", "fig"}) m_list.AddString(s);
    // Sorting gives Apple 0, fig 1, pear 2. The item is found by its text because a later
    // insertion can shift the index that AddString returned.
    m_list.SetItemData(m_list.FindStringExact(-1, "fig"), 77);
    m_checks.AddString("one");
    m_checks.AddString("two");
    m_checks.SetCheck(1, 1);
    for (const char* s : {"PAD", "EQUIP", "BULK"}) m_combo.AddString(s);
    m_spin.SetRange(1, 250);
    m_spin.SetPos(7);
    m_edit.SetWindowText("first line\r\nsecond");
    return TRUE;
  }
  const MessageMap* GetMessageMap() const override {
    // The map is built once and chains to the base class's map, so messages without an entry here,
    // such as those of OK and Cancel, still find their handlers.
    static const MessageMap map(CDialog::GetMessageMap(), {
        Command<&ControlsDialog::OnCheckChange>(kChecks, CLBN_CHKCHANGE),
        Command<&ControlsDialog::OnMenuChoice>(100),
        Command<&ControlsDialog::OnMenuChoice2>(101),
    });
    return &map;
  }
  CListBox m_list;
  CCheckListBox m_checks;
  CComboBox m_combo;
  CSpinButtonCtrl m_spin;
  CEdit m_edit;
  CButton m_box;
  CStatic m_label;
  std::vector<std::string> log;

 private:
  // The handler takes no arguments, so it finds the clicked item through the caret. The number it
  // logs is the item's new mark, not its index.
  void OnCheckChange() { log.push_back("check change " + std::to_string(m_checks.GetCheck(m_checks.GetCaretIndex()))); }
  void OnMenuChoice() { log.push_back("menu 100"); }
  void OnMenuChoice2() { log.push_back("menu 101"); }
};

class ControlsTest : public AfxTest {
 protected:
  void SetUp() override {
    AfxTest::SetUp();
    // The dialog's constructor passes only a template number, so the template must be registered
    // before DoModal.
    register_template(kTemplate, ControlsTemplate());
  }
};

TEST_F(ControlsTest, WrappersAnswerAsTheControlsMessagesDo) {
  ControlsDialog d;
  // The controls exist only while the dialog is up, so the checks run inside a step, and Escape at
  // its end lets DoModal return.
  then([&] {
    EXPECT_EQ(d.m_list.GetCount(), 3);
    CString text;
    d.m_list.GetText(0, text);
    EXPECT_EQ(text, "Apple") << "a sorted list";
    // FindString matches a prefix without regard to case, and -1 starts the search at the top:
    // "pe" finds "pear" at index 2.
    EXPECT_EQ(d.m_list.FindString(-1, "pe"), 2);
    EXPECT_EQ(d.m_list.GetItemData(1), 77u);
    EXPECT_EQ(d.m_list.GetCurSel(), LB_ERR);
    EXPECT_EQ(d.m_list.SetCurSel(5), LB_ERR);
    EXPECT_EQ(d.m_list.GetTextLen(9), LB_ERR);

    // The sorted order is BULK 0, EQUIP 1, PAD 2, so the prefix "eq" selects index 1.
    EXPECT_EQ(d.m_combo.SelectString(-1, "eq"), 1);
    d.m_combo.GetLBText(d.m_combo.GetCurSel(), text);
    EXPECT_EQ(text, "EQUIP");
    EXPECT_EQ(d.m_combo.FindStringExact(-1, "bulk"), 0);
    EXPECT_EQ(d.m_combo.SelectString(-1, "zzz"), CB_ERR);
    EXPECT_EQ(d.m_combo.GetCurSel(), 1) << "a failed search leaves the selection";

    int low = 0, high = 0;
    d.m_spin.GetRange(low, high);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 250);
    // Only the low word is compared, because the high word of the up-down control's answer reports
    // an error state, not the position.
    EXPECT_EQ(LOWORD(static_cast<std::uintptr_t>(d.m_spin.GetPos())), 7);
    EXPECT_EQ(d.m_spin.SetPos(9), 7) << "the previous position";

    EXPECT_EQ(d.m_edit.GetLineCount(), 2);
    // "first line" has 10 characters and its line break 2, so the second line starts at 12, and
    // character 13 lies in it.
    EXPECT_EQ(d.m_edit.LineIndex(1), 12);
    EXPECT_EQ(d.m_edit.LineFromChar(13), 1);
    EXPECT_EQ(d.m_edit.GetLine(1), "second");
    d.m_edit.SetSel(0, 5);
    int start = -1, end = -1;
    d.m_edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);
    d.m_edit.ReplaceSel("1st");
    EXPECT_EQ(d.m_edit.GetWindowText(), "1st line\r\nsecond");

    EXPECT_EQ(d.m_box.GetCheck(), BST_UNCHECKED);
    d.m_box.SetCheck(BST_CHECKED);
    EXPECT_EQ(d.DlgItem<CButton>(kBox).GetCheck(), BST_CHECKED) << "a view of the control sees the same state";
    EXPECT_EQ(d.m_label.GetWindowText(), "Label");
    press(VK_ESCAPE);
  });
  EXPECT_EQ(d.DoModal(), IDCANCEL);
  EXPECT_EQ(d.log, std::vector<std::string>{}) << "nothing set from code notified the dialog";
}

TEST_F(ControlsTest, SelItemRangeSelectsARangeOfAMultipleSelectionList) {
  ControlsDialog d;
  then([&] {
    CListBox multi = d.DlgItem<CListBox>(kMultiList);
    for (const char* s : {"a", "b", "c", "d", "e"}) multi.AddString(s);
    EXPECT_EQ(multi.SelItemRange(TRUE, 1, 3), LB_OKAY);
    // Items 1 to 3 are selected and then 2 is taken out, which leaves 1 and 3.
    EXPECT_EQ(multi.SelItemRange(FALSE, 2, 2), LB_OKAY);
    int items[5] = {};
    ASSERT_EQ(multi.GetSelItems(5, items), 2);
    EXPECT_EQ(std::vector<int>(items, items + 2), (std::vector<int>{1, 3}));
    EXPECT_EQ(multi.GetAnchorIndex(), LB_ERR) << "no click or key yet";
    multi.SetAnchorIndex(3);
    EXPECT_EQ(multi.GetAnchorIndex(), 3);
    EXPECT_EQ(d.m_list.SelItemRange(TRUE, 0, 1), LB_ERR) << "a single-selection list";
    press(VK_ESCAPE);
  });
  EXPECT_EQ(d.DoModal(), IDCANCEL);
}

TEST_F(ControlsTest, ACheckListsMarksChangeByTheUsersClickAndTellTheDialog) {
  ControlsDialog d;
  std::vector<int> marks;
  then([&] {
    EXPECT_EQ(d.m_checks.GetCheckStyle(), static_cast<UINT>(BS_AUTOCHECKBOX));
    marks = {d.m_checks.GetCheck(0), d.m_checks.GetCheck(1)};
    RECT r;
    d.m_checks.GetItemRect(0, &r);
    // The point is near the left edge, where the mark is, and halfway down the row. It is
    // converted because the click takes screen coordinates.
    POINT p{r.left + 3, r.top + r.height() / 2};
    d.m_checks.ClientToScreen(&p);
    input::click(p);
  });
  // Reading the mark in a separate step lets the click be handled first. The marks are then 0 and
  // 1 at the start, 1 after the click and 0 after SetCheck, which adds nothing to the log.
  then([&] {
    marks.push_back(d.m_checks.GetCheck(0));
    d.m_checks.SetCheck(0, 0);
    marks.push_back(d.m_checks.GetCheck(0));
    press(VK_ESCAPE);
  });
  EXPECT_EQ(d.DoModal(), IDCANCEL);
  EXPECT_EQ(marks, (std::vector<int>{0, 1, 1, 0}));
  EXPECT_EQ(d.log, std::vector<std::string>{"check change 1"});
}

TEST_F(ControlsTest, AMenuChosenByTheUserReachesTheOwnersMap) {
  ControlsDialog d;
  std::vector<std::string> items;
  then([&] {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    CMenu sub;
    ASSERT_TRUE(sub.CreatePopupMenu());
    sub.AppendMenu(MF_STRING, 101, "Inner");
    menu.AppendMenu(MF_STRING, 100, "Outer");
    // Detach hands the submenu's handle over to the parent menu, which destroys it along with
    // itself. Without it, sub's destructor would destroy the same handle as well.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), "More");
    menu.CheckMenuItem(100, MF_CHECKED);
    EXPECT_EQ(menu.GetMenuItemCount(), 2);
    CMenu* more = menu.GetSubMenu(1);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->GetMenuItemID(0), 101u);
    std::string text;
    more->GetMenuString(0, text, MF_BYPOSITION);
    items.push_back(text);
    // The choice is set up before TrackPopupMenu, which does not return until the menu closes. The
    // path names the popup's item and then the one inside it.
    next([] { ChooseMenuPath("More/Inner"); });
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, 50, 50, &d);
  });
  then([] { press(VK_ESCAPE); });
  EXPECT_EQ(d.DoModal(), IDCANCEL);
  EXPECT_EQ(items, std::vector<std::string>{"Inner"});
  EXPECT_EQ(d.log, std::vector<std::string>{"menu 101"});
}

}  // namespace
}  // namespace tvx::testing
