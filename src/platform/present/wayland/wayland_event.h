// What the compositor told, kept in the order it came until the window system can take it: the
// handlers of the protocol only record; the presenter delivers one piece of input at a time, so
// that a key goes to the focus that the keys before it left (a Tab that moves the focus before the
// Enter that follows it).
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace tvx::wayland {

struct WaylandEvent {
  enum class Kind {
    keymap,        // text: the keymap in XKB's text form
    modifiers,     // depressed, latched, locked, group
    key,           // code (evdev), down, time
    repeat,        // code: the held key types again
    keyboard_in,   // hwnd got the keyboard
    keyboard_out,  // hwnd lost it
    pointer_in,    // hwnd, x, y
    pointer_out,
    motion,        // hwnd, x, y
    button,        // hwnd, code (evdev button), down, time, x, y
    wheel,         // hwnd, delta (WHEEL_DELTA units, up positive), x, y
    close,         // the compositor's close request for hwnd
    popup_done,    // the compositor took hwnd's popup down (a press outside it)
  };
  Kind kind;
  HWND hwnd = nullptr;
  std::uint32_t code = 0;
  bool down = false;
  std::uint32_t time = 0;
  double x = 0, y = 0;  // surface coordinates
  int delta = 0;
  std::uint32_t mods[4] = {};
  std::string text;
};

}  // namespace tvx::wayland
