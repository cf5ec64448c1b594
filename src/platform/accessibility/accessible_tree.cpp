/*
 * Derives the accessible tree from the live windows: a node is a window, or an entry of one given
 * by its index. Queries for children, counts, indexes and parents follow the same rules; a combo
 * box's list sits under the combo box in both directions, even when it is a top-level window.
 * Describe gathers role, name, states and text, read from the windows at that moment. The one
 * thing kept here is the set of modal windows, which SetModal fills and StatesOf reads.
 */
#include "platform/accessibility/accessible_tree.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>

#include "common/code_page.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/class_traits.h"
#include "platform/user/controls/tab_control.h"
#include "platform/user/controls/mnemonic.h"
#include "platform/user/menu.h"
#include "platform/user/menu_items.h"
#include "platform/user/menu_window.h"
#include "platform/user/window_record.h"

namespace tvx::accessibility {
namespace {

std::set<HWND>& modal_windows() {
  static std::set<HWND> windows;
  return windows;
}

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }

bool is_class(HWND hwnd, const char* name) { return GetClassName(hwnd) == name; }

WindowKind kind_of(HWND hwnd) { return TraitsOf(hwnd).kind; }

bool is_text_static(HWND hwnd) { return kind_of(hwnd) == WindowKind::text_static; }

bool is_image_static(HWND hwnd) {
  const WindowKind k = kind_of(hwnd);
  return k == WindowKind::icon_static || k == WindowKind::bitmap_static;
}

// A label (a static with text) names the control after it.
bool is_label(HWND hwnd) { return is_text_static(hwnd) && GetWindowTextLength(hwnd) > 0; }

// Controls that show no name of their own and take the label's.
bool takes_label(HWND hwnd) { return TraitsOf(hwnd).takes_label; }

std::string trimmed(std::string text) {
  auto not_space = [](unsigned char c) { return c != ' ' && c != '\t'; };
  text.erase(text.begin(), std::find_if(text.begin(), text.end(), not_space));
  text.erase(std::find_if(text.rbegin(), text.rend(), not_space).base(), text.end());
  return text;
}

// Text as a person reads it: the access key's ampersand gone, a menu's accelerator after the tab
// dropped, surrounding blanks trimmed, in UTF-8.
std::string shown_text(std::string_view text, bool prefix = true) {
  // The tab is cut before trimming: "&Open \tCtrl+O" becomes "Open \tCtrl+O", then "Open " and
  // last "Open". Trimming first would leave the blank before the tab.
  std::string shown = prefix ? ParseMnemonic(text).display : std::string(text);
  if (size_t tab = shown.find('\t'); tab != std::string::npos) shown.resize(tab);
  return chars::to_utf8(trimmed(std::move(shown)));
}

bool is_check_box(WindowKind kind) { return kind == WindowKind::check_box || kind == WindowKind::three_state; }

// The combo box's dropped list (a top-level window the combo box owns) or its simple list child.
HWND combo_list(HWND combo) {
  for (HWND c : GetChildren(combo))
    if (is_class(c, kComboLBoxClass)) return c;
  for (HWND top : GetTopLevelWindows())
    if (GetWindow(top, GW_OWNER) == combo && is_class(top, kComboLBoxClass)) return top;
  return nullptr;
}

// Item i of a tracked menu's level window (nullptr when none), read where the menu keeps it.
const MenuItem* menu_item(HWND menu_window, int i) {
  // The result points into the menu's own item vector, so use it at once and do not hold it across
  // a change to the menu.
  MenuWindow* w = MenuWindow::of(menu_window);
  const MenuHandle* m = w ? FindMenu(w->menu()) : nullptr;
  if (!m || i < 0 || i >= static_cast<int>(m->items.size())) return nullptr;
  return &m->items[static_cast<size_t>(i)];
}

// The entries that are the window's children: a combo box's are its list's.
int item_count(HWND hwnd) { return TraitsOf(hwnd).items == ItemSource::combo_box ? 0 : ItemCount(hwnd); }

// An entry's text up to its first NUL.
std::string item_text(HWND hwnd, int item) { return ItemText(hwnd, item).c_str(); }

bool enabled_through_top(HWND hwnd) {
  // The climb stops at the first window without WS_CHILD: a disabled dialog disables the controls
  // inside it, but the owner of a top-level window is not asked.
  for (HWND h = hwnd; h; h = (style_of(h) & WS_CHILD) ? GetParent(h) : nullptr)
    if (!IsWindowEnabled(h)) return false;
  // A dropped list, a menu: as enabled as what they belong to is not asked; they take input.
  return true;
}

RECT screen_rect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

RECT client_to_screen(HWND hwnd, RECT r) {
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ClientToScreen(hwnd, &a);
  ClientToScreen(hwnd, &b);
  return RECT{a.x, a.y, b.x, b.y};
}

// Vertical overlap of two rectangles.
bool same_row(const RECT& a, const RECT& b) {
  // Not symmetric: the centre of b must lie within a. With b from 10 to 30 the centre is 20, so a
  // from 12 to 25 matches, while an a that ends at 20 does not.
  LONG centre = (b.top + b.bottom) / 2;
  return a.top <= centre && centre < a.bottom;
}

std::string masked(std::string_view text, DWORD mask_char) {
  std::string mask;
  // The mask character arrives packed low byte first and ends at the first zero byte: 0x8F97E2
  // gives the bytes E2 97 8F. Zero gives no bytes, and the asterisk is used.
  for (int shift = 0; shift < 32 && (mask_char >> shift) & 0xFF; shift += 8)
    mask.push_back(static_cast<char>((mask_char >> shift) & 0xFF));
  mask = chars::to_utf8(mask.empty() ? std::string("*") : mask);
  std::string out;
  for (size_t i = 0; i < text.size(); i += chars::char_length(text, i)) out += mask;
  return out;
}

}  // namespace

