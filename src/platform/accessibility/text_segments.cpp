#include "platform/accessibility/text_segments.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/code_page.h"

namespace tvx::accessibility {
namespace {

std::u32string decoded(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) out.push_back(chars::decode_char(utf8, i, chars::CodePage::Utf8));
  return out;
}

bool is_blank(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0xA0 || c == 0x3000; }

// Letters and digits of any script make words; blanks and punctuation part them.
bool is_word_char(char32_t c) {
  if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  if (c == 0xA0 || (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F)) return false;
  return true;
}

bool ends_sentence(char32_t c) { return c == '.' || c == '!' || c == '?'; }

// Every boundary of the kind, 0 and the text's end included, in order.
std::vector<int> boundaries(const std::u32string& t, TextBoundary kind) {
  const int n = static_cast<int>(t.size());
  std::vector<int> b{0};
  auto word = [&](int i) { return i >= 0 && i < n && is_word_char(t[static_cast<size_t>(i)]); };
  for (int i = 1; i < n; ++i) {
    const char32_t c = t[static_cast<size_t>(i)], prev = t[static_cast<size_t>(i - 1)];
    bool at = false;
    switch (kind) {
      case TextBoundary::character: at = true; break;
      case TextBoundary::word_start: at = word(i) && !word(i - 1); break;
      case TextBoundary::word_end: at = word(i - 1) && !word(i); break;
      case TextBoundary::line_start: at = prev == '\n'; break;
      case TextBoundary::line_end: at = (c == '\n' && prev != '\r') || (c == '\r' && i + 1 < n && t[static_cast<size_t>(i + 1)] == '\n'); break;
      case TextBoundary::sentence_end: at = ends_sentence(prev) && !ends_sentence(c) && (is_blank(c)); break;
      case TextBoundary::sentence_start: {
        // The first character after a sentence's end and the blanks that follow it.
        if (is_blank(c)) break;
        int j = i - 1;
        while (j >= 0 && is_blank(t[static_cast<size_t>(j)])) --j;
        at = j >= 0 && j < i - 1 && ends_sentence(t[static_cast<size_t>(j)]);
        // A line break parts sentences too (a list of lines reads line by line).
        at = at || prev == '\n';
        break;
      }
    }
    if (at) b.push_back(i);
  }
  if (n > 0) b.push_back(n);
  return b;
}

}  // namespace

TextSpan SegmentOf(std::string_view utf8, int offset, TextBoundary boundary, TextSide side) {
  const std::u32string t = decoded(utf8);
  const int n = static_cast<int>(t.size());
  if (n == 0) return {};
  offset = std::clamp(offset, 0, n);
  if (boundary == TextBoundary::character && offset == n && side != TextSide::before) return {n, n};
  const std::vector<int> b = boundaries(t, boundary);
  // The segment [b[k], b[k + 1]) holding the character at offset (the last for the end).
  const int at = std::min(offset, n - 1);
  size_t k = static_cast<size_t>(std::upper_bound(b.begin(), b.end(), at) - b.begin()) - 1;
  if (side == TextSide::before) {
    if (k == 0) return {0, 0};
    --k;
  } else if (side == TextSide::after) {
    if (k + 2 >= b.size()) return {n, n};
    ++k;
  }
  return {b[k], b[k + 1]};
}

}  // namespace tvx::accessibility
