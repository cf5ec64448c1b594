// Text bytes in the installation code page: character boundaries in UTF-8 (never inside a
// character, invalid bytes one by one) and Windows-1252 decoding.
#include <gtest/gtest.h>

#include "platform/gdi/code_page.h"

namespace tvx::gdi {
namespace {

TEST(CodePage, Utf8CharacterLengths) {
  struct Case {
    const char* text;
    std::size_t length;
  };
  const Case cases[] = {
      {"a", 1},
      {"\xC3\xA9", 2},          // e-acute
      {"\xE2\x82\xAC", 3},      // euro sign
      {"\xF0\x9F\x98\x80", 4},  // an emoji
      {"\xC3", 1},              // cut short
      {"\xC0\x80", 1},          // overlong
      {"\xED\xA0\x80", 1},      // a surrogate
      {"\xF4\x90\x80\x80", 1},  // above U+10FFFF
      {"\x80", 1},              // a lone continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(char_length(c.text, 0, CodePage::Utf8), c.length) << c.text;
}

TEST(CodePage, StepsBackOverWholeCharacters) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC" "b";
  EXPECT_EQ(previous_char_start(text, 7, CodePage::Utf8), 6u);
  EXPECT_EQ(previous_char_start(text, 6, CodePage::Utf8), 3u);
  EXPECT_EQ(previous_char_start(text, 3, CodePage::Utf8), 1u);
  EXPECT_EQ(previous_char_start(text, 1, CodePage::Utf8), 0u);
  EXPECT_EQ(previous_char_start(text, 3, CodePage::Windows1252), 2u);
  EXPECT_EQ(previous_char_start("x\x80", 2, CodePage::Utf8), 1u) << "a stray byte is a character of its own";
}

TEST(CodePage, DecodesBothCodePages) {
  struct Case {
    const char* bytes;
    CodePage page;
    const char* utf8;
  };
  const Case cases[] = {
      {"caf\xC3\xA9", CodePage::Utf8, "caf\xC3\xA9"},
      {"caf\xE9", CodePage::Windows1252, "caf\xC3\xA9"},
      {"\x80 \x93x\x94", CodePage::Windows1252, "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
      {"bad\xFF", CodePage::Utf8, "bad\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) EXPECT_EQ(to_utf8(c.bytes, c.page), c.utf8) << c.bytes;
  EXPECT_TRUE(is_lead_byte(0xC3, CodePage::Utf8));
  EXPECT_FALSE(is_lead_byte(0xC3, CodePage::Windows1252));
  EXPECT_FALSE(is_lead_byte(0x80, CodePage::Utf8));
}

}  // namespace
}  // namespace tvx::gdi