// Handles are kept in a set without a count: marking twice changes nothing, and one false removes
// the window however often it was marked.
void SetModal(HWND hwnd, bool modal) {
  if (modal) modal_windows().insert(hwnd);
  else modal_windows().erase(hwnd);
}

bool IsAccessibleWindow(HWND hwnd) {
  WindowRecord* r = FindWindowRecord(hwnd);
  if (!r || r->is_host || r->class_name == kHostClass) return false;
  if (r->class_name == kStaticClass) return is_text_static(hwnd) || is_image_static(hwnd);
  return true;
}

std::vector<NodeId> TopLevelNodes() {
  std::vector<NodeId> out;
  for (HWND top : GetTopLevelWindows()) {
    // A dropped list is top-level to the window system, but ChildrenOf gives it under its combo
    // box; taking it here too would put it in the tree twice.
    if (!IsAccessibleWindow(top) || !IsWindowVisible(top) || is_class(top, kComboLBoxClass)) continue;
    out.push_back(NodeId{top});
  }
  return out;
}

bool NodeExists(NodeId node) {
  if (!IsWindow(node.hwnd) || !IsAccessibleWindow(node.hwnd)) return false;
  if (node.item < 0) return true;
  // The count may have shrunk since the id was made, so an entry is tested against the present
  // one. A combo box counts zero here: its entries belong to the list's node.
  return node.item < item_count(node.hwnd);
}

std::vector<NodeId> ChildrenOf(NodeId node) {
  std::vector<NodeId> out;
  if (!node.is_window() || !IsWindow(node.hwnd)) return out;
  HWND h = node.hwnd;
  // A window with entries reports only these; child windows are looked at when there are none, as
  // in an empty list.
  if (int n = item_count(h); n > 0) {
    for (int i = 0; i < n; ++i) out.push_back(NodeId{h, i});
    return out;
  }
  for (HWND c : GetChildren(h))
    if (IsAccessibleWindow(c) && !is_class(c, kComboLBoxClass)) out.push_back(NodeId{c});
  // The list comes last and is taken from combo_list, since GetChildren would miss a dropped one;
  // the loop above skips it so that it appears once.
  if (is_class(h, kComboBoxClass))
    if (HWND list = combo_list(h)) out.push_back(NodeId{list});
  return out;
}

