/*
 * Runs the button class: presses by mouse and Space, check states, focus, and the notifications to
 * the parent. ButtonWindowProc attaches a ButtonControl to the window at WM_NCCREATE and passes
 * later messages to it. A press sets a flag, takes the capture and shows the button pushed; its
 * release ends in clicked(), which changes the automatic kinds and then sends BN_CLICKED. Messages
 * sent on the way may destroy the window and this object with it, so code that goes on afterwards
 * keeps the handle in a local and compares GetWindowExtra with this first.
 */
#include "platform/user/controls/button_control.h"

#include <algorithm>

#include "platform/user/builtin_classes.h"

namespace tvx {

bool ButtonControl::is_check_box() const {
  DWORD k = kind();
  return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE;
}

std::string ButtonControl::text() const {
  // The record can be gone while the window is being destroyed, and the text is then empty.
  WindowRecord* w = FindWindowRecord(hwnd_);
  return w ? w->text : std::string();
}

LRESULT ButtonControl::set_check(WPARAM state) {
  if (!is_check_box() && !is_radio()) return 0;
  // The indeterminate state belongs to three-state boxes; elsewhere any non-zero state checks.
  WPARAM s = (three_state() && state == BST_INDETERMINATE) ? BST_INDETERMINATE : (state ? BST_CHECKED : BST_UNCHECKED);
  // Only the checked radio button of a group keeps WS_TABSTOP, so that Tab lands on it. This
  // stands before the test for an unchanged state, so the style is brought in line even when the
  // check stays as it was.
  if (is_radio()) {
    DWORD st = style();
    SetWindowLongPtr(hwnd_, GWL_STYLE, static_cast<std::intptr_t>(s ? (st | WS_TABSTOP) : (st & ~WS_TABSTOP)));
  }
  if (s == check_) return 0;
  check_ = s;
  repaint();
  return 0;
}

LRESULT ButtonControl::get_state() const {
  // The parts do not overlap: the check takes the values 0 to 2, pushed adds 4 and focus adds 8,
  // so a checked button with the focus answers 9.
  return static_cast<LRESULT>(check_ | (pushed_ ? BST_PUSHED : 0) | (focused_ ? BST_FOCUS : 0));
}

LRESULT ButtonControl::set_state(WPARAM pushed) {
  set_pushed(pushed != 0);
  return 0;
}

LRESULT ButtonControl::set_style(WPARAM new_style, LPARAM redraw) {
  // As the platform changes a window's style: told before and after, the window itself.
  STYLESTRUCT change{style(), (style() & ~BS_TYPEMASK) | (static_cast<DWORD>(new_style) & BS_TYPEMASK)};
  HWND self = hwnd_;
  SendMessage(self, WM_STYLECHANGING, static_cast<WPARAM>(static_cast<std::intptr_t>(GWL_STYLE)), reinterpret_cast<LPARAM>(&change));
  // A handler of WM_STYLECHANGING may have destroyed the button, or altered change.styleNew, which
  // is why the style is stored from the structure and not from the argument.
  if (GetWindowExtra<ButtonControl>(self) != this) return 0;
  SetWindowLongPtr(self, GWL_STYLE, static_cast<std::intptr_t>(change.styleNew));
  SendMessage(self, WM_STYLECHANGED, static_cast<WPARAM>(static_cast<std::intptr_t>(GWL_STYLE)), reinterpret_cast<LPARAM>(&change));
  if (redraw && GetWindowExtra<ButtonControl>(self) == this) repaint();
  return 0;
}

void ButtonControl::repaint() {
  // A state change is painted inside the call that made it, colours asked of the parent then.
  InvalidateRect(hwnd_);
  UpdateWindow(hwnd_);
}

LRESULT ButtonControl::click() {
  // The same path as the mouse: a press and a release inside the button.
  HWND self = hwnd_;
  if (!IsWindowEnabled(self)) return 0;
  SendMessage(self, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SendMessage(self, WM_LBUTTONUP, 0, 0);
  return 0;
}

LRESULT ButtonControl::set_image(WPARAM type, LPARAM handle) {
  // There is one slot for all image types. The former handle is returned only when it was of the
  // same type: setting an icon over a bitmap returns 0.
  std::intptr_t old = type == image_type_ ? image_ : 0;
  image_ = handle;
  image_type_ = type;
  InvalidateRect(hwnd_);
  return old;
}

LRESULT ButtonControl::get_image(WPARAM type) const { return type == image_type_ ? image_ : 0; }

// uncheck_group relies on the DLGC_RADIOBUTTON answer to recognise radio buttons among its
// siblings.
LRESULT ButtonControl::dialog_code() const {
  switch (kind()) {
    case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX: return DLGC_STATIC;
    default: return DLGC_BUTTON;
  }
}

bool ButtonControl::inside(LPARAM point) const {
  RECT c{};
  GetClientRect(hwnd_, &c);
  auto v = static_cast<std::uintptr_t>(point);
  // The coordinates are signed: with the capture held, the pointer can be left of or above the
  // button, and a low word of 0xFFFB must read as -5, not 65531.
  int x = static_cast<short>(LOWORD(v)), y = static_cast<short>(HIWORD(v));
  // A button of no size still takes the point at its origin (BM_CLICK presses there).
  return x >= 0 && y >= 0 && x < std::max<LONG>(c.right, 1) && y < std::max<LONG>(c.bottom, 1);
}

void ButtonControl::set_pushed(bool pushed) {
  // Mouse moves call this over and over during a press; without the test each would repaint the
  // button.
  if (pushed == pushed_) return;
  pushed_ = pushed;
  repaint();
}

void ButtonControl::cancel_press() {
  // Noted before the flags are cleared, as it depends on them. The flags go first because
  // ReleaseCapture can bring WM_CAPTURECHANGED back to this control, which must then find no press
  // to cancel.
  bool had_capture = (mouse_pressed_ || space_pressed_) && GetCapture() == hwnd_;
  mouse_pressed_ = space_pressed_ = false;
  set_pushed(false);
  if (had_capture) ReleaseCapture();
}

LRESULT ButtonControl::on_button_down(LPARAM) {
  HWND self = hwnd_;
  if (!IsWindowEnabled(self) || is_group_box()) return 0;
  if (GetFocus() != self) {
    // The focus moves before the press begins, so handlers of the focus change that destroy the
    // button leave no capture or pushed state behind.
    SetFocus(self);
    if (GetWindowExtra<ButtonControl>(self) != this) return 0;
  }
  mouse_pressed_ = true;
  SetCapture(self);
  set_pushed(true);
  return 0;
}

LRESULT ButtonControl::on_double_click(LPARAM point) {
  if (!IsWindowEnabled(hwnd_) || is_group_box()) return 0;
  // These kinds tell the parent of the double click; the others take it as another press.
  if (is_radio() || kind() == BS_OWNERDRAW || kind() == BS_USERBUTTON || (style() & BS_NOTIFY)) {
    // No press is started here, so the release that follows finds mouse_pressed_ false and sends
    // no BN_CLICKED.
    notify(BN_DOUBLECLICKED);
    return 0;
  }
  return on_button_down(point);
}

LRESULT ButtonControl::on_mouse_move(LPARAM point) {
  // Dragging off the button lets it up and dragging back pushes it again, while the press itself
  // goes on until the release.
  if (mouse_pressed_) set_pushed(inside(point));
  return 0;
}

LRESULT ButtonControl::on_button_up(LPARAM point) {
  if (!mouse_pressed_) return 0;
  bool click = inside(point);
  // Cleared before the capture is released, so that on_capture_changed does not take the release
  // for a lost press. clicked() comes last, since the parent may destroy the button in it.
  mouse_pressed_ = false;
  set_pushed(false);
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (click) clicked();
  return 0;
}

LRESULT ButtonControl::on_capture_changed() {
  if (mouse_pressed_ || space_pressed_) cancel_press();
  return 0;
}

LRESULT ButtonControl::on_key_down(WPARAM vk, LPARAM lp) {
  if (vk != VK_SPACE) return DefWindowProc(hwnd_, WM_KEYDOWN, vk, lp);
  // Key repeat sends more WM_KEYDOWN while Space is held; space_pressed_ makes those do nothing. A
  // press by mouse already under way is not joined by a second one.
  if (IsWindowEnabled(hwnd_) && !is_group_box() && !mouse_pressed_ && !space_pressed_) {
    space_pressed_ = true;
    // Held, Space takes the mouse as a press of the button does.
    SetCapture(hwnd_);
    set_pushed(true);
  }
  return 0;
}

LRESULT ButtonControl::on_key_up(WPARAM vk, LPARAM lp) {
  if (vk != VK_SPACE) return DefWindowProc(hwnd_, WM_KEYUP, vk, lp);
  // A Space that went down elsewhere, or whose press was cancelled since, does not click.
  if (!space_pressed_) return 0;
  space_pressed_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  set_pushed(false);
  clicked();
  return 0;
}

LRESULT ButtonControl::on_set_focus() {
  focused_ = true;
  repaint();
  if (style() & BS_NOTIFY) notify(BN_SETFOCUS);
  return 0;
}

LRESULT ButtonControl::on_kill_focus() {
  focused_ = false;
  // Losing the focus drops a press by mouse or Space without a click.
  cancel_press();
  InvalidateRect(hwnd_);
  if (style() & BS_NOTIFY) notify(BN_KILLFOCUS);
  return 0;
}

LRESULT ButtonControl::on_enable(WPARAM enabled) {
  if (!enabled) cancel_press();
  InvalidateRect(hwnd_);
  return 0;
}

// The state changes before the parent is told, so a BM_GETCHECK sent from its BN_CLICKED handler
// reads the new value. The kinds that are not automatic keep their check and leave it to the
// parent.
void ButtonControl::clicked() {
  switch (kind()) {
    case BS_AUTOCHECKBOX: set_check(check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED); break;
    // Unchecked, checked, indeterminate, and round again.
    case BS_AUTO3STATE: set_check((check_ + 1) % 3); break;
    case BS_AUTORADIOBUTTON: uncheck_group(), set_check(BST_CHECKED); break;
    default: break;
  }
  notify(BN_CLICKED);
}

// Unchecks the other automatic radio buttons of the group, which runs from the nearest sibling at
// or before this one with WS_GROUP up to, but not including, the next one with it. With children A
// (group), B, C, D (group) and a click on C, first stops at A and last at D, so A and B are asked.
void ButtonControl::uncheck_group() {
  HWND parent = GetParent(hwnd_);
  WindowRecord* self = FindWindowRecord(hwnd_);
  if (!parent || !self || self->top_level()) return;
  std::vector<HWND> kids = GetChildren(parent);
  auto me = std::find(kids.begin(), kids.end(), hwnd_);
  if (me == kids.end()) return;
  auto has_group = [](HWND h) { return (GetWindowLongPtr(h, GWL_STYLE) & WS_GROUP) != 0; };
  auto first = me;
  while (first != kids.begin() && !has_group(*first)) --first;
  auto last = me + 1;
  while (last != kids.end() && !has_group(*last)) ++last;
  for (auto it = first; it != last; ++it) {
    if (*it == hwnd_) continue;
    // Both tests are needed: the low style bits mean other things in other classes, and the dialog
    // code alone would also match BS_RADIOBUTTON, whose check belongs to the application.
    bool auto_radio = (SendMessage(*it, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) &&
                      (GetWindowLongPtr(*it, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
    if (auto_radio) SendMessage(*it, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// Returns false when the button no longer exists, after which no member may be touched. The
// callers here make it their last step and so need not look at the result.
bool ButtonControl::notify(UINT code) {
  HWND self = hwnd_;
  NotifyParent(self, code);
  // The parent may have destroyed the button while it was told (a click that ends a dialog).
  return GetWindowExtra<ButtonControl>(self) == this;
}

namespace {

LRESULT ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    SetWindowExtra(hwnd, std::make_unique<ButtonControl>(hwnd));
    // The old user button is made a push button, as the platform makes it.
    auto style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
    if ((style & BS_TYPEMASK) == BS_USERBUTTON)
      SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<std::intptr_t>((style & ~BS_TYPEMASK) | BS_PUSHBUTTON));
  }
  ButtonControl* b = GetWindowExtra<ButtonControl>(hwnd);
  // Messages that arrive before WM_NCCREATE or after the control has been detached have no object
  // to go to.
  if (!b) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_GETDLGCODE: return b->dialog_code();
    case WM_LBUTTONDOWN: return b->on_button_down(lp);
    case WM_LBUTTONDBLCLK: return b->on_double_click(lp);
    case WM_MOUSEMOVE: return b->on_mouse_move(lp);
    case WM_LBUTTONUP: return b->on_button_up(lp);
    case WM_CAPTURECHANGED: return b->on_capture_changed();
    case WM_KEYDOWN: return b->on_key_down(wp, lp);
    case WM_KEYUP: return b->on_key_up(wp, lp);
    case WM_SETFOCUS: return b->on_set_focus();
    case WM_KILLFOCUS: return b->on_kill_focus();
    case WM_ENABLE: return b->on_enable(wp);
    case BM_GETCHECK: return b->get_check();
    case BM_SETCHECK: return b->set_check(wp);
    case BM_GETSTATE: return b->get_state();
    case BM_SETSTATE: return b->set_state(wp);
    case BM_SETSTYLE: return b->set_style(wp, lp);
    case BM_CLICK: return b->click();
    case BM_SETIMAGE: return b->set_image(wp, lp);
    case BM_GETIMAGE: return b->get_image(wp);
    // WM_PAINT takes this way too: the default processing draws the button with the painter listed
    // for its class. WM_NCCREATE also ends here once the control is attached.
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

void RegisterButtonClass() { RegisterClass(kButtonClass, ButtonWindowProc); }

}  // namespace tvx
