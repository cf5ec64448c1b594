/*
 * Works out what kind of window a handle is, and reads its entries, selection, checks and password
 * mask accordingly. kind_of derives a WindowKind from the class name and type style, and TraitsOf
 * uses it as the index into kTraits. The row's items field then tells the item functions which
 * messages to send, or to read the menu's own list. The kind is not cached: a push button restyled
 * as the default button is reported as such on the next call.
 */
#include "platform/user/class_traits.h"

#include <algorithm>
#include <array>

#include "platform/user/builtin_classes.h"
#include "platform/user/controls/tab_control.h"
#include "platform/user/menu.h"
#include "platform/user/menu_items.h"
#include "platform/user/menu_window.h"
#include "platform/user/window_record.h"

namespace tvx {
namespace {

using R = AccessibleRole;

// One row per kind, in the order of WindowKind.
constexpr std::array<ClassTraits, 20> kTraits = {{
    {.kind = WindowKind::push_button, .trace_kind = "button", .role = R::push_button, .action = "click"},
    {.kind = WindowKind::default_button, .trace_kind = "default_button", .role = R::push_button, .action = "click"},
    {.kind = WindowKind::check_box, .trace_kind = "check", .role = R::check_box, .action = "toggle"},
    {.kind = WindowKind::three_state, .trace_kind = "check3", .role = R::check_box, .action = "toggle"},
    {.kind = WindowKind::radio_button, .trace_kind = "radio", .role = R::radio_button, .action = "click"},
    {.kind = WindowKind::group_box, .trace_kind = "group", .role = R::panel},
    {.kind = WindowKind::edit, .trace_kind = "edit", .role = R::text, .takes_label = true},
    {.kind = WindowKind::text_static, .trace_kind = "static", .role = R::label},
    {.kind = WindowKind::icon_static, .trace_kind = "icon", .role = R::icon},
    {.kind = WindowKind::bitmap_static, .trace_kind = "bitmap", .role = R::icon},
    {.kind = WindowKind::other_static, .trace_kind = "static", .role = R::label},
    {.kind = WindowKind::list_box, .trace_kind = "list", .role = R::list, .items = ItemSource::list_box,
     .takes_label = true, .chooses_items = true},
    {.kind = WindowKind::check_list, .trace_kind = "checklist", .role = R::list, .items = ItemSource::list_box,
     .takes_label = true, .chooses_items = true},
    {.kind = WindowKind::combo_box, .trace_kind = "combo", .role = R::combo_box, .items = ItemSource::combo_box,
     .takes_label = true, .chooses_items = true, .action = "press"},
    {.kind = WindowKind::combo_list, .trace_kind = nullptr, .role = R::list, .items = ItemSource::list_box},
    {.kind = WindowKind::up_down, .trace_kind = "updown", .role = R::spin_button, .takes_label = true},
    {.kind = WindowKind::tab_control, .trace_kind = nullptr, .role = R::page_tab_list,
     .items = ItemSource::tab_control, .takes_label = true, .item_action = "click"},
    {.kind = WindowKind::dialog, .trace_kind = "dialog", .role = R::dialog},
    {.kind = WindowKind::menu, .trace_kind = nullptr, .role = R::menu, .items = ItemSource::menu,
     .item_action = "click"},
    {.kind = WindowKind::other, .trace_kind = nullptr, .role = R::panel},
}};

DWORD style_of(HWND h) { return static_cast<DWORD>(GetWindowLongPtr(h, GWL_STYLE)); }

// The type is a number in the low bits, not a set of flags, so the masked value is compared whole:
// BS_GROUPBOX (7) contains the bits of BS_AUTOCHECKBOX (3). Types without a case, such as
// owner-drawn buttons, count as push buttons.
WindowKind button_kind(DWORD style) {
  switch (style & BS_TYPEMASK) {
    case BS_DEFPUSHBUTTON: return WindowKind::default_button;
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: return WindowKind::check_box;
    case BS_3STATE: case BS_AUTO3STATE: return WindowKind::three_state;
    case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return WindowKind::radio_button;
    case BS_GROUPBOX: return WindowKind::group_box;
    default: return WindowKind::push_button;
  }
}

// Only the plain text types count as text_static. Frames, rectangles and the like become
// other_static, which has the same trace kind and role but stays a separate WindowKind.
WindowKind static_kind(DWORD style) {
  switch (style & SS_TYPEMASK) {
    case SS_ICON: return WindowKind::icon_static;
    case SS_BITMAP: return WindowKind::bitmap_static;
    case SS_LEFT: case SS_CENTER: case SS_RIGHT: case SS_SIMPLE: case SS_LEFTNOWORDWRAP: return WindowKind::text_static;
    default: return WindowKind::other_static;
  }
}

WindowKind kind_of(HWND h) {
  const std::string cls = GetClassName(h);
  if (cls == kButtonClass) return button_kind(style_of(h));
  if (cls == kEditClass) return WindowKind::edit;
  if (cls == kStaticClass) return static_kind(style_of(h));
  // The check style is asked of the control by message, as the class name is the same for both
  // kinds. The list of a combo box stays combo_list below, even when it has checks.
  if (cls == kListBoxClass) return HasItemChecks(h) ? WindowKind::check_list : WindowKind::list_box;
  if (cls == kComboBoxClass) return WindowKind::combo_box;
  if (cls == kComboLBoxClass) return WindowKind::combo_list;
  if (cls == kUpDownClass) return WindowKind::up_down;
  if (cls == kTabControlClass) return WindowKind::tab_control;
  if (cls == kDialogClass) return WindowKind::dialog;
  if (cls == kMenuClass) return WindowKind::menu;
  return WindowKind::other;
}

// Gives nullptr both for a window without a MenuWindow and for a menu that FindMenu does not know,
// so callers test the result before reading items.
const MenuHandle* menu_of(HWND menu_window) {
  MenuWindow* w = MenuWindow::of(menu_window);
  return w ? FindMenu(w->menu()) : nullptr;
}

ItemSource items_of(HWND h) { return TraitsOf(h).items; }

}  // namespace

// The kind's number is the row's index, for example group_box = 5 reads the sixth row. A kind
// added to the enum needs its row at the same place in kTraits, and the array's size raised;
// otherwise later kinds read the wrong row.
const ClassTraits& TraitsOf(HWND hwnd) { return kTraits[static_cast<std::size_t>(kind_of(hwnd))]; }

AccessibleRole RoleOfWindow(HWND hwnd) {
  const ClassTraits& t = TraitsOf(hwnd);
  // The table has one role per kind, so what depends on the single window is decided here, before
  // the row's role is used.
  if (t.kind == WindowKind::edit && PasswordChar(hwnd)) return R::password_text;
  // A dialog with WS_CHILD, such as a page inside another dialog, is a panel. Without WS_CHILD a
  // dialog keeps the dialog role and a window of an unlisted class becomes a frame.
  if (t.kind == WindowKind::dialog || t.kind == WindowKind::other)
    return (style_of(hwnd) & WS_CHILD) ? R::panel : t.kind == WindowKind::dialog ? R::dialog : R::frame;
  return t.role;
}

int ItemCount(HWND hwnd) {
  LRESULT n = 0;
  switch (items_of(hwnd)) {
    case ItemSource::list_box: n = SendMessage(hwnd, LB_GETCOUNT, 0, 0); break;
    case ItemSource::combo_box: n = SendMessage(hwnd, CB_GETCOUNT, 0, 0); break;
    case ItemSource::tab_control: n = SendMessage(hwnd, TCM_GETITEMCOUNT, 0, 0); break;
    case ItemSource::menu:
      if (const MenuHandle* m = menu_of(hwnd)) n = static_cast<LRESULT>(m->items.size());
      break;
    case ItemSource::none: break;
  }
  // A control that answers with an error (-1) counts as having no entries, so callers can loop up
  // to the result.
  return static_cast<int>(std::max<LRESULT>(0, n));
}

std::string ItemText(HWND hwnd, int i) {
  const ItemSource source = items_of(hwnd);
  if (source == ItemSource::list_box || source == ItemSource::combo_box) {
    const bool combo = source == ItemSource::combo_box;
    const auto index = static_cast<WPARAM>(i);
    LRESULT n = SendMessage(hwnd, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index, 0);
    // Covers both an entry with empty text and the error answer (-1) for an index the control does
    // not have.
    if (n <= 0) return {};
    // One byte more than the length, for the terminating zero that the control writes: a text of 5
    // bytes gets a buffer of 6 and is cut back to 5 below.
    std::string s(static_cast<std::size_t>(n) + 1, '\0');
    LRESULT got = SendMessage(hwnd, combo ? CB_GETLBTEXT : LB_GETTEXT, index, reinterpret_cast<LPARAM>(s.data()));
    // The second answer is checked against the first: an error, or a length above n, gives an
    // empty text rather than a resize to a bad size.
    s.resize(got > 0 && got <= n ? static_cast<std::size_t>(got) : 0);
    return s;
  }
  if (source == ItemSource::tab_control) {
    // Zeroed, so that the text is empty when the control writes nothing for this index.
    char buffer[256] = {};
    TCITEM t;
    t.pszText = buffer;
    t.cchTextMax = sizeof buffer;
    SendMessage(hwnd, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&t));
    return buffer;
  }
  if (source == ItemSource::menu) {
    const MenuHandle* m = menu_of(hwnd);
    // The menu's items are read directly, with no control in between to refuse a bad index, so the
    // range is tested here.
    if (m && i >= 0 && i < static_cast<int>(m->items.size())) return m->items[static_cast<std::size_t>(i)].text;
  }
  return {};
}

