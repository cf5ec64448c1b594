// Tab order, groups, focus moves and the default push button's look.
#include "platform/user/dialog_navigation.h"

#include <algorithm>

#include "platform/user/dialog_manager.h"
#include "platform/user/dialog_window.h"

namespace tvx {
namespace {

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)); }
DWORD ex_style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_EXSTYLE)); }

bool is_control_parent(HWND hwnd) {
  return (style_of(hwnd) & WS_CHILD) && (ex_style_of(hwnd) & WS_EX_CONTROLPARENT);
}

void collect_navigable(HWND parent, std::vector<HWND>& out) {
  for (HWND c : GetChildren(parent)) {
    if (is_control_parent(c)) {
      // A hidden or disabled page lends none of its controls to the keyboard.
      if ((style_of(c) & WS_VISIBLE) && IsWindowEnabled(c)) collect_navigable(c, out);
    } else {
      out.push_back(c);
    }
  }
}

bool is_tab_stop(HWND c) { return (style_of(c) & WS_TABSTOP) && CanTakeFocus(c); }

// The first window after (or before) position `from` of `list`, going round once, that passes
// the test; `from` itself comes last. nullptr when none passes.
template <class Test>
HWND search_round(const std::vector<HWND>& list, std::ptrdiff_t from, bool previous, Test test) {
  auto n = static_cast<std::ptrdiff_t>(list.size());
  for (std::ptrdiff_t step = 1; step <= n; ++step) {
    std::ptrdiff_t i = previous ? from - step : from + step;
    i = ((i % n) + n) % n;
    if (test(list[static_cast<size_t>(i)])) return list[static_cast<size_t>(i)];
  }
  return nullptr;
}

void set_button_look(HWND button, DWORD type) {
  DWORD style = style_of(button) & 0xFFFF & ~BS_TYPEMASK;
  SendMessage(button, BM_SETSTYLE, style | type, TRUE);
}

}  // namespace

HWND RootDialog(HWND dialog) {
  while (dialog && is_control_parent(dialog) && GetParent(dialog)) dialog = GetParent(dialog);
  return dialog;
}

std::vector<HWND> NavigableControls(HWND dialog) {
  std::vector<HWND> out;
  collect_navigable(dialog, out);
  return out;
}

bool CanTakeFocus(HWND control) {
  if (!IsWindow(control)) return false;
  // The dialog itself may still be hidden (WM_INITDIALOG comes before it is shown): only the
  // windows inside it count.
  for (HWND w = control; w && (style_of(w) & WS_CHILD); w = GetParent(w))
    if (!(style_of(w) & WS_VISIBLE) || !IsWindowEnabled(w)) return false;
  return true;
}

HWND FocusInside(HWND dialog) {
  HWND f = GetFocus();
  return (f && IsChild(dialog, f)) ? f : nullptr;
}

bool IsPushButtonCode(LRESULT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  if (!IsWindow(dialog)) return nullptr;
  // Without a starting control there is no previous one, as on the platform.
  if (!control && previous) return nullptr;
  std::vector<HWND> list = NavigableControls(dialog);
  if (list.empty()) return nullptr;
  auto it = control ? std::find(list.begin(), list.end(), control) : list.end();
  // Without a starting control the search starts just outside the list, so it finds the first
  // tab stop (a control not in the list searches backwards from the last).
  std::ptrdiff_t from = it != list.end() ? it - list.begin() : (previous ? 0 : -1);
  HWND found = search_round(list, from, previous != FALSE, is_tab_stop);
  return found ? found : control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  if (!IsWindow(dialog)) return nullptr;
  if (!control && previous) return nullptr;
  // The controls in creation order, those of WS_EX_CONTROLPARENT children in their place; the
  // groups run round them as a ring, so that the controls before the first WS_GROUP belong to
  // the last group.
  std::vector<HWND> list = NavigableControls(dialog);
  auto n = static_cast<std::ptrdiff_t>(list.size());
  if (n == 0) return nullptr;
  auto it = control ? std::find(list.begin(), list.end(), control) : list.end();
  // Without a control of the dialog (none, or the dialog itself) the search starts from the last
  // control going on, or from the first going back.
  std::ptrdiff_t at = it != list.end() ? it - list.begin() : (previous ? 0 : n - 1);
  auto starts_group = [&](std::ptrdiff_t i) { return (style_of(list[static_cast<size_t>(((i % n) + n) % n)]) & WS_GROUP) != 0; };
  std::ptrdiff_t first = at;
  for (std::ptrdiff_t k = 0; k < n && !starts_group(first); ++k) --first;
  if (!starts_group(first)) first = 0;  // no WS_GROUP anywhere: one group of all the controls
  std::vector<HWND> group;
  for (std::ptrdiff_t k = 0; k < n && (k == 0 || !starts_group(first + k)); ++k)
    group.push_back(list[static_cast<size_t>((((first + k) % n) + n) % n)]);
  std::ptrdiff_t pos = std::find(group.begin(), group.end(), list[static_cast<size_t>(at)]) - group.begin();
  HWND found = search_round(group, pos, previous != FALSE, CanTakeFocus);
  return found ? found : control;
}

