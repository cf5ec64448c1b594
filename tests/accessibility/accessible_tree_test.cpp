// The accessible tree as the window system's records give it, without a bus: roles, names (the
// labels' rules), states, the items of lists and menus, and the operations' paths.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/accessibility/accessible_operations.h"
#include "platform/accessibility/accessible_tree.h"
#include "platform/dialog_harness.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/menu.h"
#include "resources/dialog_templates.h"

namespace tvx {
namespace {

using namespace accessibility;
using testing::DialogLog;
using testing::MakeTestTemplate;
using testing::TestDialogProc;
using K = ControlKind;

// The tests build dialogs from templates, act on them through window messages or through the
// accessible operations, and check the result from the other side as well. The dialog procedure
// gets the address of log_, a member because it is still written to long after make has returned.
class AccessibleTreeTest : public testing::DialogHarness {
 protected:
  HWND make(const DialogTemplate& t) {
    HWND d = CreateDialogIndirectParam(t, nullptr, TestDialogProc, reinterpret_cast<LPARAM>(&log_));
    EXPECT_NE(d, nullptr);
    return d;
  }
  // A NodeId with a window alone is the control itself; a second number, as in NodeId{list, 1},
  // picks the entry at that position, counted from 0.
  static NodeId item(HWND dialog, int id) { return NodeId{GetDlgItem(dialog, id)}; }
  // Role and name of the direct children, in order and one level deep, so a single comparison
  // catches a missing, extra, misplaced or misnamed child.
  static std::vector<std::pair<Role, std::string>> outline(NodeId node) {
    std::vector<std::pair<Role, std::string>> out;
    for (NodeId c : ChildrenOf(node)) out.emplace_back(RoleOf(c), NameOf(c));
    return out;
  }
  DialogLog log_;
};

TEST_F(AccessibleTreeTest, ConfirmDialogHasItsCaptionButtonsAndMessage) {
  RegisterLibraryTemplates();
  // This is a copy, so the caption set next does not change the registered template.
  DialogTemplate t = *FindLibraryTemplate(119);
  t.caption = "Delete";
  HWND d = make(t);
  // The message is set after the dialog exists, so the label's name below has to come from the
  // window's present text.
  SetDlgItemText(d, 1058, "Delete the unit?");
  ASSERT_EQ(TopLevelNodes(), std::vector<NodeId>{NodeId{d}});
  EXPECT_EQ(RoleOf(NodeId{d}), Role::dialog);
  EXPECT_EQ(NameOf(NodeId{d}), "Delete");
  // A dialog is a root of the tree: it is listed at the top level and has no parent.
  EXPECT_FALSE(ParentOf(NodeId{d}).has_value());
  const std::vector<std::pair<Role, std::string>> expected = {
      {Role::push_button, "OK"}, {Role::push_button, "Cancel"}, {Role::push_button, "Help"},
      {Role::label, "Delete the unit?"}};
  EXPECT_EQ(outline(NodeId{d}), expected);
  EXPECT_EQ(ParentOf(item(d, 1044)), NodeId{d});
  // The default button is the dialog's default id; the others are not default.
  EXPECT_TRUE(StatesOf(item(d, 1044)) & kDefault);
  EXPECT_FALSE(StatesOf(item(d, 1045)) & kDefault);
  for (int id : {1044, 1045, 1040}) EXPECT_TRUE(StatesOf(item(d, id)) & kFocusable) << id;
  EXPECT_FALSE(StatesOf(item(d, 1058)) & kFocusable);
  EXPECT_EQ(ActionsOf(item(d, 1044)), std::vector<std::string>{"click"});
  EXPECT_TRUE(ActionsOf(item(d, 1058)).empty());
}

TEST_F(AccessibleTreeTest, LabelsNameTheControlsBeforeOrBesideThem) {
  // The password change lists its labels after its entries: each is named by the label on its
  // row; the list is named by the label just before it in the dialog's order, wherever it is.
  RegisterLibraryTemplates();
  HWND pw = make(*FindLibraryTemplate(1300));
  std::vector<std::string> names;
  for (int id : {1301, 1303, 1304}) {
    EXPECT_EQ(RoleOf(item(pw, id)), Role::password_text);
    names.push_back(NameOf(item(pw, id)));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Old Password:", "New Password:", "Confirm Password:"}));
  // LabelOf goes from control to label and LabelledBy from label to control; the two must agree,
  // or a reader would follow the relation to a different control.
  HWND old_label = LabelOf(GetDlgItem(pw, 1301));
  ASSERT_NE(old_label, nullptr);
  EXPECT_EQ(LabelledBy(old_label), GetDlgItem(pw, 1301));
  DestroyWindow(pw);

  HWND d = make(MakeTestTemplate({
      MakeControl(K::left_text, 10, "&Units:", 120, 90, 40, 8),
      MakeControl(K::list_box, 11, "", 10, 10, 80, 40, WS_BORDER),
      MakeControl(K::edit, 12, "", 10, 60, 80, 12, WS_BORDER),  // no label on its row or above
      MakeControl(K::left_text, 13, "Tag", 10, 80, 30, 8),
      MakeControl(K::left_text, 14, "Description", 10, 95, 50, 8),
      MakeControl(K::edit, 15, "", 70, 94, 80, 12, WS_BORDER),  // after a label that is another's
      MakeControl(K::auto_check_box, 16, " &Keep", 10, 110, 60, 10),
  }));
  // The label stands at x 120, y 90 and the list at x 10, y 10, so they share no row. Its place
  // just before the list in the template is what gives the name.
  EXPECT_EQ(NameOf(item(d, 11)), "Units:");
  // Entry 12 covers y 60 to 72, while the labels start at y 80, 90 and 95, and the control before
  // it is the list. Neither the row nor the order yields a label.
  EXPECT_EQ(NameOf(item(d, 12)), "");
  EXPECT_EQ(LabelOf(GetDlgItem(d, 12)), nullptr);
  // "Description" at y 95 to 103 lies on the row of this entry, y 94 to 106, and also comes just
  // before it in the template.
  EXPECT_EQ(NameOf(item(d, 15)), "Description");
  // Buttons name themselves (the access key's ampersand and the blanks gone), and no label
  // names a button.
  EXPECT_EQ(NameOf(item(d, 16)), "Keep");
  EXPECT_EQ(LabelOf(GetDlgItem(d, 16)), nullptr);
  // "Tag" is followed by another label and shares no row with an entry, so it names nothing.
  EXPECT_EQ(LabelledBy(GetDlgItem(d, 13)), nullptr);
}

TEST_F(AccessibleTreeTest, RolesAndStatesFollowClassStyleAndState) {
  HWND d = make(MakeTestTemplate({
      MakeControl(K::auto_check_box, 20, "Check", 10, 10, 60, 10),
      MakeControl(K::auto_radio_button, 21, "One", 10, 22, 60, 10, WS_GROUP),
      MakeControl(K::group_box, 22, "Group", 80, 10, 100, 40),
      MakeControl(K::edit, 23, "text", 10, 40, 60, 12, WS_BORDER | ES_READONLY),
      MakeControl(K::edit, 24, "", 10, 55, 60, 30, WS_BORDER | ES_MULTILINE),
      MakeControl(K::combo_box, 25, "", 80, 55, 60, 60, CBS_DROPDOWNLIST),
      MakeControl(K::push_button, 26, "Off", 10, 90, 40, 12, WS_DISABLED),
      MakeControl(K::left_text, 27, "", 10, 100, 10, 8, SS_ETCHEDHORZ),  // a rule, not in the tree
  }));
  // The flags in on must all be set and those in off must all be clear. A flag in neither is not
  // checked, so a row states just what matters for its control.
  struct Case {
    int id;
    Role role;
    std::uint32_t on, off;
  };
  // Button 26 shows that focusable and enabled are separate: WS_DISABLED takes away kEnabled but
  // leaves kFocusable. Edits 23 and 24 are opposites in both pairs, read-only against editable and
  // single-line against multi-line.
  const Case cases[] = {
      {20, Role::check_box, kCheckable | kFocusable | kEnabled, kChecked},
      {21, Role::radio_button, kCheckable | kFocusable, kChecked},
      {22, Role::panel, kEnabled, kFocusable},
      {23, Role::text, kReadOnly | kSingleLine | kFocusable, kEditable | kMultiLine},
      {24, Role::text, kEditable | kMultiLine, kReadOnly | kSingleLine},
      {25, Role::combo_box, kExpandable | kFocusable, kExpanded | kEditable},
      {26, Role::push_button, kFocusable, kEnabled},
  };
  for (const Case& c : cases) {
    // Adds the control's id to a failure message, since the checks below are the same lines for
    // every row.
    SCOPED_TRACE(c.id);
    EXPECT_EQ(RoleOf(item(d, c.id)), c.role);
    std::uint32_t s = StatesOf(item(d, c.id));
    // Comparing with c.on demands all of its bits; a plain truth test would pass with just one of
    // them set.
    EXPECT_EQ(s & c.on, c.on);
    EXPECT_EQ(s & c.off, 0u);
  }
  EXPECT_FALSE(IsAccessibleWindow(GetDlgItem(d, 27)));
  std::vector<NodeId> children = ChildrenOf(NodeId{d});
  // The window test above and the list of children must agree that the etched rule is left out.
  EXPECT_EQ(std::count(children.begin(), children.end(), item(d, 27)), 0);

  // The messages from here on change a dialog that was already read once, so the states must be
  // worked out anew at each call.
  SendDlgItemMessage(d, 20, BM_SETCHECK, BST_CHECKED);
  EXPECT_TRUE(StatesOf(item(d, 20)) & kChecked);
  SetFocus(GetDlgItem(d, 24));
  EXPECT_TRUE(StatesOf(item(d, 24)) & kFocused);
  EXPECT_FALSE(StatesOf(item(d, 20)) & kFocused);
  ShowWindow(GetDlgItem(d, 23), SW_HIDE);
  // The mask holds two flags, and the check passes only when both are clear.
  EXPECT_FALSE(StatesOf(item(d, 23)) & (kShowing | kVisible));
  // A control of a window that a modal loop disabled takes no input.
  EnableWindow(d, FALSE);
  // Box 20 was not disabled itself; it loses kEnabled through its dialog.
  EXPECT_FALSE(StatesOf(item(d, 20)) & kEnabled);
  EnableWindow(d, TRUE);
  // Modal and active are the window's.
  SetModal(d, true);
  EXPECT_TRUE(StatesOf(NodeId{d}) & kModal);
  SetModal(d, false);
  EXPECT_FALSE(StatesOf(NodeId{d}) & kModal);
}

TEST_F(AccessibleTreeTest, ListEntriesAreChildrenSelectedThroughTheList) {
  HWND d = make(MakeTestTemplate({
      MakeControl(K::left_text, 30, "Streams", 10, 10, 40, 8),
      MakeControl(K::list_box, 31, "", 10, 20, 80, 50, WS_BORDER | LBS_NOTIFY),
  }));
  HWND list = GetDlgItem(d, 31);
  int told = 0;
  // Adds 1 for a command from the list and 0 for one from another control.
  log_.on_command = [&](HWND, int id) { told += id == 31; };
  for (const char* s : {"Feed", "Product", "Waste"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  const std::vector<std::pair<Role, std::string>> expected = {
      {Role::list_item, "Feed"}, {Role::list_item, "Product"}, {Role::list_item, "Waste"}};
  EXPECT_EQ(outline(NodeId{list}), expected);
  EXPECT_EQ(ParentOf(NodeId{list, 2}), NodeId{list});
  EXPECT_EQ(ChildCount(NodeId{list}), 3);
  EXPECT_EQ(ChildAt(NodeId{list}, 2), (NodeId{list, 2}));
  // Three entries have the positions 0 to 2, so 3 is the first that must give nothing.
  EXPECT_FALSE(ChildAt(NodeId{list}, 3).has_value());
  EXPECT_EQ(IndexInParent(NodeId{list, 1}), 1);
  EXPECT_EQ(IndexInParent(NodeId{list}), 1);  // after its label
  // An entry lies inside its list on the screen, below the one before it.
  RECT l{}, first = ExtentsOf(NodeId{list, 0}), second = ExtentsOf(NodeId{list, 1});
  GetWindowRect(list, &l);
  EXPECT_TRUE(first.left >= l.left && first.right <= l.right && first.top >= l.top && first.height() > 0);
  // The rows touch without a gap or an overlap, because a RECT's bottom is the first line below
  // it.
  EXPECT_EQ(second.top, first.bottom);
  EXPECT_TRUE(SelectedChildren(NodeId{list}).empty());
  EXPECT_TRUE(SelectChild(NodeId{list}, 1));
  // Asked of the list box itself, so the selection is known to have reached the control and not
  // just the tree.
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL), 1);
  EXPECT_EQ(SelectedChildren(NodeId{list}), std::vector<int>{1});
  EXPECT_TRUE(StatesOf(NodeId{list, 1}) & kSelected);
  EXPECT_FALSE(StatesOf(NodeId{list, 0}) & kSelected);
  // A position past the last entry is refused, and the count below shows that the dialog was not
  // told of it.
  EXPECT_FALSE(SelectChild(NodeId{list}, 3));
  // The dialog heard of it as of a click (LBN_SELCHANGE).
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(ClearSelection(NodeId{list}));
  // LB_ERR is the list box's answer when no entry is selected.
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL), LB_ERR);
  EXPECT_FALSE(NodeExists(NodeId{list, 3}));
  // Nodes stand for positions, not for texts. With two entries left, position 2, valid until now,
  // no longer exists.
  SendMessage(list, LB_DELETESTRING, 2);
  EXPECT_FALSE(NodeExists(NodeId{list, 2}));
}

TEST_F(AccessibleTreeTest, TextIsSetThroughTheControlAndAPasswordReadsMasked) {
  HWND d = make(MakeTestTemplate({
      MakeControl(K::edit, 40, "", 10, 10, 80, 12, WS_BORDER | ES_PASSWORD),
      MakeControl(K::edit, 41, "", 10, 30, 80, 12, WS_BORDER),
      MakeControl(K::edit, 42, "fixed", 10, 50, 80, 12, WS_BORDER | ES_READONLY),
  }));
  EXPECT_TRUE(SetText(item(d, 40), "s3cr\xc3\xa9t"));  // UTF-8 from the bus
  // The control still holds the real text; the masking is done where TextOf reads it for the tree.
  EXPECT_EQ(GetDlgItemText(d, 40), "s3cr\xc3\xa9t");
  const std::string masked = TextOf(item(d, 40));
  EXPECT_EQ(masked.find("s3cr"), std::string::npos);
  // The text has 7 bytes but 6 characters, as the accented letter takes two bytes in UTF-8. Seven
  // stars would mean that bytes were counted.
  EXPECT_EQ(masked, std::string(6, '*'));  // one mask per character, not per byte

  EXPECT_TRUE(SetText(item(d, 41), "pump"));
  EXPECT_TRUE(InsertText(item(d, 41), "big ", 0));
  EXPECT_EQ(GetDlgItemText(d, 41), "big pump");
  // The range runs from 0 up to but not including 4, which takes out the four characters of "big "
  // and leaves "pump".
  EXPECT_TRUE(DeleteText(item(d, 41), 0, 4));
  EXPECT_EQ(TextOf(item(d, 41)), "pump");
  EXPECT_TRUE(SetCaret(item(d, 41), 2));
  EXPECT_EQ(CaretOf(item(d, 41)), 2);
  // A read-only entry and a label refuse.
  EXPECT_FALSE(SetText(item(d, 42), "changed"));
  EXPECT_EQ(GetDlgItemText(d, 42), "fixed");
  // The whole set is compared, so the read-only entry must offer text without kEditableText; a
  // test of the kText bit alone would not show that.
  EXPECT_EQ(InterfacesOf(item(d, 42)), static_cast<unsigned>(kText));
  EXPECT_EQ(InterfacesOf(item(d, 41)), static_cast<unsigned>(kText | kEditableText));
}

TEST_F(AccessibleTreeTest, ClicksArePostedAndTakeTheMousePath) {
  HWND d = make(MakeTestTemplate({
      MakeControl(K::push_button, 50, "Go", 10, 10, 40, 12),
      MakeControl(K::auto_check_box, 51, "Keep", 10, 30, 60, 10),
      MakeControl(K::push_button, 52, "Off", 10, 50, 40, 12, WS_DISABLED),
  }));
  // True means that the click was accepted, not that it has happened; the empty log below depends
  // on this.
  EXPECT_TRUE(DoAction(item(d, 50), 0));
  EXPECT_TRUE(DoAction(item(d, 51), 0));
  EXPECT_FALSE(DoAction(item(d, 52), 0));
  // The button has one action, at index 0, so index 1 is refused.
  EXPECT_FALSE(DoAction(item(d, 50), 1));
  // Nothing happened yet: the clicks wait in the queue for the bus call to be answered.
  EXPECT_TRUE(log_.commands.empty());
  PumpPendingMessages();
  // Both accepted clicks arrive in the order they were asked for, and the two refused ones leave
  // no command behind.
  const std::vector<testing::Command> expected = {{50, BN_CLICKED, true}, {51, BN_CLICKED, true}};
  EXPECT_EQ(log_.commands, expected);
  EXPECT_TRUE(StatesOf(item(d, 51)) & kChecked);
  EXPECT_EQ(ActionsOf(item(d, 51)), std::vector<std::string>{"toggle"});
}

TEST_F(AccessibleTreeTest, ComboBoxShowsItsTextAndItsListOfEntries) {
  HWND d = make(MakeTestTemplate({
      MakeControl(K::left_text, 60, "Area &Type:", 10, 10, 40, 8),
      MakeControl(K::combo_box, 61, "", 60, 10, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL),
      MakeControl(K::combo_box, 62, "", 60, 30, 80, 60, CBS_DROPDOWN | WS_VSCROLL),
  }));
  HWND combo = GetDlgItem(d, 61);
  int told = 0;
  log_.on_command = [&](HWND, int id) { told += id == 61; };
  for (const char* s : {"Process", "Offsite", "Utility"}) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  SendMessage(combo, CB_SETCURSEL, 1);
  const NodeId node{combo};
  // The ampersand that marks the access key in "Area &Type:" is not part of the name.
  EXPECT_EQ(NameOf(node), "Area Type:");
  EXPECT_EQ(TextOf(node), "Offsite");
  EXPECT_TRUE(InterfacesOf(node) & kText);
  EXPECT_TRUE(InterfacesOf(node) & kSelection);
  // Its list is its child, closed or dropped, with the entries as items.
  std::vector<NodeId> children = ChildrenOf(node);
  // Stops the test here if the list is missing, since children[0] is read next.
  ASSERT_EQ(children.size(), 1u);
  const NodeId list = children[0];
  EXPECT_EQ(RoleOf(list), Role::list);
  EXPECT_EQ(ParentOf(list), node);
  const std::vector<std::pair<Role, std::string>> items = {
      {Role::list_item, "Process"}, {Role::list_item, "Offsite"}, {Role::list_item, "Utility"}};
  EXPECT_EQ(outline(list), items);
  // While closed, the list stays in the tree with its entries and selection but is not marked as
  // showing.
  EXPECT_FALSE(StatesOf(list) & kShowing);
  EXPECT_TRUE(StatesOf(ChildrenOf(list)[1]) & kSelected);
  EXPECT_EQ(SelectedChildren(list), std::vector<int>{1});
  // Dropped, the list shows; the combo box's own selection is its entries'.
  SendMessage(combo, CB_SHOWDROPDOWN, TRUE);
  EXPECT_TRUE(StatesOf(node) & kExpanded);
  EXPECT_TRUE(StatesOf(list) & kShowing);
  // Dropping the list must keep the same nodes, or a client that remembered them would lose its
  // place.
  EXPECT_EQ(ChildrenOf(node), children);
  EXPECT_EQ(SelectedChildren(node), std::vector<int>{1});
  // The selected node carries the window of the list, not of the combo box, because the entries
  // belong to the list.
  EXPECT_EQ(SelectedNode(node, 0), (NodeId{list.hwnd, 1}));
  // Starts the count again so that the check below covers SelectChild alone.
  told = 0;
  EXPECT_TRUE(SelectChild(node, 2));
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL), 2);
  EXPECT_EQ(TextOf(node), "Utility");
  EXPECT_EQ(told, 1);  // the dialog heard CBN_SELCHANGE as after a person's choice
  EXPECT_FALSE(SelectChild(node, 3));
  // Choosing through the child list acts on the combo box too: its text changes from "Utility" to
  // "Process".
  EXPECT_TRUE(SelectChild(list, 0));
  EXPECT_EQ(TextOf(node), "Process");
  SendMessage(combo, CB_SHOWDROPDOWN, FALSE);

  // A combo box with an entry field: its text is the field's, and the field is its child.
  HWND editable = GetDlgItem(d, 62);
  SetWindowText(editable, "Tankage");
  EXPECT_EQ(TextOf(NodeId{editable}), "Tankage");
  // Label 60 stands at y 10 on the row of combo box 61; this one is at y 30 and follows that combo
  // box, so the label is not its own.
  EXPECT_EQ(NameOf(NodeId{editable}), "Tankage");  // no label: it reads its text
}

