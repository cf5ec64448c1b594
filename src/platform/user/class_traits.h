// One description of each kind of window for the two that tell others what a window is: the trace
// (the kind a script reads, "check", "list") and the accessible tree (the role an assistive tool
// is told). Both read a control's items, selection, checks and password mask through the
// functions here, so a new control is described by its row in class_traits.cpp.
#pragma once
#include <string>

#include "platform/types.h"

namespace tvx {

// The roles the accessible tree gives (its bridge maps them to the bus's own).
enum class AccessibleRole {
  dialog, frame, panel, push_button, check_box, radio_button, text, password_text, list, list_item,
  combo_box, menu, menu_item, separator, page_tab_list, page_tab, label, spin_button, icon,
};

// What a window is, from its class and its type style.
enum class WindowKind {
  push_button, default_button, check_box, three_state, radio_button, group_box,
  edit,
  text_static, icon_static, bitmap_static, other_static,  // other: frames, rectangles, lines
  list_box, check_list, combo_box, combo_list, up_down, tab_control,
  dialog, menu, other,
};

// Where the entries of a window are read from.
enum class ItemSource { none, list_box, combo_box, tab_control, menu };

struct ClassTraits {
  WindowKind kind;
  // The trace's "kind"; nullptr: the class name in lower case.
  const char* trace_kind;
  // The role of the window; a top-level window of a kind whose role is panel is a frame, a
  // masked edit a password_text (RoleOfWindow).
  AccessibleRole role;
  ItemSource items = ItemSource::none;
  // Shows no name of its own: the label before it (or beside it) names it.
  bool takes_label = false;
  // A script may choose one of its entries by clicking it (select, expect selection).
  bool chooses_items = false;
  // What an assistive tool may do to the window itself ("click", "toggle", "press"), and to each
  // of its entries; nullptr for nothing.
  const char* action = nullptr;
  const char* item_action = nullptr;
};

const ClassTraits& TraitsOf(HWND hwnd);
AccessibleRole RoleOfWindow(HWND hwnd);

// The entries of a list, combo box, tab control or menu window (0 for any other window).
int ItemCount(HWND hwnd);
// The text of entry i as the control holds it (bytes as they are); empty when there is none.
std::string ItemText(HWND hwnd, int i);
// The entry a list, combo box or tab control shows selected, -1 when none (or another window).
int SelectedItem(HWND hwnd);
// A list box that selects more than one entry (LBS_MULTIPLESEL, LBS_EXTENDEDSEL).
bool SelectsMany(HWND hwnd);
bool ItemSelected(HWND hwnd, int i);
// An owner-drawn list box without strings: its entries have no text to read.
bool ItemsHaveNoText(HWND hwnd);
// A check list: each entry carries a check box.
bool HasItemChecks(HWND hwnd);
// The entry's check (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE).
int ItemCheck(HWND hwnd, int i);
// The character a password edit shows for each of its characters; 0 for a window that shows its
// text as it is.
DWORD PasswordChar(HWND hwnd);

}  // namespace tvx