HWND FindNestedItem(HWND dialog, int id) {
  for (HWND c : GetChildren(dialog)) {
    if (GetDlgCtrlID(c) == id) return c;
    if (HWND inner = FindNestedItem(c, id)) return inner;
  }
  return nullptr;
}

int DefaultButtonId(HWND dialog) {
  auto packed = static_cast<std::uintptr_t>(SendMessage(dialog, DM_GETDEFID, 0, 0));
  return HIWORD(packed) == DC_HASDEFID ? LOWORD(packed) : IDOK;
}

void PressDialogButton(HWND dialog, int id, bool posted) {
  HWND b = GetDlgItem(dialog, id);
  HWND nested = b ? nullptr : FindNestedItem(dialog, id);
  if ((b && !CanTakeFocus(b)) || (nested && !CanTakeFocus(nested))) {
    MessageBeep(0);
    return;
  }
  // A button inside a child window is clicked, so that its own parent hears of it.
  if (nested) {
    if (posted) PostMessage(nested, BM_CLICK, 0, 0);
    else SendMessage(nested, BM_CLICK, 0, 0);
    return;
  }
  WPARAM wp = MAKELONG(static_cast<WORD>(id), BN_CLICKED);
  if (posted) PostMessage(dialog, WM_COMMAND, wp, reinterpret_cast<LPARAM>(b));
  else SendMessage(dialog, WM_COMMAND, wp, reinterpret_cast<LPARAM>(b));
}

void DialogSetFocus(HWND dialog, HWND control) {
  if (!control || !IsWindow(control)) return;
  if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, -1);
  SetFocus(control);
  UpdateDefaultButtonLook(RootDialog(dialog));
}

void UpdateDefaultButtonLook(HWND dialog) {
  DialogWindow* d = DialogWindow::of(dialog);
  if (!d) return;
  HWND focus = FocusInside(dialog);
  d->set_focus_seen(focus);
  HWND wanted = nullptr;
  if (focus && IsPushButtonCode(SendMessage(focus, WM_GETDLGCODE, 0, 0))) {
    wanted = focus;
  } else if (d->default_id()) {
    // The dialog's own record, never DM_GETDEFID: that message is WM_USER, which a dialog
    // procedure may use for its own purposes.
    HWND b = GetDlgItem(dialog, d->default_id());
    if (b && IsPushButtonCode(SendMessage(b, WM_GETDLGCODE, 0, 0))) wanted = b;
  }
  for (HWND c : NavigableControls(dialog)) {
    if (c == wanted) continue;
    if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) set_button_look(c, BS_PUSHBUTTON);
  }
  if (wanted && (SendMessage(wanted, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
    set_button_look(wanted, BS_DEFPUSHBUTTON);
}

void UpdateDefaultButtonLookIfFocusMoved(HWND dialog) {
  DialogWindow* d = DialogWindow::of(dialog);
  if (d && d->focus_seen() != FocusInside(dialog)) UpdateDefaultButtonLook(dialog);
}

}  // namespace tvx