// Must count as ChildrenOf does: entries if there are any, else windows. Entries are counted
// without building their nodes.
int ChildCount(NodeId node) {
  if (!node.is_window() || !IsWindow(node.hwnd)) return 0;
  if (int n = item_count(node.hwnd); n > 0) return n;
  return static_cast<int>(ChildrenOf(node).size());
}

std::optional<NodeId> ChildAt(NodeId node, int index) {
  if (index < 0 || !node.is_window() || !IsWindow(node.hwnd)) return std::nullopt;
  // Entries without building the list of every entry.
  if (int n = item_count(node.hwnd); n > 0) return index < n ? std::optional<NodeId>(NodeId{node.hwnd, index}) : std::nullopt;
  std::vector<NodeId> children = ChildrenOf(node);
  if (index >= static_cast<int>(children.size())) return std::nullopt;
  return children[static_cast<size_t>(index)];
}

int IndexInParent(NodeId node) {
  if (!node.is_window()) return NodeExists(node) ? node.item : -1;
  std::optional<NodeId> parent = ParentOf(node);
  std::vector<NodeId> siblings = parent ? ChildrenOf(*parent) : TopLevelNodes();
  auto at = std::find(siblings.begin(), siblings.end(), node);
  return at == siblings.end() ? -1 : static_cast<int>(at - siblings.begin());
}

std::optional<NodeId> ParentOf(NodeId node) {
  if (!node.is_window()) return NodeId{node.hwnd};
  HWND h = node.hwnd;
  if (is_class(h, kComboLBoxClass)) return NodeId{GetParent(h)};  // the parent or the owner: its combo box
  if (!(style_of(h) & WS_CHILD)) return std::nullopt;
  return NodeId{GetParent(h)};
}

Role RoleOf(NodeId node) {
  HWND h = node.hwnd;
  const WindowKind kind = kind_of(h);
  if (!node.is_window()) {
    if (kind == WindowKind::tab_control) return Role::page_tab;
    if (kind == WindowKind::menu) {
      const MenuItem* item = menu_item(h, node.item);
      if (item && item->separator()) return Role::separator;
      if (item && item->popup()) return Role::menu;
      return Role::menu_item;
    }
    return Role::list_item;
  }
  return RoleOfWindow(h);
}

HWND LabelOf(HWND control) {
  if (!takes_label(control) || !(style_of(control) & WS_CHILD)) return nullptr;
  std::vector<HWND> siblings = GetChildren(GetParent(control));
  auto at = std::find(siblings.begin(), siblings.end(), control);
  if (at == siblings.end()) return nullptr;
  // The dialog's order: the label just before the control.
  if (at != siblings.begin() && is_label(*(at - 1))) return *(at - 1);
  // Else the geometry a person reads: the nearest label on the control's row, to its left; then
  // the nearest one just above it, over the same columns.
  const RECT me = screen_rect(control);
  HWND best = nullptr;
  LONG best_gap = 0;
  for (HWND s : siblings) {
    if (s == control || !is_label(s)) continue;
    RECT r = screen_rect(s);
    if (!same_row(r, me) || r.left >= me.left) continue;
    // A control at left 100 with labels ending at 90 and 60 sees gaps of 10 and 40 and takes the
    // first. A label that reaches into the control counts as gap 0; on a tie the earlier sibling
    // stays.
    LONG gap = std::max<LONG>(0, me.left - r.right);
    if (!best || gap < best_gap) best = s, best_gap = gap;
  }
  if (best) return best;
  for (HWND s : siblings) {
    if (s == control || !is_label(s)) continue;
    RECT r = screen_rect(s);
    if (r.bottom > me.top || r.right <= me.left || r.left >= me.right) continue;
    LONG gap = me.top - r.bottom;
    // The gap may not exceed the control's own height: with top 50 and height 20, a label ending
    // at 45 is taken and one ending at 20, a gap of 30, is not.
    if (gap <= me.height() && (!best || gap < best_gap)) best = s, best_gap = gap;
  }
  return best;
}

// Asks LabelOf for each sibling instead of repeating its rules, so the two relations agree. If
// several controls take the same label, the first in sibling order is given.
HWND LabelledBy(HWND label) {
  if (!is_label(label) || !(style_of(label) & WS_CHILD)) return nullptr;
  for (HWND s : GetChildren(GetParent(label)))
    if (s != label && LabelOf(s) == label) return s;
  return nullptr;
}

