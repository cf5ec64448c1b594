#include "platform/present/x11/x11_input.h"

#include <string>

#include "platform/present/x11/x11_keys.h"
#include "platform/present/x11/x11_window.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/input.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace tvx::x11 {
namespace {

constexpr unsigned kModifierMasks[] = {ShiftMask, ControlMask, Mod1Mask};
constexpr UINT kModifierKeys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
constexpr int kWheelDelta = 120;  // WHEEL_DELTA: one notch

int modifier_of(KeySym k) {
  switch (k) {
    case XK_Shift_L: case XK_Shift_R: return 0;
    case XK_Control_L: case XK_Control_R: return 1;
    case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R: return 2;
    default: return -1;
  }
}

bool is_keypad(KeySym k) { return k >= XK_KP_Space && k <= XK_KP_Equal; }

bool focus_is_text_control() {
  HWND f = GetFocus();
  return f && GetClassName(f) == kEditClass;
}

// Takes the first character off UTF-8 text.
std::string take_first_char(std::string& text) {
  std::size_t end = 0;
  chars::decode_char(text, end, chars::CodePage::Utf8);
  std::string first = text.substr(0, end);
  text.erase(0, end);
  return first;
}

}  // namespace

X11Input::~X11Input() {
  if (method_ && !connection_.lost()) XCloseIM(static_cast<XIM>(method_));
}

bool X11Input::filter(XEvent& event) { return method_ && XFilterEvent(&event, 0) == True; }

void X11Input::forget(X11Window& window) {
  if (window.input_context() && window.input_context() == focused_context_) focused_context_ = nullptr;
}

bool X11Input::sync_modifiers(unsigned state, int except) {
  bool posted = false;
  for (int m = 0; m < modifier_count; ++m) {
    const bool down = (state & kModifierMasks[m]) != 0;
    if (m == except || modifiers_[m] == down) continue;
    modifiers_[m] = down;
    posted = input::key(kModifierKeys[m], down) || posted;
  }
  return posted;
}

void* X11Input::context_for(X11Window& window) {
  void* wanted = nullptr;
  if (focus_is_text_control()) {
    if (!method_tried_) {
      method_tried_ = true;
      XSetLocaleModifiers("");
      method_ = XOpenIM(connection_.display(), nullptr, nullptr, nullptr);
    }
    if (method_ && !window.input_context()) {
      XIC ic = XCreateIC(static_cast<XIM>(method_), XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                         window.id(), XNFocusWindow, window.id(), nullptr);
      window.set_input_context(ic);
    }
    wanted = window.input_context();
  }
  // Only the context of a text control composes; elsewhere keys go by their keysyms.
  if (wanted != focused_context_) {
    if (focused_context_) XUnsetICFocus(static_cast<XIC>(focused_context_));
    if (wanted) XSetICFocus(static_cast<XIC>(wanted));
    focused_context_ = wanted;
  }
  return wanted;
}

bool X11Input::key(XEvent& event, X11Window& window) {
  XKeyEvent& k = event.xkey;
  const bool down = event.type == KeyPress;
  const KeySym unshifted = XLookupKeysym(&k, 0);
  KeySym typed = NoSymbol;
  std::string text;
  char buffer[64];
  if (down) {
    if (void* xic = context_for(window)) {
      Status status = 0;
      int n = Xutf8LookupString(static_cast<XIC>(xic), &k, buffer, sizeof buffer, &typed, &status);
      if (status == XBufferOverflow) {
        text.resize(static_cast<std::size_t>(n));
        n = Xutf8LookupString(static_cast<XIC>(xic), &k, text.data(), n, &typed, &status);
        text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
      } else if (status == XLookupChars || status == XLookupBoth) {
        text.assign(buffer, static_cast<std::size_t>(n));
      }
    } else {
      const int n = XLookupString(&k, buffer, sizeof buffer, &typed, nullptr);
      // ASCII as the server gives it (control characters with Ctrl included), the rest by keysym.
      if (n == 1 && static_cast<unsigned char>(buffer[0]) < 0x80) text.assign(buffer, 1);
      else text = TextForKeysym(typed);
    }
    if (typed == XK_Delete || typed == XK_KP_Delete) text.clear();
  } else {
    XLookupString(&k, buffer, sizeof buffer, &typed, nullptr);
  }

  const int self = modifier_of(unshifted);
  const bool synced = sync_modifiers(k.state, self);
  // The keypad's keys are named by what Num Lock makes of them; the others by their position.
  UINT vk = VirtualKeyForKeysym(is_keypad(typed) ? typed : unshifted);
  if (self >= 0) {
    modifiers_[self] = down;
    return input::key(vk, down) || synced;
  }
  const std::size_t code = k.keycode & 0xFF;
  if (!down) {
    // The release of the key that went down (a key that typed nothing and has no virtual key
    // went down as nothing).
    vk = down_as_[code] ? down_as_[code] : vk;
    down_as_[code] = 0;
    return (vk != 0 && input::key(vk, false)) || synced;
  }
  bool posted = synced;
  // Text an input method commits comes with no key of its own (key code 0), one character or
  // more: each is typed as a whole press and release.
  if (k.keycode == 0) {
    while (!text.empty()) {
      const DWORD c = CharacterForText(take_first_char(text));
      posted = (input::key(VK_PROCESSKEY, true, c) && input::key(VK_PROCESSKEY, false)) || posted;
    }
    return posted;
  }
  const DWORD character = CharacterForText(take_first_char(text));
  if (vk == 0 && character == 0) return posted;
  // A character without a key of its own comes as an input method delivers it.
  if (vk == 0) vk = VK_PROCESSKEY;
  down_as_[code] = vk;
  return input::key(vk, true, character) || posted;
}

POINT X11Input::screen_point(X11Window& window, int x, int y) const {
  // The window system's own idea of where the window is: a click lands where its controls are.
  const RECT r = X11Window::screen_rect(window.hwnd());
  return POINT{r.left + x, r.top + y};
}

bool X11Input::button(XEvent& event, X11Window& window) {
  XButtonEvent& b = event.xbutton;
  const bool down = event.type == ButtonPress;
  const POINT at = screen_point(window, b.x, b.y);
  const bool synced = sync_modifiers(b.state);
  input::Button which;
  switch (b.button) {
    case Button1: which = input::Button::left; break;
    case Button3: which = input::Button::right; break;
    case Button2: which = input::Button::middle; break;
    case Button4: case Button5:
      // The wheel: a press per notch, the release says nothing more.
      return (down && input::mouse_wheel(at, b.button == Button4 ? kWheelDelta : -kWheelDelta) != nullptr) || synced;
    default:
      return synced;
  }
  const bool second = down && clicks_.press(static_cast<int>(b.button), static_cast<std::uint32_t>(b.time), at);
  return input::mouse_button(at, which, down, second) != nullptr || synced;
}

bool X11Input::motion(XEvent& event, X11Window& window) {
  Display* d = connection_.display();
  XEvent next;
  while (XEventsQueued(d, QueuedAlready) > 0) {
    XPeekEvent(d, &next);
    if (next.type != MotionNotify || next.xmotion.window != event.xmotion.window) break;
    XNextEvent(d, &event);
  }
  const bool synced = sync_modifiers(event.xmotion.state);
  return input::mouse_move(screen_point(window, event.xmotion.x, event.xmotion.y)) != nullptr || synced;
}

}  // namespace tvx::x11
