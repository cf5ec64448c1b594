// The up-down control: range and position, and the steps the user asks for with arrows and keys.
#include "platform/user/controls/up_down.h"

#include <algorithm>

#include "platform/user/builtin_classes.h"
#include "platform/user/controls/control_args.h"

namespace tvx {
namespace {

// The window takes ownership of the state object, and later messages find it again through
// GetWindowExtra.
LRESULT create_up_down(HWND hwnd) {
  SetWindowExtra(hwnd, std::make_unique<UpDown>(hwnd));
  return TRUE;
}

}  // namespace

DWORD UpDown::style() const { return static_cast<DWORD>(GetWindowLongPtr(hwnd_, GWL_STYLE)); }

bool UpDown::horizontal() const { return (style() & UDS_HORZ) != 0; }

// std::clamp needs its low bound not above its high one, and the default range of 100 down to 0 is
// inverted, so the limits are sorted first.
int UpDown::clamp(int pos) const { return std::clamp(pos, std::min(min_, max_), std::max(min_, max_)); }

// ---- Range and position ----

LRESULT UpDown::set_range(LPARAM packed) {
  // The maximum is in the low word and the minimum in the high word.
  auto v = static_cast<std::uintptr_t>(packed);
  // Both words are signed, so a high word of 0xFFF6 becomes a minimum of -10.
  return set_range32(static_cast<WPARAM>(static_cast<std::intptr_t>(static_cast<short>(HIWORD(v)))),
                     static_cast<short>(LOWORD(v)));
}

// Only the low 16 bits of each limit fit: a maximum of 70000 reads back here as 4464.
LRESULT UpDown::get_range() const {
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(max_), static_cast<WORD>(min_)));
}

// The limits keep the order given, since a minimum above the maximum reverses the arrows. A
// position of 80 becomes 50 when the range changes to 0 to 50, and the parent is not told.
LRESULT UpDown::set_range32(WPARAM min, LPARAM max) {
  min_ = static_cast<int>(static_cast<std::intptr_t>(min));
  max_ = static_cast<int>(max);
  pos_ = clamp(pos_);
  InvalidateRect(hwnd_);
  return 0;
}

LRESULT UpDown::get_range32(WPARAM min_out, LPARAM max_out) const {
  if (min_out) *reinterpret_cast<int*>(min_out) = min_;
  if (max_out) *reinterpret_cast<int*>(max_out) = max_;
  return 0;
}

LRESULT UpDown::set_pos(LPARAM pos) {
  return set_pos32(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(pos))));
}

LRESULT UpDown::get_pos() const {
  // The high word is zero: without a buddy the position is never in error.
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(pos_), 0));
}

// Returns the position from before the call. It sends no scroll message, so a parent can call it
// from its scroll handler without setting off another one.
LRESULT UpDown::set_pos32(LPARAM pos) {
  int old = pos_;
  pos_ = clamp(static_cast<int>(pos));
  if (pos_ != old) InvalidateRect(hwnd_);
  return old;
}

LRESULT UpDown::get_pos32(LPARAM error_out) const {
  if (error_out) *reinterpret_cast<BOOL*>(error_out) = FALSE;
  return pos_;
}

LRESULT UpDown::set_buddy(WPARAM buddy) {
  HWND old = buddy_;
  buddy_ = reinterpret_cast<HWND>(buddy);
  return reinterpret_cast<LRESULT>(old);
}

// ---- Steps ----