std::string NameOf(NodeId node) {
  HWND h = node.hwnd;
  std::string c = GetClassName(h);
  if (!node.is_window()) {
    if (c == kTabControlClass) return shown_text(item_text(h, node.item));
    if (c == kMenuClass) {
      const MenuItem* item = menu_item(h, node.item);
      return item ? shown_text(item->text) : std::string();
    }
    return shown_text(item_text(h, node.item), false);
  }
  if (HWND label = LabelOf(h)) return shown_text(GetWindowText(label));
  if (c == kComboLBoxClass) return NameOf(NodeId{GetParent(h)});
  // No label was found, so the name stays empty rather than passing the control's own text off as
  // one.
  if (takes_label(h)) return {};
  // SS_NOPREFIX shows ampersands as they stand: "R&D" stays whole with the style and becomes "RD"
  // without it.
  if (c == kStaticClass) return shown_text(GetWindowText(h), !(style_of(h) & SS_NOPREFIX));
  if (c == kButtonClass) return shown_text(GetWindowText(h));
  return chars::to_utf8(GetWindowText(h));
}

std::string TextOf(NodeId node) {
  HWND h = node.hwnd;
  if (!node.is_window()) return NameOf(node);
  std::string c = GetClassName(h);
  if (c == kEditClass) {
    std::string text = GetWindowText(h);
    // For a password field this gives away only the number of characters, not the characters.
    if (DWORD mask = PasswordChar(h)) return masked(text, mask);
    return chars::to_utf8(text);
  }
  if (c == kComboBoxClass) return chars::to_utf8(GetWindowText(h));
  if (c == kStaticClass) return NameOf(node);
  return {};
}

// Works in stages that return early: a window that is gone has no states, entries add theirs to
// what their window shows, top-level windows add active and modal, and child controls go on to the
// states of their class.
std::uint32_t StatesOf(NodeId node) {
  HWND h = node.hwnd;
  if (!IsWindow(h)) return 0;
  std::string c = GetClassName(h);
  DWORD style = style_of(h);
  std::uint32_t s = 0;
  if (style & WS_VISIBLE) s |= kVisible;
  if (IsWindowVisible(h)) s |= kShowing;
  if (enabled_through_top(h)) s |= kEnabled;
  if (!node.is_window()) {
    s &= kVisible | kShowing | kEnabled;
    if (c == kMenuClass) {
      const MenuItem* item = menu_item(h, node.item);
      MenuWindow* w = MenuWindow::of(h);
      if (!item || !w) return s;
      // An item a long menu has scrolled out of its view is not on the screen.
      RECT r = w->item_rect(static_cast<size_t>(node.item)), view = w->view();
      // Touching edges do not count as overlap: an item that ends exactly where the view begins is
      // hidden. Without kShowing, click_entry refuses it.
      if (r.bottom <= view.top || r.top >= view.bottom) s &= ~kShowing;
      if (item->separator()) return s;
      if (item->greyed()) s &= ~kEnabled;
      s |= kSelectable | kFocusable;
      if (w->highlighted() == node.item) s |= kSelected | kFocused;
      if (item->checked()) s |= kCheckable | kChecked;
      return s;
    }
    s |= kSelectable | kFocusable;
    if (ItemSelected(h, node.item)) s |= kSelected;
    if (c == kTabControlClass) return s;
    if (HasItemChecks(h)) {
      s |= kCheckable;
      if (ItemCheck(h, node.item) == BST_CHECKED) s |= kChecked;
      // One entry can be disabled while its list is not; this takes away the kEnabled it got from
      // the window.
      if (!SendMessage(h, LB_TVX_ISITEMENABLED, static_cast<WPARAM>(node.item))) s &= ~kEnabled;
    }
    return s;
  }
  if (GetFocus() == h) s |= kFocused;
  if (!(style & WS_CHILD)) {
    if (GetActiveWindow() == h) s |= kActive;
    if (modal_windows().count(h)) s |= kModal;
    return s;
  }
  if (c == kButtonClass) {
    const WindowKind kind = kind_of(h);
    if (kind == WindowKind::group_box) return s;
    s |= kFocusable;
    if (is_check_box(kind) || kind == WindowKind::radio_button) {
      s |= kCheckable;
      LRESULT check = SendMessage(h, BM_GETCHECK);
      if (check == BST_CHECKED) s |= kChecked;
      if (check == BST_INDETERMINATE) s |= kIndeterminate;
    } else {
      HWND dialog = GetParent(h);
      LRESULT def = IsWindow(dialog) && is_class(dialog, kDialogClass) ? SendMessage(dialog, DM_GETDEFID) : 0;
      // DM_GETDEFID answers DC_HASDEFID in the high word and the button's id in the low one:
      // 0x534B0001 makes the button with id 1 the default. Without that mark, or outside a dialog,
      // the button's own kind decides.
      bool is_default = HIWORD(static_cast<DWORD>(def)) == DC_HASDEFID
                            ? LOWORD(static_cast<DWORD>(def)) == GetDlgCtrlID(h)
                            : kind == WindowKind::default_button;
      if (is_default) s |= kDefault;
    }
  } else if (c == kEditClass) {
    s |= kFocusable;
    s |= (style & ES_READONLY) ? kReadOnly : kEditable;
    s |= (style & ES_MULTILINE) ? kMultiLine : kSingleLine;
  } else if (c == kListBoxClass || c == kComboLBoxClass) {
    if (c == kListBoxClass) s |= kFocusable;
    if (SelectsMany(h)) s |= kMultiSelectable;
  } else if (c == kComboBoxClass) {
    s |= kFocusable | kExpandable;
    if (SendMessage(h, CB_GETDROPPEDSTATE)) s |= kExpanded;
    // The low two style bits hold the combo box's type; CBS_DROPDOWNLIST, with both set, is the
    // one without a field to type in.
    if ((style & 0x3) != CBS_DROPDOWNLIST) s |= kEditable;
    // The combo box's field has the focus when its edit does.
    for (HWND child : GetChildren(h))
      if (GetFocus() == child) s |= kFocused;
  } else if (c == kTabControlClass) {
    s |= kFocusable;
  }
  return s;
}

