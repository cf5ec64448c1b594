// The class traits: each kind of window is told apart by its class and type style, named for the
// trace and given a role, and its entries, selection and checks are read the same way whichever
// of the two asks.
#include "platform/user/class_traits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/window_snapshot.h"
#include "list_controls_harness.h"
#include "platform/accessibility/accessible_tree.h"
#include "platform/user/controls/tab_control.h"

namespace tvx {
namespace {

// Creates a window of each kind and asks the class traits, the trace snapshot and the accessible
// tree about it, expecting the answers to agree. The first test works from a table of class and
// style; the second fills four controls that hold entries and reads them back through the same
// shared functions, so code using those functions need not know which control it has. The last
// test covers the masking of password text. The harness supplies make() and the owner window.
class ClassTraitsTest : public testing::ListControlsHarness {};

TEST_F(ClassTraitsTest, EachKindHasItsTraceNameAndRole) {
  struct Case {
    const char* cls;
    DWORD style;
    WindowKind kind;
    std::string trace_kind;
    AccessibleRole role;
    bool takes_label;
  };
  // The class alone does not settle the kind: the button and static rows differ only by type
  // style. Kind and role do not map one to one either: a password edit keeps the kind edit but
  // gets another role, and both push button kinds share one role.
  const Case cases[] = {
      {kButtonClass, BS_PUSHBUTTON, WindowKind::push_button, "button", AccessibleRole::push_button, false},
      {kButtonClass, BS_DEFPUSHBUTTON, WindowKind::default_button, "default_button", AccessibleRole::push_button, false},
      {kButtonClass, BS_AUTOCHECKBOX, WindowKind::check_box, "check", AccessibleRole::check_box, false},
      {kButtonClass, BS_AUTO3STATE, WindowKind::three_state, "check3", AccessibleRole::check_box, false},
      {kButtonClass, BS_AUTORADIOBUTTON, WindowKind::radio_button, "radio", AccessibleRole::radio_button, false},
      {kButtonClass, BS_GROUPBOX, WindowKind::group_box, "group", AccessibleRole::panel, false},
      {kEditClass, 0, WindowKind::edit, "edit", AccessibleRole::text, true},
      {kEditClass, ES_PASSWORD, WindowKind::edit, "edit", AccessibleRole::password_text, true},
      {kStaticClass, SS_LEFT, WindowKind::text_static, "static", AccessibleRole::label, false},
      {kStaticClass, SS_ICON, WindowKind::icon_static, "icon", AccessibleRole::icon, false},
      {kStaticClass, SS_BITMAP, WindowKind::bitmap_static, "bitmap", AccessibleRole::icon, false},
      {kStaticClass, SS_ETCHEDHORZ, WindowKind::other_static, "static", AccessibleRole::label, false},
      {kListBoxClass, LBS_NOTIFY, WindowKind::list_box, "list", AccessibleRole::list, true},
      {kComboBoxClass, CBS_DROPDOWNLIST, WindowKind::combo_box, "combo", AccessibleRole::combo_box, true},
      {kUpDownClass, 0, WindowKind::up_down, "updown", AccessibleRole::spin_button, true},
      {kTabControlClass, 0, WindowKind::tab_control, "systabcontrol32", AccessibleRole::page_tab_list, true},
      {kDialogClass, 0, WindowKind::dialog, "dialog", AccessibleRole::panel, false},  // a child dialog
  };
  for (const Case& c : cases) {
    HWND h = make(c.cls, c.style, {0, 0, 120, 60});
    ASSERT_NE(h, nullptr) << c.cls;
    const ClassTraits& t = TraitsOf(h);
    EXPECT_EQ(t.kind, c.kind) << c.cls << " " << c.style;
    // The role is asked for twice below, from the window and from its accessible node, so a second
    // table hidden behind either one would show up as a difference.
    EXPECT_EQ(WindowSnapshot::kind_of(h), c.trace_kind) << c.cls << " " << c.style;
    EXPECT_EQ(RoleOfWindow(h), c.role) << c.cls << " " << c.style;
    EXPECT_EQ(accessibility::RoleOf(accessibility::NodeId{h}), c.role) << c.cls << " " << c.style;
    EXPECT_EQ(t.takes_label, c.takes_label) << c.cls << " " << c.style;
    // Destroyed in each round, so the next window takes the place and the default id of this one.
    DestroyWindow(h);
  }
  EXPECT_EQ(RoleOfWindow(owner_), AccessibleRole::frame) << "a top-level window of another class";
}

TEST_F(ClassTraitsTest, EntriesSelectionAndChecksReadAlikeForEveryList) {
  // Four kinds of control with entries are filled, each through its own messages. The test then
  // reads them all back through one set of functions.
  HWND list = make(kListBoxClass, LBS_NOTIFY, {0, 0, 120, 80});
  for (const char* s : {"Pump", "Vessel", "Tank"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessage(list, LB_SETCURSEL, 1, 0);
  HWND combo = make(kComboBoxClass, CBS_DROPDOWNLIST, {0, 100, 120, 80}, 101);
  for (const char* s : {"Carbon steel", "Stainless"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  HWND tabs = make(kTabControlClass, 0, {0, 200, 200, 24}, 102);
  for (const char* s : {"Files", "Templates"}) {
    TCITEM item;
    item.pszText = const_cast<char*>(s);
    // The current count serves as the index, which appends: "Files" goes in at 0 and "Templates"
    // at 1. The cast from const above is needed because the item's text pointer is not const.
    SendMessage(tabs, TCM_INSERTITEM, static_cast<WPARAM>(ItemCount(tabs)), reinterpret_cast<LPARAM>(&item));
  }
  SendMessage(tabs, TCM_SETCURSEL, 1, 0);
  HWND checks = make(kListBoxClass, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_EXTENDEDSEL, {200, 0, 120, 80}, 103);
  // This message is what makes the list box a check list; the kind and HasItemChecks below depend
  // on it. It is sent before the entries are added.
  SendMessage(checks, LB_TVX_SETCHECKSTYLE, BS_AUTOCHECKBOX, 0);
  for (const char* s : {"A", "B"}) SendMessage(checks, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessage(checks, LB_TVX_SETCHECK, 1, BST_CHECKED);
  // Entry 0 is selected and entry 1 is checked, on purpose not the same one, so that mixing up
  // selection and check would fail below.
  SendMessage(checks, LB_SETSEL, TRUE, 0);

  struct Case {
    HWND hwnd;
    std::vector<std::string> items;
    int selected;
    bool many;
  };
  // The -1 of the check list is a filler: a list that selects many is not asked for its single
  // selected entry.
  const Case cases[] = {{list, {"Pump", "Vessel", "Tank"}, 1, false},
                        {combo, {"Carbon steel", "Stainless"}, 0, false},
                        {tabs, {"Files", "Templates"}, 1, false},
                        {checks, {"A", "B"}, -1, true}};
  for (const Case& c : cases) {
    std::vector<std::string> items;
    // The count is asked for in each round and bounds the reads, so a wrong count shows as a
    // missing or extra string in the comparison.
    for (int i = 0; i < ItemCount(c.hwnd); ++i) items.push_back(ItemText(c.hwnd, i));
    EXPECT_EQ(items, c.items) << GetClassName(c.hwnd);
    EXPECT_EQ(SelectsMany(c.hwnd), c.many) << GetClassName(c.hwnd);
    if (!c.many) EXPECT_EQ(SelectedItem(c.hwnd), c.selected) << GetClassName(c.hwnd);
  }
  EXPECT_EQ(TraitsOf(checks).kind, WindowKind::check_list);
  EXPECT_EQ(WindowSnapshot::kind_of(checks), "checklist");
  EXPECT_TRUE(HasItemChecks(checks));
  EXPECT_FALSE(HasItemChecks(list));
  EXPECT_EQ(ItemCheck(checks, 0), BST_UNCHECKED);
  EXPECT_EQ(ItemCheck(checks, 1), BST_CHECKED);
  EXPECT_TRUE(ItemSelected(checks, 0));
  EXPECT_FALSE(ItemSelected(checks, 1));
  EXPECT_TRUE(ItemSelected(tabs, 1));
  // The accessible tree shows the same entries as its children; a combo box's are its list's.
  EXPECT_EQ(accessibility::NameOf(accessibility::NodeId{tabs, 1}), "Templates");
  EXPECT_EQ(accessibility::ChildCount(accessibility::NodeId{list}), 3);
  EXPECT_TRUE(accessibility::StatesOf(accessibility::NodeId{checks, 1}) & accessibility::kChecked);
  // A control without entries answers 0 instead of an error, so a loop up to the count simply does
  // nothing.
  EXPECT_EQ(ItemCount(make(kEditClass, 0, {0, 300, 80, 20}, 104)), 0) << "an edit holds no entries";
}

TEST_F(ClassTraitsTest, APasswordEditNamesItsMaskAndAPlainOneNone) {
  HWND secret = make(kEditClass, ES_PASSWORD, {0, 0, 120, 20});
  HWND plain = make(kEditClass, 0, {0, 30, 120, 20}, 101);
  SendMessage(secret, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
  // Only the presence of a mask is required here, not which character it is; zero means that the
  // text is shown as it stands.
  EXPECT_NE(PasswordChar(secret), 0u);
  EXPECT_EQ(PasswordChar(plain), 0u);
  // One mask character for each letter: "abc" gives three, so the snapshot shows the length but
  // not the text.
  EXPECT_EQ(WindowSnapshot::shown_text(secret), "***");
  EXPECT_EQ(PasswordChar(owner_), 0u) << "only an edit masks its text";
}

}  // namespace
}  // namespace tvx
