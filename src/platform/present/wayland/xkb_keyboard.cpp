/*
 * Turns evdev key codes into virtual keys and typed characters through libxkbcommon. set_keymap
 * must succeed before a press means anything, and set_modifiers then keeps the state in step,
 * since press reads that state and never changes it. A press is looked up twice: by its unshifted
 * symbol, which settles modifiers and most virtual keys, and by the symbol the state gives, which
 * runs through the compose state and yields the text. The compose state lasts from one press to
 * the next, so presses must arrive in typing order.
 */
#include "platform/present/wayland/xkb_keyboard.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdlib>

#include "common/code_page.h"
#include "platform/present/x11/x11_keys.h"
#include "platform/user/messages.h"

namespace tvx::wayland {
namespace {

// Indexed by the numbers modifier_of_sym returns, so the two must keep the same order.
constexpr const char* kModifierNames[] = {XKB_MOD_NAME_SHIFT, XKB_MOD_NAME_CTRL, XKB_MOD_NAME_ALT};

int modifier_of_sym(xkb_keysym_t k) {
  switch (k) {
    case XKB_KEY_Shift_L: case XKB_KEY_Shift_R: return 0;
    case XKB_KEY_Control_L: case XKB_KEY_Control_R: return 1;
    case XKB_KEY_Alt_L: case XKB_KEY_Alt_R: case XKB_KEY_Meta_L: case XKB_KEY_Meta_R: return 2;
    default: return -1;
  }
}

// Relies on the keypad's keysyms forming one unbroken range.
bool is_keypad(xkb_keysym_t k) { return k >= XKB_KEY_KP_Space && k <= XKB_KEY_KP_Equal; }

// The locale whose compose table applies, as the C library would choose it.
const char* compose_locale() {
  // A variable set to an empty string counts as unset, and the next one is tried.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* v = std::getenv(name); v && *v) return v;
  return "C";
}

}  // namespace

// Without a compose table compose_ stays null and keys simply type their own text.
XkbKeyboard::XkbKeyboard(const char* locale) {
  context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (!context_) return;
  compose_table_ = xkb_compose_table_new_from_locale(context_, locale ? locale : compose_locale(),
                                                     XKB_COMPOSE_COMPILE_NO_FLAGS);
  if (compose_table_) compose_ = xkb_compose_state_new(compose_table_, XKB_COMPOSE_STATE_NO_FLAGS);
}

XkbKeyboard::~XkbKeyboard() {
  if (compose_) xkb_compose_state_unref(compose_);
  if (compose_table_) xkb_compose_table_unref(compose_table_);
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  if (context_) xkb_context_unref(context_);
}

std::string XkbKeyboard::keymap_text(const char* layout, const char* variant) {
  std::string text;
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (!context) return text;
  const xkb_rule_names names{"evdev", "pc105", layout, variant, ""};
  if (xkb_keymap* map = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS)) {
    if (char* s = xkb_keymap_get_as_string(map, XKB_KEYMAP_FORMAT_TEXT_V1)) {
      text = s;
      std::free(s);
    }
    xkb_keymap_unref(map);
  }
  xkb_context_unref(context);
  return text;
}

bool XkbKeyboard::set_keymap(const std::string& text) {
  if (!context_) return false;
  // The new keymap is compiled before the old one is released, so text that does not compile
  // leaves the current keymap and state working.
  xkb_keymap* map =
      xkb_keymap_new_from_string(context_, text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!map) return false;
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  keymap_ = map;
  // The fresh state has no modifier down or locked until set_modifiers is called again.
  state_ = xkb_state_new(map);
  if (compose_) xkb_compose_state_reset(compose_);
  return state_ != nullptr;
}

void XkbKeyboard::set_modifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                                std::uint32_t group) {
  if (state_) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

bool XkbKeyboard::modifier_active(int which) const {
  // The call returns -1 for a modifier the keymap does not know, hence the comparison with 0.
  // which must be 0 to 2, as it is not checked.
  return state_ && xkb_state_mod_name_is_active(state_, kModifierNames[which], XKB_STATE_MODS_EFFECTIVE) > 0;
}

// The first symbol at level 0 of the key's current layout, so Shift+A still gives a. Callers must
// have checked state_, as neither pointer is tested here.
std::uint32_t XkbKeyboard::unshifted(std::uint32_t keycode) const {
  const xkb_keysym_t* syms = nullptr;
  const xkb_layout_index_t layout = xkb_state_key_get_layout(state_, keycode);
  return xkb_keymap_key_get_syms_by_level(keymap_, keycode, layout == XKB_LAYOUT_INVALID ? 0 : layout, 0, &syms) > 0
             ? syms[0]
             : XKB_KEY_NoSymbol;
}

int XkbKeyboard::modifier_of_key(std::uint32_t code) const {
  // XKB keycodes are evdev codes plus 8: the A key, evdev 30, is keycode 38.
  return state_ ? modifier_of_sym(unshifted(code + 8)) : -1;
}

bool XkbKeyboard::repeats(std::uint32_t code) const {
  return keymap_ && xkb_keymap_key_repeats(keymap_, code + 8) && modifier_of_key(code) < 0;
}

XkbKeyboard::Press XkbKeyboard::press(std::uint32_t code, bool compose) {
  Press p;
  if (!state_) return p;
  const xkb_keycode_t keycode = code + 8;
  const xkb_keysym_t first = unshifted(keycode);
  p.modifier = modifier_of_sym(first);
  // Modifiers return before the compose state is fed, so Shift can be pressed between a dead key
  // and its letter.
  if (p.modifier >= 0) {
    p.vk = x11::VirtualKeyForKeysym(first);
    return p;
  }
  xkb_keysym_t typed = xkb_state_key_get_one_sym(state_, keycode);
  std::string text;
  if (compose_ && compose) {
    xkb_compose_state_feed(compose_, typed);
    switch (xkb_compose_state_get_status(compose_)) {
      case XKB_COMPOSE_COMPOSING: p.swallowed = true; return p;
      // The key that breaks a sequence is swallowed with it, and the reset lets the next key start
      // afresh.
      case XKB_COMPOSE_CANCELLED: xkb_compose_state_reset(compose_); p.swallowed = true; return p;
      case XKB_COMPOSE_COMPOSED: {
        char buffer[64];
        const int n = xkb_compose_state_get_utf8(compose_, buffer, sizeof buffer);
        // n is the full length even when the text was cut, so it is capped at the 63 bytes that
        // fit before the terminator.
        if (n > 0) text.assign(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
        typed = xkb_compose_state_get_one_sym(compose_);
        xkb_compose_state_reset(compose_);
        break;
      }
      case XKB_COMPOSE_NOTHING: break;
    }
  }
  if (text.empty()) {
    char buffer[64];
    const int n = xkb_state_key_get_utf8(state_, keycode, buffer, sizeof buffer);
    if (n > 0) text.assign(buffer, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buffer - 1));
  }
  // Windows types nothing for Delete.
  if (typed == XKB_KEY_Delete || typed == XKB_KEY_KP_Delete) text.clear();
  // The keypad's keys are named by what Num Lock makes of them; the others by their position.
  p.vk = x11::VirtualKeyForKeysym(is_keypad(typed) ? typed : first);
  p.character = x11::CharacterForText(text);
  // A character without a key of its own comes as an input method delivers it.
  if (p.vk == 0 && p.character != 0) p.vk = VK_PROCESSKEY;
  return p;
}

}  // namespace tvx::wayland