bool UpDown::step(Part part) {
  // The parent's handlers may destroy the window and this object with it, so the handle is kept in
  // a local for the IsWindow checks.
  HWND self = hwnd_;
  NMUPDOWN nm;
  nm.hdr.code = UDN_DELTAPOS;
  nm.iPos = pos_;
  // The up arrow moves towards the maximum, which lies below the minimum in an inverted range.
  nm.iDelta = (part == Part::up) == (max_ >= min_) ? 1 : -1;
  // A nonzero answer refuses the step, yet the result still tells whether the window lives, so a
  // held arrow goes on asking.
  if (NotifyParentEx(self, &nm.hdr) != 0) return IsWindow(self);
  if (!IsWindow(self)) return false;
  // The parent may have changed iDelta, the range or the position, so the target is worked out
  // only after its answer. From 98 with a delta of 5 in a range of 0 to 100, the target 103
  // becomes 0 with UDS_WRAP and 100 without.
  int lo = std::min(min_, max_), hi = std::max(min_, max_);
  bool wrap = (style() & UDS_WRAP) != 0;
  int target = pos_ + nm.iDelta;
  if (target > hi) target = wrap ? lo : hi;
  else if (target < lo) target = wrap ? hi : lo;
  if (target == pos_) return true;
  // Stored before the message goes out, so that a handler asking for the position gets the new
  // one; the message itself carries only its low 16 bits.
  pos_ = target;
  InvalidateRect(self);
  if (HWND parent = GetParent(self)) {
    WPARAM wp = MAKELONG(SB_THUMBPOSITION, static_cast<WORD>(pos_));
    SendMessage(parent, horizontal() ? WM_HSCROLL : WM_VSCROLL, wp, reinterpret_cast<LPARAM>(self));
  }
  return IsWindow(self);
}

RECT UpDown::part_rect(Part part) const {
  RECT c{};
  GetClientRect(hwnd_, &c);
  if (part == Part::none) return RECT{};
  // The second half gets the odd pixel: at a width of 17, down covers 0 to 8 and up covers 8 to
  // 17.
  if (horizontal())
    return part == Part::up ? RECT{c.width() / 2, 0, c.right, c.bottom} : RECT{0, 0, c.width() / 2, c.bottom};
  return part == Part::up ? RECT{0, 0, c.right, c.height() / 2} : RECT{0, c.height() / 2, c.right, c.bottom};
}

UpDown::Part UpDown::part_at(POINT client) const {
  if (part_rect(Part::up).contains(client)) return Part::up;
  if (part_rect(Part::down).contains(client)) return Part::down;
  return Part::none;
}

// ReleaseCapture sends WM_CAPTURECHANGED, which leads back here through on_capture_changed.
// Clearing pressed_ first makes that inner call return at once.
void UpDown::end_press() {
  if (pressed_ == Part::none) return;
  pressed_ = Part::none;
  over_pressed_ = false;
  KillTimer(hwnd_, kRepeatTimer);
  if (GetCapture() == hwnd_) ReleaseCapture();
  InvalidateRect(hwnd_);
}

// ---- The window's own messages ----