TEST_F(AccessibleTreeTest, RowsReadWholeSeparatorsAndImagesAreNotEntries) {
  HWND d = make(MakeTestTemplate({
      MakeControl(K::icon, 69, "#130", 150, 10, 20, 20),
      MakeControl(K::icon, 70, "Warning", 150, 40, 20, 20),
      MakeControl(K::group_box, 71, "Template Files", 5, 5, 120, 90),
      MakeControl(K::list_box, 72, "", 10, 15, 100, 50, WS_BORDER | LBS_USETABSTOPS),
      MakeControl(K::push_button, 73, "New...", 10, 70, 40, 14),
  }));
  // A resource's number names no image: it stays out of the tree; a meaning names it.
  EXPECT_FALSE(IsAccessibleWindow(GetDlgItem(d, 69)));
  EXPECT_TRUE(IsAccessibleWindow(GetDlgItem(d, 70)));
  EXPECT_EQ(RoleOf(item(d, 70)), Role::icon);
  EXPECT_EQ(NameOf(item(d, 70)), "Warning");
  // The group box titles the one list inside it.
  HWND list = GetDlgItem(d, 72);
  EXPECT_EQ(NameOf(NodeId{list}), "Template Files");
  EXPECT_EQ(LabelOf(list), GetDlgItem(d, 71));
  EXPECT_EQ(LabelledBy(GetDlgItem(d, 71)), list);
  // The second row, a blank followed by stars, is a divider drawn with text; it must read as a
  // separator without a name.
  for (const char* row : {"Project Description\tPROJ.DES\tThe project", " *************************", "Units\tUNITS.OBI"})
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
  // The tabs between the columns stay in the names, so a row is read with all its columns.
  const std::vector<std::pair<Role, std::string>> rows = {
      {Role::list_item, "Project Description\tPROJ.DES\tThe project"},
      {Role::separator, ""},
      {Role::list_item, "Units\tUNITS.OBI"}};
  EXPECT_EQ(outline(NodeId{list}), rows);
  EXPECT_EQ(TextOf(NodeId{list, 0}), "Project Description\tPROJ.DES\tThe project");
  EXPECT_TRUE(InterfacesOf(NodeId{list, 0}) & kText);
  // The separator keeps its position 1, so "Units" is still entry 2 and node numbers match the
  // list box's own positions.
  EXPECT_FALSE(StatesOf(NodeId{list, 1}) & (kSelectable | kFocusable));
  // Entries of a plain list are selected through the list and have no action of their own, unlike
  // the entries of a list with a check style.
  EXPECT_TRUE(ActionsOf(NodeId{list, 0}).empty());

  // A second list in the group: the group box no longer says which it means.
  HWND d2 = make(MakeTestTemplate({
      MakeControl(K::group_box, 80, "Files", 5, 5, 120, 120),
      MakeControl(K::list_box, 81, "", 10, 15, 100, 40, WS_BORDER),
      MakeControl(K::list_box, 82, "", 10, 60, 100, 40, WS_BORDER),
  }));
  // With two candidates the title goes to neither: list 81 stays without a name, and list 82 has
  // no label.
  EXPECT_EQ(NameOf(item(d2, 81)), "");
  EXPECT_EQ(LabelOf(GetDlgItem(d2, 82)), nullptr);
}