int SelectedItem(HWND hwnd) {
  switch (items_of(hwnd)) {
    case ItemSource::list_box: return static_cast<int>(SendMessage(hwnd, LB_GETCURSEL, 0, 0));
    case ItemSource::combo_box: return static_cast<int>(SendMessage(hwnd, CB_GETCURSEL, 0, 0));
    case ItemSource::tab_control: return static_cast<int>(SendMessage(hwnd, TCM_GETCURSEL, 0, 0));
    // Menus end here too, as they have no lasting selection to report.
    default: return -1;
  }
}

bool SelectsMany(HWND hwnd) {
  return items_of(hwnd) == ItemSource::list_box && (style_of(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
}

bool ItemSelected(HWND hwnd, int i) {
  switch (items_of(hwnd)) {
    // LB_GETSEL answers above 0 for a selected entry, 0 for an unselected one and -1 for a bad
    // index; comparing with > 0 keeps the error from reading as selected.
    case ItemSource::list_box: return SendMessage(hwnd, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0;
    case ItemSource::tab_control: return SendMessage(hwnd, TCM_GETCURSEL, 0, 0) == i;
    // A combo box comes here as well, even for its chosen entry; SelectedItem is the call that
    // tells that one.
    default: return false;
  }
}

// With LBS_HASSTRINGS an owner-drawn list still stores strings, so ItemText can read them; without
// it the entries are only the application's data.
bool ItemsHaveNoText(HWND hwnd) {
  const DWORD style = style_of(hwnd);
  return items_of(hwnd) == ItemSource::list_box && (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) &&
         !(style & LBS_HASSTRINGS);
}

// Goes by the class name and not through TraitsOf, because kind_of calls this function and the two
// would call each other without end.
bool HasItemChecks(HWND hwnd) {
  const std::string cls = GetClassName(hwnd);
  return (cls == kListBoxClass || cls == kComboLBoxClass) && SendMessage(hwnd, LB_TVX_GETCHECKSTYLE, 0, 0) != 0;
}

int ItemCheck(HWND hwnd, int i) {
  return HasItemChecks(hwnd) ? static_cast<int>(SendMessage(hwnd, LB_TVX_GETCHECK, static_cast<WPARAM>(i), 0)) : 0;
}

DWORD PasswordChar(HWND hwnd) {
  // The class is tested first, since the message means nothing to windows of other classes.
  return GetClassName(hwnd) == kEditClass ? static_cast<DWORD>(SendMessage(hwnd, EM_GETPASSWORDCHAR, 0, 0)) : 0;
}

}  // namespace tvx
