// The X11 presenter's rules that need no display: what keysyms become (virtual keys, typed
// characters in the code page), which presses make double clicks, when the caret blinks.
#include <gtest/gtest.h>

#include "platform/present/x11/caret_blinker.h"
#include "platform/present/x11/double_click_detector.h"
#include "platform/present/x11/x11_keys.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"

// Last: keysym names are macros.
#include <X11/keysym.h>

namespace tvx::x11 {
namespace {

using chars::CodePage;

// Letters give the same upper-case code in either case, and function keys count on from VK_F1, so
// XK_F12 is eleven further. The keypad depends on NumLock: XK_KP_7 is the digit and becomes
// VK_NUMPAD0 + 7, while XK_KP_Home comes from the same key and becomes VK_HOME. Shift+Tab arrives
// from X as XK_ISO_Left_Tab and must still be VK_TAB.
TEST(X11Keys, KeysymsBecomeTheVirtualKeysOfTheirKeys) {
  const struct {
    KeySym keysym;
    UINT vk;
  } cases[] = {
      {XK_a, 'A'},           {XK_A, 'A'},           {XK_z, 'Z'},          {XK_5, '5'},
      {XK_space, VK_SPACE},  {XK_Return, VK_RETURN}, {XK_KP_Enter, VK_RETURN}, {XK_Escape, VK_ESCAPE},
      {XK_Tab, VK_TAB},      {XK_ISO_Left_Tab, VK_TAB}, {XK_BackSpace, VK_BACK}, {XK_Delete, VK_DELETE},
      {XK_Left, VK_LEFT},    {XK_Prior, VK_PRIOR},  {XK_Home, VK_HOME},   {XK_F1, VK_F1},
      {XK_F12, VK_F1 + 11},  {XK_F24, VK_F24},      {XK_KP_7, VK_NUMPAD0 + 7}, {XK_KP_Home, VK_HOME},
      {XK_KP_Add, VK_ADD},   {XK_Shift_R, VK_SHIFT}, {XK_Control_L, VK_CONTROL}, {XK_Alt_L, VK_MENU},
      {XK_comma, VK_OEM_COMMA}, {XK_minus, VK_OEM_MINUS}, {XK_apostrophe, VK_OEM_7},
      // Keys of other layouts' letters have no virtual key of their own.
      {XK_eacute, 0},        {XK_EuroSign, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyForKeysym(c.keysym), c.vk) << std::hex << c.keysym;
}

// Left and right keys both count. Caps Lock and Super do not, so a press of either is treated here
// like that of an ordinary key.
TEST(X11Keys, ModifiersAreShiftControlAndAlt) {
  for (KeySym k : {XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Control_R, XK_Alt_L, XK_Alt_R, XK_Meta_L})
    EXPECT_TRUE(IsModifierKeysym(k)) << std::hex << k;
  for (KeySym k : {XK_Caps_Lock, XK_Super_L, XK_a, XK_Return}) EXPECT_FALSE(IsModifierKeysym(k)) << std::hex << k;
}

TEST(X11Keys, KeysymsTypeTheirCharacters) {
  const struct {
    KeySym keysym;
    const char* text;
  } cases[] = {
      {XK_a, "a"},
      {XK_A, "A"},
      {XK_eacute, "\xC3\xA9"},
      {XK_EuroSign, "\xE2\x82\xAC"},
      {0x10003A9, "\xCE\xA9"},  // a Unicode keysym: U+03A9
      {XK_Return, "\r"},
      {XK_KP_Enter, "\r"},
      {XK_Tab, "\t"},
      {XK_BackSpace, "\b"},
      {XK_Escape, "\x1B"},
      {XK_KP_5, "5"},
      {XK_KP_Add, "+"},
      // Keys that type nothing, Delete among them as on Windows.
      {XK_Delete, ""},
      {XK_KP_Delete, ""},
      {XK_Left, ""},
      {XK_Shift_L, ""},
      {XK_F1, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TextForKeysym(c.keysym), c.text) << std::hex << c.keysym;
}

// The bytes are packed from the lowest upwards: the euro's E2 82 AC becomes 0xE2 | 0x82 << 8 |
// 0xAC << 16 = 0xAC82E2. Four bytes, the longest UTF-8 character, just fill the DWORD. Further
// characters are dropped, empty text gives 0, and a character the page lacks gives a question
// mark.
TEST(X11Keys, TextBecomesTheCodePageBytesOfItsFirstCharacter) {
  const struct {
    const char* utf8;
    CodePage page;
    DWORD packed;
  } cases[] = {
      {"a", CodePage::Utf8, 'a'},
      {"a", CodePage::Windows1252, 'a'},
      {"\r", CodePage::Utf8, '\r'},
      {"\xC3\xA9", CodePage::Utf8, 0xA9C3},          // first byte lowest
      {"\xC3\xA9", CodePage::Windows1252, 0xE9},
      {"\xE2\x82\xAC", CodePage::Utf8, 0xAC82E2},
      {"\xE2\x82\xAC", CodePage::Windows1252, 0x80},  // the euro of Windows-1252
      {"\xF0\x9F\x98\x80", CodePage::Utf8, 0x80989FF0},
      {"\xCE\xA9", CodePage::Windows1252, '?'},       // not in the code page
      {"ab", CodePage::Utf8, 'a'},
      {"", CodePage::Utf8, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CharacterForText(c.utf8, c.page), c.packed) << c.utf8;
}

// The limits are inclusive: 500 after the first press still counts and 501 does not, and an offset
// of 2 in x or y still counts while 3 in x does not. A completed double click is used up, so four
// quick presses make two pairs and not three.
TEST(DoubleClicks, TheSecondPressNearAndSoonCompletesADoubleClick) {
  struct Press {
    int button;
    // Unsigned 32 bits, so a difference stays right across the wrap: 0x10 - 0xFFFFFF00 is 0x110,
    // or 272, well within the interval.
    std::uint32_t time;
    POINT at;
  };
  const struct {
    const char* name;
    std::vector<Press> presses;
    // The expected answer to each press, so it must be as long as presses.
    std::vector<bool> doubles;
  } cases[] = {
      {"same place, soon", {{1, 1000, {50, 50}}, {1, 1200, {50, 50}}}, {false, true}},
      {"at the interval", {{1, 1000, {50, 50}}, {1, 1500, {50, 50}}}, {false, true}},
      {"too late", {{1, 1000, {50, 50}}, {1, 1501, {50, 50}}}, {false, false}},
      {"inside the rectangle", {{1, 1000, {50, 50}}, {1, 1100, {52, 48}}}, {false, true}},
      {"outside the rectangle", {{1, 1000, {50, 50}}, {1, 1100, {53, 50}}}, {false, false}},
      {"another button", {{1, 1000, {50, 50}}, {3, 1100, {50, 50}}}, {false, false}},
      {"right button", {{3, 1000, {50, 50}}, {3, 1100, {50, 50}}}, {false, true}},
      {"third press starts anew",
       {{1, 1000, {50, 50}}, {1, 1100, {50, 50}}, {1, 1200, {50, 50}}, {1, 1300, {50, 50}}},
       {false, true, false, true}},
      {"late press is a new first", {{1, 1000, {50, 50}}, {1, 2000, {50, 50}}, {1, 2100, {50, 50}}},
       {false, false, true}},
      {"the server's clock wraps", {{1, 0xFFFFFF00u, {50, 50}}, {1, 0x10, {50, 50}}}, {false, true}},
  };
  for (const auto& c : cases) {
    // A new detector for each case, or the last press of one case could pair with the first of the
    // next.
    DoubleClickDetector d;
    for (size_t i = 0; i < c.presses.size(); ++i) {
      const Press& p = c.presses[i];
      EXPECT_EQ(d.press(p.button, p.time, p.at), c.doubles[i]) << c.name << ", press " << i + 1;
    }
  }
}

// Without the reset the press at 1100 would complete the one at 1000. With it, that press is a new
// first one, which the press at 1200 completes.
TEST(DoubleClicks, AResetForgetsTheFirstPress) {
  DoubleClickDetector d;
  EXPECT_FALSE(d.press(1, 1000, {10, 10}));
  d.reset();
  EXPECT_FALSE(d.press(1, 1100, {10, 10}));
  EXPECT_TRUE(d.press(1, 1200, {10, 10}));
}

// Times are passed in as multiples of the interval, so nothing here sleeps or reads a clock.
// flip_if_due, follow and restart return the window whose caret must be redrawn, or null when
// nothing changed on the screen.
TEST(CaretBlink, TheCaretOfTheFocusedControlFlipsEachIntervalAndInputShowsIt) {
  using Clock = CaretBlinker::Clock;
  const auto t0 = Clock::time_point{} + std::chrono::hours(1);
  const auto step = CaretBlinker::kInterval;
  // No window stands behind these handles; the test only compares them with what the blinker hands
  // back.
  HWND edit = reinterpret_cast<HWND>(std::uintptr_t{0x1000});
  HWND other = reinterpret_cast<HWND>(std::uintptr_t{0x2000});
  CaretBlinker b;
  EXPECT_FALSE(b.next_flip()) << "no caret, no wake-ups";
  EXPECT_EQ(b.flip_if_due(t0 + step), nullptr);

  b.follow(edit, t0);
  ASSERT_TRUE(b.next_flip());
  EXPECT_EQ(*b.next_flip(), t0 + step);
  EXPECT_EQ(b.flip_if_due(t0 + step / 2), nullptr) << "not yet";
  EXPECT_TRUE(CaretBlinkPhase());
  EXPECT_EQ(b.flip_if_due(t0 + step), edit);
  EXPECT_FALSE(CaretBlinkPhase());
  EXPECT_EQ(b.flip_if_due(t0 + 2 * step), edit);
  EXPECT_TRUE(CaretBlinkPhase());
  EXPECT_EQ(b.flip_if_due(t0 + 3 * step), edit);
  EXPECT_FALSE(CaretBlinkPhase());

  // Typing shows the caret at once and for a whole interval.
  EXPECT_EQ(b.restart(t0 + 3 * step + step / 2), edit);
  EXPECT_TRUE(CaretBlinkPhase());
  // The restart at 3.5 steps moved the next flip to 4.5, so the flip once due at 4 must not
  // happen.
  EXPECT_EQ(b.flip_if_due(t0 + 4 * step), nullptr);
  EXPECT_EQ(b.restart(t0 + 4 * step), nullptr) << "already shown: nothing to redraw";

  // Another control takes the focus: its caret starts shown; none at all stops the wake-ups.
  b.flip_if_due(t0 + 6 * step);
  // The call at 6 steps comes late by an interval or more, yet makes a single flip, from shown to
  // hidden. Making up for missed flips would leave the caret shown here.
  EXPECT_FALSE(CaretBlinkPhase());
  // The phase is still hidden from the previous control, so this also shows that a change of focus
  // resets it and starts a full interval from 7 steps.
  EXPECT_EQ(b.follow(other, t0 + 7 * step), other);
  EXPECT_TRUE(CaretBlinkPhase());
  EXPECT_EQ(*b.next_flip(), t0 + 8 * step);
  b.follow(nullptr, t0 + 8 * step);
  EXPECT_FALSE(b.next_flip());
  // The phase is read through a free function and outlives the focus, so a blinker that stops must
  // leave it shown.
  EXPECT_TRUE(CaretBlinkPhase()) << "snapshots and other presenters see the caret";
}

}  // namespace
}  // namespace tvx::x11
