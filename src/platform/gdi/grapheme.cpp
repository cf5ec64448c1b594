/*
 * Finds cluster boundaries in UTF-8 by testing neighbouring code points in pairs, with no state
 * kept between calls. next_grapheme walks forward and settles where a cluster ends; the two
 * backward searches first retreat to a certain boundary with safe_start and then walk forward
 * again, so both directions agree. Windows-1252 text and plain ASCII are answered from positions
 * and bytes alone, without decoding or asking for the shaping library.
 */
#include "platform/gdi/grapheme.h"

#include "platform/gdi/shaping_library.h"

namespace tvx::gdi {
namespace {

constexpr char32_t kZwj = 0x200D;

bool regional_indicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// Emoji and the symbols that emoji sequences join with a zero-width joiner.
bool pictographic(char32_t c) {
  return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2300 && c <= 0x23FF) ||
         (c >= 0x2B00 && c <= 0x2BFF) || c == 0xA9 || c == 0xAE || c == 0x203C || c == 0x2049 ||
         c == 0x2122 || c == 0x2139 || (c >= 0x2194 && c <= 0x21AA) || c == 0x3030 || c == 0x303D;
}

bool control(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029; }

char32_t at(std::string_view text, std::size_t pos) {
  std::size_t i = pos;
  return decode_char(text, i, chars::CodePage::Utf8);
}

// Whether no cluster boundary lies between the code points before and after.
bool joins(char32_t before, char32_t after) {
  // Tested before the marks: a combining accent right after a line feed must start its own
  // cluster, not extend the control.
  if (control(before) || control(after)) return false;
  if (extends_grapheme(after)) return true;
  return before == kZwj && pictographic(after);
}

// The start of the code point that holds pos.
std::size_t code_point_start(std::string_view text, std::size_t pos) {
  // A UTF-8 character has at most four bytes, so its first byte lies no more than three back. A
  // character that starts k bytes back and is longer than k covers pos: in a two-byte letter at 0,
  // pos 1 gives 0.
  for (std::size_t k = 1; k <= 3 && k <= pos; ++k)
    if (char_length(text, pos - k, chars::CodePage::Utf8) > k) return pos - k;
  return pos;
}

// A cluster boundary at or before pos: backs over every code point that may join the one before.
std::size_t safe_start(std::string_view text, std::size_t pos) {
  std::size_t s = code_point_start(text, pos);
  while (s > 0) {
    const char32_t c = at(text, s);
    const std::size_t p = previous_char_start(text, s, chars::CodePage::Utf8);
    const char32_t pc = at(text, p);
    // A run of regional indicators is crossed to its first one, because which two form a flag
    // depends on counting from there. Stopping midway could pair the second with the third.
    if (!joins(pc, c) && !(regional_indicator(c) && regional_indicator(pc))) break;
    s = p;
  }
  return s;
}

}  // namespace

bool extends_grapheme(char32_t c) {
  if (c < 0x300) return false;
  // Joiners, emoji modifiers and tags do not have a mark's general category, so the switch below
  // would miss them.
  if (c == kZwj || c == 0x200C || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F)) return true;
  const ShapingLibrary* hb = ShapingLibrary::get();
  if (hb == nullptr)  // the combining blocks, without the full character database
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F);
  switch (hb->hb_unicode_general_category(hb->hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK: return true;
    default: return false;
  }
}

std::size_t next_grapheme(std::string_view text, std::size_t pos, chars::CodePage page) {
  if (pos >= text.size()) return text.size();
  if (page == chars::CodePage::Windows1252) return pos + 1;
  // Plain ASCII before plain ASCII: no mark or joiner is ASCII.
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80 && (pos + 1 == text.size() || static_cast<unsigned char>(text[pos + 1]) < 0x80))
    return pos + 1;
  std::size_t i = pos;
  char32_t before = decode_char(text, i, chars::CodePage::Utf8);
  // True while the cluster is a single indicator that still lacks its partner. Of four in a row,
  // the second clears it and the third breaks the loop, so the first flag ends after 8 bytes.
  bool odd_indicators = regional_indicator(before);
  while (i < text.size()) {
    std::size_t j = i;
    const char32_t c = decode_char(text, j, chars::CodePage::Utf8);
    if (regional_indicator(c) && regional_indicator(before)) {
      if (!odd_indicators) break;
      odd_indicators = false;
    } else if (!joins(before, c)) {
      break;
    } else {
      odd_indicators = false;
    }
    before = c;
    i = j;
  }
  return i;
}

std::size_t grapheme_at_or_before(std::string_view text, std::size_t pos, chars::CodePage page) {
  if (pos >= text.size()) return text.size();
  if (page == chars::CodePage::Windows1252 || pos == 0) return pos;
  const auto here = static_cast<unsigned char>(text[pos]);
  if (here < 0x80) return pos;  // an ASCII character never joins the one before
  std::size_t b = safe_start(text, pos);
  // Steps on while the next cluster still starts at or before pos. For "e" and a two-byte accent
  // with pos 2, b is 0 and n is 3, so 0 is the answer.
  for (std::size_t n = next_grapheme(text, b, page); n <= pos && n > b; n = next_grapheme(text, b, page)) b = n;
  return b;
}

std::size_t previous_grapheme(std::string_view text, std::size_t pos, chars::CodePage page) {
  if (pos > text.size()) pos = text.size();
  if (pos == 0) return 0;
  if (page == chars::CodePage::Windows1252) return pos - 1;
  const auto last = static_cast<unsigned char>(text[pos - 1]);
  if (last < 0x80) return pos - 1;
  // The byte at pos - 1 belongs to the cluster that ends at pos, so the start of its holder is the
  // result.
  return grapheme_at_or_before(text, pos - 1, page);
}

}  // namespace tvx::gdi
