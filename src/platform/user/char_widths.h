// The widths of a font's characters, each measured once: widths add up along a line (the
// drawing layer places each glyph at its own integer advance), so a text's width is the sum of
// its characters' and laying out long texts stays linear.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/user/window_system.h"

namespace tvx {

class CharWidths {
 public:
  explicit CharWidths(HFONT font);
  // Width of one character's bytes (a UTF-8 sequence or one byte).
  int of(std::string_view ch);
  // Width of a text without tabs, character by character (UTF-8 sequences kept whole).
  int width(std::string_view text);

 private:
  HFONT font_;
  std::array<int, 256> single_{};
  std::unordered_map<std::string, int> multi_;
};

// The byte length of the UTF-8 sequence that starts at text[i] (1 for a byte of no sequence),
// never past the text's end.
std::size_t Utf8CharLength(std::string_view text, std::size_t i);

}  // namespace tvx
