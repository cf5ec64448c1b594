// Keys through a compositor's keymap: layouts, dead keys and compose sequences of the locale's
// compose table, as a German keyboard types them.
#include "platform/present/wayland/xkb_keyboard.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include "common/code_page.h"
#include "platform/user/messages.h"

namespace tvx::wayland {
namespace {

// What a key types in the code page, as the window system gets it.
DWORD in_code_page(const char* utf8) {
  const std::string bytes = chars::encode_char([&] {
    std::size_t at = 0;
    return chars::decode_char(utf8, at, chars::CodePage::Utf8);
  }(), chars::code_page());
  DWORD packed = 0;
  for (std::size_t i = 0; i < bytes.size() && i < 4; ++i) packed |= static_cast<DWORD>(static_cast<unsigned char>(bytes[i])) << (8 * i);
  return packed;
}

class GermanKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string text = XkbKeyboard::keymap_text("de");
    if (text.empty()) GTEST_SKIP() << "no XKB data (xkb-data) for the German layout";
    ASSERT_TRUE(keys_.set_keymap(text));
  }
  XkbKeyboard keys_{"en_US.UTF-8"};
};

TEST_F(GermanKeyboard, KeysAreNamedByPositionAndTypeTheLayoutsCharacters) {
  struct Case {
    std::uint32_t code;
    UINT vk;
    const char* typed;
  };
  const Case cases[] = {
      {KEY_Y, 'Z', "z"},               // the German layout swaps Y and Z
      {KEY_LEFTBRACE, VK_PROCESSKEY, "\xC3\xBC"},  // ü: a character without a virtual key of its own
      {KEY_ENTER, VK_RETURN, "\r"},
      {KEY_1, '1', "1"},
  };
  for (const Case& c : cases) {
    const XkbKeyboard::Press p = keys_.press(c.code);
    EXPECT_EQ(p.vk, c.vk) << c.code;
    EXPECT_EQ(p.character, in_code_page(c.typed)) << c.code;
    EXPECT_FALSE(p.swallowed);
  }
}

TEST_F(GermanKeyboard, ADeadAccentWaitsForTheLetterItGoesOn) {
  // The key right of ß is the dead acute on a German keyboard.
  const XkbKeyboard::Press dead = keys_.press(KEY_EQUAL);
  EXPECT_TRUE(dead.swallowed);
  EXPECT_EQ(dead.character, 0u);
  const XkbKeyboard::Press e = keys_.press(KEY_E);
  EXPECT_FALSE(e.swallowed);
  EXPECT_EQ(e.vk, static_cast<UINT>('E'));
  EXPECT_EQ(e.character, in_code_page("\xC3\xA9"));  // é
  // The sequence is over: the next e is a plain one.
  EXPECT_EQ(keys_.press(KEY_E).character, in_code_page("e"));
}

TEST_F(GermanKeyboard, ShiftIsTakenFromTheCompositorsModifiers) {
  const XkbKeyboard::Press shift = keys_.press(KEY_LEFTSHIFT);
  EXPECT_EQ(shift.modifier, 0);
  EXPECT_EQ(shift.vk, static_cast<UINT>(VK_SHIFT));
  keys_.set_modifiers(1, 0, 0, 0);  // Shift depressed (the first modifier of every keymap)
  EXPECT_TRUE(keys_.modifier_active(0));
  EXPECT_EQ(keys_.press(KEY_LEFTBRACE).character, in_code_page("\xC3\x9C"));  // Ü
  keys_.set_modifiers(0, 0, 0, 0);
  EXPECT_FALSE(keys_.modifier_active(0));
}

TEST(XkbKeyboard, AKeymapThatDoesNotCompileIsRefusedAndNothingIsTyped) {
  XkbKeyboard keys("C");
  EXPECT_FALSE(keys.set_keymap("xkb_keymap { this is not one"));
  EXPECT_FALSE(keys.has_keymap());
  EXPECT_EQ(keys.press(KEY_A).vk, 0u);
}

}  // namespace
}  // namespace tvx::wayland
