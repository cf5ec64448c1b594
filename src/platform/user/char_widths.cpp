/*
 * Measures text by adding up character widths and remembers each width per font. Single bytes are
 * cached in a 256-entry array where -1 means not yet measured, longer sequences in a map keyed by
 * their bytes.
 */
#include "platform/user/char_widths.h"

#include <algorithm>

#include "platform/user/font_metrics.h"

namespace tvx {

// Judges by the lead byte alone: 0xE2 gives 3, a stray 0x80 gives 1. The index must be below the
// size.
std::size_t Utf8CharLength(std::string_view s, std::size_t i) {
  auto c = static_cast<unsigned char>(s[i]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}

CharWidths::CharWidths(HFONT font) : font_(font) { single_.fill(-1); }

int CharWidths::of(std::string_view ch) {
  if (ch.size() == 1) {
    int& w = single_[static_cast<unsigned char>(ch[0])];
    if (w < 0) w = TextWidth(font_, ch);
    return w;
  }
  auto [it, added] = multi_.try_emplace(std::string(ch), 0);
  if (added) it->second = TextWidth(font_, ch);
  return it->second;
}

int CharWidths::width(std::string_view text) {
  int w = 0;
  for (std::size_t i = 0; i < text.size();) {
    // Plain ASCII already measured: the common case, without a look at sequences.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80 && single_[c] >= 0) {
      w += single_[c];
      ++i;
      continue;
    }
    std::size_t n = Utf8CharLength(text, i);
    w += of(text.substr(i, n));
    i += n;
  }
  return w;
}

}  // namespace tvx
