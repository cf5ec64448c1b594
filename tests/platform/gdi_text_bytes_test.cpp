// Text bytes in the installation code page: character boundaries in UTF-8 (never inside a
// character, invalid bytes one by one) and Windows-1252 decoding.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/code_page.h"

namespace tvx::gdi {
namespace {

// Checks the code-page functions on byte strings whose right answers are written out by hand: how
// long a character is, where the previous one starts, how far a text can be cut without splitting
// a character, and what it decodes to. Many of the same bytes are asked about in both code pages,
// since a Windows-1252 character is one byte while a UTF-8 one takes up to four. The tests share
// no state, so their order doesn't matter.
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
  for (const Case& c : cases) EXPECT_EQ(char_length(c.text, 0, chars::CodePage::Utf8), c.length) << c.text;
}

TEST(CodePage, StepsBackOverWholeCharacters) {
  // The characters start at offsets 0, 1, 3 and 6 and the text ends at 7. The literal is split
  // before "b" because a hex escape swallows every hex digit after it, and b is one.
  const std::string text = "a\xC3\xA9\xE2\x82\xAC" "b";
  EXPECT_EQ(previous_char_start(text, 7, chars::CodePage::Utf8), 6u);
  EXPECT_EQ(previous_char_start(text, 6, chars::CodePage::Utf8), 3u);
  EXPECT_EQ(previous_char_start(text, 3, chars::CodePage::Utf8), 1u);
  EXPECT_EQ(previous_char_start(text, 1, chars::CodePage::Utf8), 0u);
  EXPECT_EQ(previous_char_start(text, 3, chars::CodePage::Windows1252), 2u);
  EXPECT_EQ(previous_char_start("x\x80", 2, chars::CodePage::Utf8), 1u) << "a stray byte is a character of its own";
}

// Every cut of a text to a byte length: whole characters in UTF-8, any byte in Windows-1252.
TEST(CodePage, CutsToAByteLengthKeepWholeCharacters) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t max_bytes;
    std::size_t utf8, windows1252;
  };
  const std::string e_acute = "\xC3\xA9", euro = "\xE2\x82\xAC", emoji = "\xF0\x9F\x98\x80";
  const Case cases[] = {
      {"fits", "ab" + e_acute, 4, 4, 4},
      {"ASCII", "abcdef", 3, 3, 3},
      {"inside a 2-byte character", "a" + e_acute, 2, 1, 2},
      {"after a 2-byte character", "a" + e_acute + "b", 3, 3, 3},
      {"inside a 3-byte character, after its first byte", "ab" + euro, 3, 2, 3},
      {"inside a 3-byte character, after its second byte", "ab" + euro, 4, 2, 4},
      {"inside a 4-byte character", "a" + emoji + "z", 4, 1, 4},
      {"after a 4-byte character", emoji + "z", 4, 4, 4},
      {"nothing fits", e_acute, 1, 0, 1},
      {"no room", "abc", 0, 0, 0},
      {"a stray continuation byte is a character", "a\x80\x80" "b", 2, 2, 2},
      {"a lead byte without its continuation", "a\xC3" "b", 2, 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(whole_chars_length(c.text, c.max_bytes, chars::CodePage::Utf8), c.utf8) << c.name;
    EXPECT_EQ(whole_chars_length(c.text, c.max_bytes, chars::CodePage::Windows1252), c.windows1252) << c.name;
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    // The size passed counts the terminating null, hence one more than the limit: with a limit of
    // 4 the buffer is 5 bytes, 4 are left for text, and index 5 is the first that must keep its
    // '#'.
    const std::size_t copied = copy_to_buffer(c.text, buffer, c.max_bytes + 1, chars::CodePage::Utf8);
    EXPECT_EQ(copied, c.utf8) << c.name;
    EXPECT_EQ(std::string(buffer), c.text.substr(0, c.utf8)) << c.name;
    EXPECT_EQ(buffer[c.max_bytes + 1], '#') << c.name << ": wrote past the buffer";
  }
  char untouched = '#';
  // A size of zero has no room even for the terminator, so the byte must stay as it was.
  EXPECT_EQ(copy_to_buffer("abc", &untouched, 0, chars::CodePage::Utf8), 0u);
  EXPECT_EQ(untouched, '#');
  EXPECT_EQ(copy_to_buffer("abc", nullptr, 4, chars::CodePage::Utf8), 0u);
}

// An unfinished tail differs from a stray byte: "a\xC3" gives 1, since more bytes could still
// complete the character, while "a\x80" gives 2, since nothing could.
TEST(CodePage, ACharacterThatTheEndInterruptsIsNotComplete) {
  struct Case {
    std::string text;
    std::size_t utf8;
  };
  const Case cases[] = {
      {"ab", 2},
      {"a\xC3", 1},
      {"a\xC3\xA9", 3},
      {"a\xE2\x82", 1},
      {"a\xF0\x9F\x98", 1},
      {"a\xF0\x9F\x98\x80", 5},
      {"a\x80", 2},  // a stray continuation byte is a character of its own
      {"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(complete_chars_length(c.text, chars::CodePage::Utf8), c.utf8) << c.text;
    // Single-byte characters can't be cut short, so the whole size counts.
    EXPECT_EQ(complete_chars_length(c.text, chars::CodePage::Windows1252), c.text.size()) << c.text;
  }
}

// The byte FF can't occur in UTF-8 and decodes to U+FFFD, which is EF BF BD.
TEST(CodePage, DecodesBothCodePages) {
  struct Case {
    const char* bytes;
    chars::CodePage page;
    const char* utf8;
  };
  const Case cases[] = {
      {"caf\xC3\xA9", chars::CodePage::Utf8, "caf\xC3\xA9"},
      {"caf\xE9", chars::CodePage::Windows1252, "caf\xC3\xA9"},
      {"\x80 \x93x\x94", chars::CodePage::Windows1252, "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
      {"bad\xFF", chars::CodePage::Utf8, "bad\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) EXPECT_EQ(to_utf8(c.bytes, c.page), c.utf8) << c.bytes;
  EXPECT_TRUE(is_lead_byte(0xC3, chars::CodePage::Utf8));
  EXPECT_FALSE(is_lead_byte(0xC3, chars::CodePage::Windows1252));
  EXPECT_FALSE(is_lead_byte(0x80, chars::CodePage::Utf8));
}

}  // namespace
}  // namespace tvx::gdi
