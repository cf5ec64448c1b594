// The keyboard as the compositor's keymap describes it (xkbcommon): the keymap and its state, the
// compose table of the user's locale for dead keys and compose sequences, and what each key event
// means to the window system: its virtual key (named by the key's first level, as Windows names
// keys by position), the character it types in the code page, or that it only began a sequence.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct xkb_compose_table;
struct xkb_compose_state;

namespace tvx::wayland {

class XkbKeyboard {
 public:
  // locale: whose compose table applies (nullptr: LC_ALL, LC_CTYPE, LANG, else "C").
  explicit XkbKeyboard(const char* locale = nullptr);
  ~XkbKeyboard();
  XkbKeyboard(const XkbKeyboard&) = delete;
  XkbKeyboard& operator=(const XkbKeyboard&) = delete;

  // A keymap in XKB's text form, as wl_keyboard.keymap sends it; false when it does not compile.
  bool set_keymap(const std::string& text);
  bool has_keymap() const { return state_ != nullptr; }
  void set_modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
  // Whether Shift (0), Control (1) or Alt (2) is in effect.
  bool modifier_active(int which) const;

  struct Press {
    UINT vk = 0;            // 0: the key has none (and types nothing either)
    DWORD character = 0;    // the code-page bytes it types, first byte lowest
    int modifier = -1;      // Shift, Control or Alt when the key is one of them
    bool swallowed = false; // a dead key or the middle of a compose sequence: nothing is typed yet
  };
  // A press of the key (evdev code) in the current state; compose: false for a repeat, which
  // never enters a sequence.
  Press press(std::uint32_t code, bool compose = true);
  // The key's modifier (Shift, Control, Alt) or -1, for a release.
  int modifier_of_key(std::uint32_t code) const;
  bool repeats(std::uint32_t code) const;

  // The keymap of an XKB layout by its names ("de", "us"), in the text form a compositor sends
  // (for tests and for a compositor that sends none).
  static std::string keymap_text(const char* layout, const char* variant = "");

 private:
  std::uint32_t unshifted(std::uint32_t keycode) const;

  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  xkb_compose_table* compose_table_ = nullptr;
  xkb_compose_state* compose_ = nullptr;
};

}  // namespace tvx::wayland
