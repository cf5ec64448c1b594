// Keyboard and mouse input turned into queued messages for the windows they reach.
#include "platform/user/input.h"

#include <cctype>

#include "platform/user/window_record.h"

namespace tvx::input {
namespace {

// Handles are checked with IsWindow because the focus or active window may have been destroyed; a
// dead focus falls back to the active window.
HWND keyboard_target() {
  HWND f = GetFocus();
  if (f && IsWindow(f)) return f;
  HWND a = GetActiveWindow();
  return (a && IsWindow(a)) ? a : nullptr;
}

// The WORD casts keep the low 16 bits, so negative coordinates survive: x = -5 travels as 0xFFFB
// and reads back as -5 through a cast to short. They occur when a capturing window gets events
// from its left or above.
LPARAM mouse_lparam(POINT client) {
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(client.x), static_cast<WORD>(client.y)));
}

// A negative GetKeyState means the key is down. Button bits are not included; mouse_button adds
// the one being pressed.
WPARAM mouse_keys() {
  WPARAM k = 0;
  if (GetKeyState(VK_SHIFT) < 0) k |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) k |= MK_CONTROL;
  return k;
}

// The window a mouse event at a screen point goes to, or nullptr.
HWND mouse_target(POINT screen) {
  // The capture wins before the enabled checks, so a disabled window that holds it still gets the
  // event.
  if (HWND cap = GetCapture(); cap && IsWindow(cap)) return cap;
  HWND hit = WindowFromPoint(screen);
  if (!hit) return nullptr;
  // While a modal loop has disabled a window, clicks on it go nowhere.
  if (!IsWindowEnabled(GetAncestorTop(hit))) return nullptr;
  // An event on a disabled control is dropped, not passed to its parent.
  return IsWindowEnabled(hit) ? hit : nullptr;
}

HWND post_mouse(POINT screen, UINT msg, WPARAM wp) {
  HWND target = mouse_target(screen);
  if (!target) return nullptr;
  POINT client = screen;
  ScreenToClient(target, &client);
  MSG m;
  // lParam is relative to the target's client area, while pt keeps the screen position.
  m.hwnd = target, m.message = msg, m.wParam = wp, m.lParam = mouse_lparam(client), m.pt = screen;
  PostInputMessage(m);
  return target;
}

}  // namespace

bool key(UINT vk, bool down, DWORD character) {
  HWND target = keyboard_target();
  if (!target) return false;
  MSG m;
  m.hwnd = target;
  m.message = down ? WM_KEYDOWN : WM_KEYUP;
  m.wParam = vk;
  // The low word is the repeat count, 1. A release also sets bits 30 and 31: the key was down
  // before and is now going up.
  m.lParam = down ? 1 : static_cast<LPARAM>(0xC0000001);
  // The character travels with the press only, so one keystroke types it once.
  m.lPrivate = down ? character : 0;
  return PostKeyboardInput(m);
}

bool press_key(UINT vk, DWORD character, bool shift) {
  if (shift && !key(VK_SHIFT, true)) return false;
  // The release is posted only if the press was. Shift is released below in either case, so a
  // failure here does not leave it held.
  bool ok = key(vk, true, character) && key(vk, false);
  if (shift) key(VK_SHIFT, false);
  return ok;
}

// Letters and digits use their upper-case ASCII code as the key: 'A' gives 0x41 with Shift, 'a'
// gives 0x41 without, and '!' gives 0. shift may be null.
UINT key_for_character(unsigned char c, bool* shift) {
  bool s = false;
  UINT vk = 0;
  if (std::isupper(c)) vk = c, s = true;
  else if (std::islower(c)) vk = static_cast<UINT>(std::toupper(c));
  else if (std::isdigit(c) || c == ' ') vk = c;
  else if (c == '\r' || c == '\n') vk = VK_RETURN;
  else if (c == '\t') vk = VK_TAB;
  else if (c == '\b') vk = VK_BACK;
  if (shift) *shift = s;
  return vk;
}

bool type_character(DWORD character) {
  bool shift = false;
  // The range is tested before the cast, which would otherwise cut 0x141 down to 0x41 and press
  // the key for 'A'.
  UINT vk = character < 0x80 ? key_for_character(static_cast<unsigned char>(character), &shift) : 0;
  // Characters without a key of their own arrive as an input method delivers them.
  if (vk == 0) vk = 0xE5;  // VK_PROCESSKEY
  return press_key(vk, character, shift);
}

HWND mouse_button(POINT screen, Button button, bool down, bool double_click) {
  UINT msg;
  if (button == Button::left) msg = down ? (double_click ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
  else if (button == Button::right) msg = down ? (double_click ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
  else msg = down ? (double_click ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
  WPARAM keys = mouse_keys();
  // The pressed button's own bit is set on the press and absent from the release.
  if (down) keys |= button == Button::left ? MK_LBUTTON : button == Button::right ? MK_RBUTTON : MK_MBUTTON;
  return post_mouse(screen, msg, keys);
}

HWND mouse_move(POINT screen) { return post_mouse(screen, WM_MOUSEMOVE, mouse_keys()); }

HWND mouse_wheel(POINT screen, int delta) {
  // Unlike the other mouse events, the wheel goes to the focused window wherever the pointer is;
  // the window under the point is used only when nothing has the focus.
  HWND target = GetFocus() ? GetFocus() : mouse_target(screen);
  if (!target) return nullptr;
  MSG m;
  m.hwnd = target, m.message = WM_MOUSEWHEEL;
  // The delta sits in the high word as a signed 16-bit value: -120 becomes 0xFF88.
  m.wParam = MAKELONG(static_cast<WORD>(mouse_keys()), static_cast<WORD>(static_cast<short>(delta)));
  // Wheel messages carry screen coordinates in lParam, so there is no ScreenToClient here.
  m.lParam = static_cast<LPARAM>(MAKELONG(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
  m.pt = screen;
  PostInputMessage(m);
  return target;
}

HWND click(POINT screen, Button button) {
  HWND got = mouse_button(screen, button, true);
  // No release is sent when the press found no window.
  if (got) mouse_button(screen, button, false);
  return got;
}

HWND double_click(POINT screen) {
  HWND got = mouse_button(screen, Button::left, true);
  if (!got) return nullptr;
  mouse_button(screen, Button::left, false);
  // The second press is WM_LBUTTONDBLCLK in place of another WM_LBUTTONDOWN, so the window gets
  // down, up, double click, up.
  mouse_button(screen, Button::left, true, true);
  mouse_button(screen, Button::left, false);
  return got;
}

POINT center_of(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  // Halves round down: left 10 and width 25 give x = 22.
  return POINT{r.left + r.width() / 2, r.top + r.height() / 2};
}

}  // namespace tvx::input