LRESULT UpDown::on_get_dlg_code() const { return (style() & UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0; }

// VK_UP and VK_DOWN step in both orientations, VK_LEFT and VK_RIGHT only with UDS_HORZ. In a
// dialog the keys arrive because on_get_dlg_code claims the arrows.
LRESULT UpDown::on_key_down(WPARAM vk) {
  if (style() & UDS_ARROWKEYS) {
    bool horz = horizontal();
    Part part = Part::none;
    if (vk == VK_UP || (horz && vk == VK_RIGHT)) part = Part::up;
    else if (vk == VK_DOWN || (horz && vk == VK_LEFT)) part = Part::down;
    if (part != Part::none) {
      step(part);
      return 0;
    }
  }
  return DefWindowProc(hwnd_, WM_KEYDOWN, vk, 0);
}

LRESULT UpDown::on_button_down(LPARAM point) {
  Part part = part_at(control_args::point(point));
  if (part == Part::none) return 0;
  HWND self = hwnd_;
  // The press is recorded before the step because the parent's handler may end it, for instance by
  // disabling the control; pressed_ is then none and no timer starts.
  pressed_ = part;
  over_pressed_ = true;
  SetCapture(self);
  InvalidateRect(self);
  // Holding the arrow repeats the step, first after a pause.
  if (step(part) && pressed_ != Part::none) SetTimer(self, kRepeatTimer, kFirstRepeatMs);
  return 0;
}

LRESULT UpDown::on_mouse_move(LPARAM point) {
  if (pressed_ == Part::none) return 0;
  // With the capture held, moves outside the window arrive too, and part_at gives none for them.
  // Leaving the arrow pauses the steps without ending the press.
  bool over = part_at(control_args::point(point)) == pressed_;
  if (over != over_pressed_) {
    over_pressed_ = over;
    InvalidateRect(hwnd_);
  }
  return 0;
}

LRESULT UpDown::on_button_up() {
  if (pressed_ == Part::none) return 0;
  HWND self = hwnd_;
  end_press();
  if (HWND parent = GetParent(self)) {
    WPARAM wp = MAKELONG(SB_ENDSCROLL, static_cast<WORD>(pos_));
    SendMessage(parent, horizontal() ? WM_HSCROLL : WM_VSCROLL, wp, reinterpret_cast<LPARAM>(self));
  }
  return 0;
}

LRESULT UpDown::on_timer(WPARAM id) {
  if (id != kRepeatTimer || pressed_ == Part::none) return 0;
  HWND self = hwnd_;
  if (over_pressed_ && !step(pressed_)) return 0;
  // Setting the same timer again replaces the first pause of 400 ms with 100 ms. This happens even
  // while the mouse is off the arrow, so that steps resume when it returns.
  if (IsWindow(self) && pressed_ != Part::none) SetTimer(self, kRepeatTimer, kRepeatMs);
  return 0;
}

LRESULT UpDown::on_capture_changed() {
  end_press();
  return 0;
}

LRESULT UpDown::on_set_focus() {
  has_focus_ = true;
  InvalidateRect(hwnd_);
  return 0;
}

LRESULT UpDown::on_kill_focus() {
  has_focus_ = false;
  InvalidateRect(hwnd_);
  return 0;
}

LRESULT UpDown::on_enable(WPARAM enabled) {
  // Ending the press also kills the timer, which would otherwise go on stepping a disabled
  // control.
  if (!enabled) end_press();
  InvalidateRect(hwnd_);
  return 0;
}

// ---- The window procedure ----

LRESULT UpDownProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) return create_up_down(hwnd);
  UpDown* ud = GetWindowExtra<UpDown>(hwnd);
  if (!ud) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case UDM_SETRANGE: return ud->set_range(lp);
    case UDM_GETRANGE: return ud->get_range();
    case UDM_SETRANGE32: return ud->set_range32(wp, lp);
    case UDM_GETRANGE32: return ud->get_range32(wp, lp);
    case UDM_SETPOS: return ud->set_pos(lp);
    case UDM_GETPOS: return ud->get_pos();
    case UDM_SETPOS32: return ud->set_pos32(lp);
    case UDM_GETPOS32: return ud->get_pos32(lp);
    case UDM_SETBUDDY: return ud->set_buddy(wp);
    case UDM_GETBUDDY: return ud->get_buddy();
    case WM_GETDLGCODE: return ud->on_get_dlg_code();
    case WM_KEYDOWN: return ud->on_key_down(wp);
    case WM_LBUTTONDOWN: return ud->on_button_down(lp);
    // The second of two quick clicks arrives as a double click and must step like the first.
    case WM_LBUTTONDBLCLK: return ud->on_button_down(lp);
    case WM_MOUSEMOVE: return ud->on_mouse_move(lp);
    case WM_LBUTTONUP: return ud->on_button_up();
    case WM_TIMER: return ud->on_timer(wp);
    case WM_CAPTURECHANGED: return ud->on_capture_changed();
    case WM_SETFOCUS: return ud->on_set_focus();
    case WM_KILLFOCUS: return ud->on_kill_focus();
    case WM_ENABLE: return ud->on_enable(wp);
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

void RegisterUpDownClass() { RegisterClass(kUpDownClass, UpDownProc); }

}  // namespace tvx
