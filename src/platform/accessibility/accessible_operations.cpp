/*
 * Turns requests on a node into window messages or clicks like those a person's input causes.
 * Clicks, text changes and focus are refused unless StatesOf shows the node as enabled and
 * showing. Text arrives as UTF-8 with character offsets, and both are converted to the library's
 * code page and byte offsets before the edit control is messaged. Selection uses child indexes in
 * the order of ChildrenOf. Nothing is kept between calls; each reads the windows afresh.
 */
#include "platform/accessibility/accessible_operations.h"

#include <algorithm>

#include "platform/accessibility/accessible_tree.h"
#include "common/code_page.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/class_traits.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/input.h"

namespace tvx::accessibility {
namespace {

// Both bits are needed: StatesOf drops kShowing for a menu item scrolled out of view and kEnabled
// for a greyed one, so neither can be clicked.
bool takes_input(NodeId node) {
  std::uint32_t s = StatesOf(node);
  return (s & kEnabled) && (s & kShowing);
}

// UTF-8 from the bus into the code page of the library's strings; characters the code page
// lacks are left out.
std::string from_utf8(std::string_view utf8) {
  if (chars::code_page() == chars::CodePage::Utf8) return std::string(utf8);
  std::string out;
  for (size_t i = 0; i < utf8.size();) out += chars::encode_char(chars::decode_char(utf8, i, chars::CodePage::Utf8));
  return out;
}

int char_count(std::string_view text) {
  int n = 0;
  for (size_t i = 0; i < text.size(); i += chars::char_length(text, i)) ++n;
  return n;
}

// Byte offset of the offset-th character (the end when past it).
size_t byte_offset(std::string_view text, int offset) {
  // With UTF-8 as the code page, offset 2 in "aéb" gives byte 3, as é takes two bytes. A zero or
  // negative offset gives 0.
  size_t i = 0;
  for (int n = 0; n < offset && i < text.size(); ++n) i += chars::char_length(text, i);
  return i;
}

bool is_editable_text(NodeId node) {
  // A combo box can also carry kEditable, so the class is checked: text goes to the edit inside
  // it, addressed as its own node.
  return node.is_window() && GetClassName(node.hwnd) == kEditClass && (StatesOf(node) & kEditable) &&
         takes_input(node);
}

// The window whose entries a container's children are, and the combo box that owns them.
HWND combo_of(NodeId container) {
  std::string c = GetClassName(container.hwnd);
  if (c == kComboBoxClass) return container.hwnd;
  if (c == kComboLBoxClass) return GetParent(container.hwnd);
  return nullptr;
}

HWND list_of(NodeId container) {
  if (HWND combo = combo_of(container)) {
    for (NodeId child : ChildrenOf(NodeId{combo}))
      if (GetClassName(child.hwnd) == kComboLBoxClass) return child.hwnd;
    return nullptr;
  }
  return container.hwnd;
}

POINT centre(const RECT& r) { return POINT{r.left + r.width() / 2, r.top + r.height() / 2}; }

// A click where the person sees the entry.
bool click_entry(NodeId entry) {
  if (!takes_input(entry)) return false;
  RECT r = ExtentsOf(entry);
  // ExtentsOf answers an empty rectangle when the entry has no place; the centre of that would be
  // a point on something else.
  if (r.width() <= 0 || r.height() <= 0) return false;
  return input::click(centre(r)) != nullptr;
}

}  // namespace

std::vector<std::string> ActionsOf(NodeId node) {
  const ClassTraits& traits = TraitsOf(node.hwnd);
  const char* action = node.is_window() ? traits.action
                       : RoleOf(node) == Role::separator ? nullptr
                                                         : traits.item_action;
  return action ? std::vector<std::string>{action} : std::vector<std::string>{};
}

bool DoAction(NodeId node, int index) {
  if (index < 0 || index >= static_cast<int>(ActionsOf(node).size()) || !takes_input(node)) return false;
  switch (RoleOf(node)) {
    case Role::push_button: case Role::check_box: case Role::radio_button:
      return PostMessage(node.hwnd, BM_CLICK, 0, 0) != FALSE;
    case Role::combo_box:
      // The present state is asked at once and its opposite posted, so the action toggles the
      // list. True means the message was queued, not that the list has moved.
      return PostMessage(node.hwnd, CB_SHOWDROPDOWN, SendMessage(node.hwnd, CB_GETDROPPEDSTATE) ? FALSE : TRUE, 0) !=
             FALSE;
    default: return click_entry(node);  // menu items (a submenu's item opens it) and tabs
  }
}

bool SetText(NodeId node, std::string_view utf8) {
  if (!is_editable_text(node)) return false;
  // The converted string is a temporary that lives until this call returns. SendMessage waits for
  // the control, so the pointer stays good; a posted message would outlive it.
  return SendMessage(node.hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(from_utf8(utf8).c_str())) != FALSE;
}

bool InsertText(NodeId node, std::string_view utf8, int position) {
  if (!is_editable_text(node)) return false;
  std::string text = GetWindowText(node.hwnd);
  // A position past the end appends and a negative one inserts at the start. The empty selection
  // set here makes the replacement a pure insertion.
  auto at = static_cast<WPARAM>(byte_offset(text, std::max(0, position)));
  SendMessage(node.hwnd, EM_SETSEL, at, static_cast<LPARAM>(at));
  // As typed text: the control's limit and its filters apply.
  SendMessage(node.hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(from_utf8(utf8).c_str()));
  return true;
}

bool DeleteText(NodeId node, int start, int end) {
  if (!is_editable_text(node)) return false;
  std::string text = GetWindowText(node.hwnd);
  // A negative end means the end of the text. For "héllo" in UTF-8, start 1 and end 2 select bytes
  // 1 to 3; equal offsets select nothing and still return true.
  if (end < 0) end = char_count(text);
  if (start < 0 || start > end) return false;
  SendMessage(node.hwnd, EM_SETSEL, byte_offset(text, start), static_cast<LPARAM>(byte_offset(text, end)));
  SendMessage(node.hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
  return true;
}

int CaretOf(NodeId node) {
  if (!node.is_window() || GetClassName(node.hwnd) != kEditClass) return -1;
  DWORD start = 0, end = 0;
  SendMessage(node.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  std::string text = GetWindowText(node.hwnd);
  // EM_GETSEL answers byte offsets; the selection's end is taken as the caret and clamped to the
  // text before its characters are counted.
  return char_count(std::string_view(text).substr(0, std::min<size_t>(end, text.size())));
}

bool SetCaret(NodeId node, int offset) {
  if (!node.is_window() || GetClassName(node.hwnd) != kEditClass || offset < 0) return false;
  std::string text = GetWindowText(node.hwnd);
  auto at = byte_offset(text, offset);
  SendMessage(node.hwnd, EM_SETSEL, at, static_cast<LPARAM>(at));
  return true;
}

std::vector<int> SelectedChildren(NodeId container) {
  std::vector<int> out;
  std::string c = GetClassName(container.hwnd);
  if (c == kTabControlClass) {
    if (int sel = SelectedItem(container.hwnd); sel >= 0) out.push_back(sel);
    return out;
  }
  if (c == kComboBoxClass) {
    // Its only selectable child is its list: selected while it shows an entry.
    if (SendMessage(container.hwnd, CB_GETCURSEL) >= 0) {
      std::vector<NodeId> children = ChildrenOf(container);
      for (size_t i = 0; i < children.size(); ++i)
        if (GetClassName(children[i].hwnd) == kComboLBoxClass) out.push_back(static_cast<int>(i));
    }
    return out;
  }
  std::vector<NodeId> children = ChildrenOf(container);
  for (size_t i = 0; i < children.size(); ++i)
    if (StatesOf(children[i]) & kSelected) out.push_back(static_cast<int>(i));
  return out;
}

bool SelectChild(NodeId container, int index) {
  // A closed combo box's list is hidden and would fail takes_input, yet an entry can be chosen
  // without dropping it.
  if (!takes_input(container) && GetClassName(container.hwnd) != kComboLBoxClass) return false;
  std::string c = GetClassName(container.hwnd);
  std::vector<NodeId> children = ChildrenOf(container);
  if (index < 0 || index >= static_cast<int>(children.size())) return false;
  if (c == kTabControlClass || c == kMenuClass) return click_entry(children[static_cast<size_t>(index)]);
  if (HWND combo = combo_of(container)) {
    if (c == kComboBoxClass) return false;  // the list, not the combo box, holds the entries
    // CB_SETCURSEL by itself sends no notification, so the dialog learns of the choice from the
    // CBN_SELCHANGE that follows. A negative answer is an error, and then nothing is told.
    if (SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(index)) < 0) return false;
    NotifyParent(combo, CBN_SELCHANGE);
    return true;
  }
  HWND list = list_of(container);
  DWORD style = static_cast<DWORD>(GetWindowLongPtr(list, GWL_STYLE));
  if (style & LBS_NOSEL) return false;
  LRESULT done = SelectsMany(list)
                     ? SendMessage(list, LB_SETSEL, TRUE, index)
                     : SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(index));
  if (done == LB_ERR) return false;
  SendMessage(list, LB_SETCARETINDEX, static_cast<WPARAM>(index));
  // A person's click tells the dialog.
  if (style & LBS_NOTIFY) NotifyParent(list, LBN_SELCHANGE);
  return true;
}

bool DeselectChild(NodeId container, int index) {
  HWND list = container.hwnd;
  if (GetClassName(list) != kListBoxClass || !takes_input(container)) return false;
  DWORD style = static_cast<DWORD>(GetWindowLongPtr(list, GWL_STYLE));
  if (SelectsMany(list)) {
    if (SendMessage(list, LB_SETSEL, FALSE, index) == LB_ERR) return false;
  } else {
    // A single-selection list can only give up the entry it has; another index is refused so that
    // the real selection is not cleared.
    if (SendMessage(list, LB_GETCURSEL) != index) return false;
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1));  // answers LB_ERR by its nature
  }
  if (style & LBS_NOTIFY) NotifyParent(list, LBN_SELCHANGE);
  return true;
}

bool ClearSelection(NodeId container) {
  bool all = true;
  // The indexes are collected before the first change. DeselectChild stands left of && so that it
  // still runs for the rest after one has failed; an empty selection gives true.
  for (int i : SelectedChildren(container)) all = DeselectChild(container, i) && all;
  return all;
}

bool GrabFocus(NodeId node) {
  if (!node.is_window() || !takes_input(node)) return false;
  HWND h = node.hwnd;
  if (!(GetWindowLongPtr(h, GWL_STYLE) & WS_CHILD)) return SetActiveWindow(h), true;
  if (!(StatesOf(node) & kFocusable)) return false;
  HWND dialog = GetParent(h);
  // TRUE in lParam marks wParam as a window handle. Going through the dialog lets it do its own
  // work on a focus change, such as moving the default button, which SetFocus alone would skip.
  if (IsDialogWindow(dialog)) return PostMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(h), TRUE) != FALSE;
  SetFocus(h);
  return true;
}

}  // namespace tvx::accessibility