NodeInfo Describe(NodeId node) {
  NodeInfo info;
  info.role = RoleOf(node);
  info.name = NameOf(node);
  info.states = StatesOf(node);
  info.text = TextOf(node);
  return info;
}

RECT ExtentsOf(NodeId node) {
  HWND h = node.hwnd;
  if (node.is_window()) return screen_rect(h);
  std::string c = GetClassName(h);
  RECT r{};
  if (c == kMenuClass) {
    MenuWindow* w = MenuWindow::of(h);
    if (!w || !menu_item(h, node.item)) return r;
    return client_to_screen(h, w->item_rect(static_cast<size_t>(node.item)));
  }
  const bool tabs = c == kTabControlClass;
  // The two messages report failure differently, TCM_GETITEMRECT with zero and LB_GETITEMRECT with
  // LB_ERR, so one test cannot serve both. Failure ends in an empty rectangle.
  LRESULT got = SendMessage(h, tabs ? TCM_GETITEMRECT : LB_GETITEMRECT, static_cast<WPARAM>(node.item),
                            reinterpret_cast<LPARAM>(&r));
  return (tabs ? got != 0 : got != LB_ERR) ? client_to_screen(h, r) : RECT{};
}

unsigned InterfacesOf(NodeId node) {
  switch (RoleOf(node)) {
    case Role::push_button: case Role::check_box: case Role::radio_button: case Role::menu_item:
    case Role::page_tab:
      return kAction;
    case Role::text: case Role::password_text:
      return (StatesOf(node) & kEditable) ? kText | kEditableText : kText;
    case Role::label: return kText;
    case Role::list: case Role::page_tab_list: return kSelection;
    case Role::combo_box: return kSelection | kAction;
    // The role covers two things: a menu's window, whose items can be selected, and an item that
    // opens a submenu, which can be clicked.
    case Role::menu: return node.is_window() ? kSelection : kAction;
    default: return 0;
  }
}

}  // namespace tvx::accessibility
