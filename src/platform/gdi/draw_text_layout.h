// How DrawText lays text out in a rectangle: mnemonic prefixes, line breaks, word wrapping and
// end ellipsis, measured through the device context that will draw the lines.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace tvx::gdi {

// Measures one character of a line: the x reached after the character at text[i], starting at x
// (from the line's left edge, so that tabs can expand); i moves past the character.
class LineMeasure {
 public:
  virtual ~LineMeasure() = default;
  virtual int advance(std::string_view text, std::size_t& i, int x) const = 0;
  int width(std::string_view text) const;
};

struct TextLine {
  std::string text;  // the bytes to draw (prefixes removed, ellipsis added)
  int width = 0;
  std::ptrdiff_t mnemonic = -1;  // byte offset in text of the character to underline, or -1
};

// Lays out text for the DT_* format in a rectangle of the given width.
std::vector<TextLine> layout_draw_text(std::string_view text, int width, UINT format,
                                       const LineMeasure& measure);

}  // namespace tvx::gdi