TEST_F(AccessibleTreeTest, CheckEntriesToggleAndAMessageListOpensItsLineOnEnter) {
  HWND d = make(MakeTestTemplate({
      MakeControl(K::list_box, 90, "", 10, 10, 100, 50, WS_BORDER | LBS_NOTIFY | LBS_HASSTRINGS),
      MakeControl(K::edit, 91, "", 10, 70, 100, 40, WS_BORDER | ES_MULTILINE | ES_READONLY | ES_WANTRETURN),
      MakeControl(K::edit, 92, "", 10, 120, 100, 40, WS_BORDER | ES_MULTILINE | ES_WANTRETURN),
  }));
  HWND list = GetDlgItem(d, 90);
  // The check style is what gives the entries a "toggle" action and a checked state.
  SendMessage(list, LB_TVX_SETCHECKSTYLE, BS_AUTOCHECKBOX);
  for (const char* s : {"CS01", "CS02"}) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  const NodeId second{list, 1};
  EXPECT_EQ(ActionsOf(second), std::vector<std::string>{"toggle"});
  EXPECT_TRUE(InterfacesOf(second) & kAction);
  EXPECT_TRUE(DoAction(second, 0));
  // The toggle is posted as a click is, so the queue has to run before the check state can be
  // read.
  PumpPendingMessages();
  EXPECT_EQ(SendMessage(list, LB_TVX_GETCHECK, 1), BST_CHECKED);
  // The first entry shows that the toggle reached the addressed entry and no other.
  EXPECT_EQ(SendMessage(list, LB_TVX_GETCHECK, 0), BST_UNCHECKED);
  EXPECT_TRUE(StatesOf(second) & kChecked);
  // The same action again takes the check back off, so it toggles and does not merely set.
  EXPECT_TRUE(DoAction(second, 0));
  PumpPendingMessages();
  EXPECT_EQ(SendMessage(list, LB_TVX_GETCHECK, 1), BST_UNCHECKED);
  // A read-only list of lines is activated (Enter on the caret's line); an editable one is not.
  EXPECT_EQ(ActionsOf(item(d, 91)), std::vector<std::string>{"activate"});
  EXPECT_EQ(InterfacesOf(item(d, 91)), static_cast<unsigned>(kText | kAction));
  // Edit 92 differs from 91 in style only by the missing ES_READONLY, so that alone decides
  // whether "activate" is offered.
  EXPECT_TRUE(ActionsOf(item(d, 92)).empty());
  EXPECT_FALSE(DoAction(item(d, 92), 0));
}

// The client area's "?" (where the desktop's frame has no help button) reads as what it does.
TEST_F(AccessibleTreeTest, TheHelpModeButtonIsNamedForWhatItDoes) {
  HWND d = make(MakeTestTemplate({MakeControl(K::push_button, kHelpModeButtonId, "?", 150, 2, 12, 12)}));
  const NodeId help = item(d, kHelpModeButtonId);
  EXPECT_EQ(RoleOf(help), Role::push_button);
  // The button's own text is "?", so here the name does not come from the text as it does for
  // other buttons.
  EXPECT_EQ(NameOf(help), "Help mode (What's This?)");
  EXPECT_EQ(ActionsOf(help), std::vector<std::string>{"click"});
}

TEST_F(AccessibleTreeTest, TrackedMenuIsAMenuOfItems) {
  HWND d = make(MakeTestTemplate({}));
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 101, "&Pump");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | MF_GRAYED, 102, "Valve\tCtrl+V");
  AppendMenu(menu, MF_STRING | MF_CHECKED, 103, "Tank");
  // Filled while the menu is open and compared after it has closed, when its nodes can no longer
  // be read.
  std::vector<std::pair<Role, std::string>> seen;
  std::vector<std::uint32_t> states;
  // The step has to be set up before TrackPopupMenu, which does not return until the menu closes;
  // it then runs while the menu is up.
  step([&] {
    std::vector<NodeId> tops = TopLevelNodes();
    // The dialog is a top-level node as well, so the menu is looked for by its role.
    auto m = std::find_if(tops.begin(), tops.end(), [](NodeId n) { return RoleOf(n) == Role::menu; });
    // Inside a lambda a failed ASSERT leaves just the lambda; the test itself goes on after
    // TrackPopupMenu.
    ASSERT_NE(m, tops.end());
    seen = outline(*m);
    for (NodeId c : ChildrenOf(*m)) states.push_back(StatesOf(c));
    // The separator counts as a child, so index 3 is "Tank", whose command is 103. Choosing it
    // also closes the menu and lets the test go on.
    EXPECT_TRUE(DoAction(ChildrenOf(*m)[3], 0));
  });
  // With TPM_RETURNCMD the chosen command comes back as the result instead of being sent to the
  // dialog.
  UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD, 20, 20, 0, d, nullptr));
  // Menu names drop the ampersand and the shortcut after the tab: "Valve\tCtrl+V" reads "Valve",
  // whereas list rows keep their tabs.
  const std::vector<std::pair<Role, std::string>> expected = {
      {Role::menu_item, "Pump"}, {Role::separator, ""}, {Role::menu_item, "Valve"}, {Role::menu_item, "Tank"}};
  EXPECT_EQ(seen, expected);
  // Checked first because the lines below index into states, which stays empty if the step found
  // no menu.
  ASSERT_EQ(states.size(), 4u);
  EXPECT_TRUE(states[0] & kEnabled);
  EXPECT_FALSE(states[2] & kEnabled);
  EXPECT_TRUE(states[3] & kChecked);
  EXPECT_EQ(chosen, 103u);
  DestroyMenu(menu);
}

}  // namespace
}  // namespace tvx
