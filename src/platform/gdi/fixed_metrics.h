// Measures that are known numbers, for exact tests of layout and pagination: every byte has a
// width (one default, some bytes their own), every font the same height.
#pragma once
#include <map>

#include "platform/types.h"

namespace tvx::gdi {

struct FixedMetrics {
  int char_width = 8;                     // every byte without a width of its own
  std::map<unsigned char, int> widths;    // bytes with a width of their own
  int multibyte_width = 0;                // a UTF-8 multibyte character; 0: ave_char_width
  int ave_char_width = 0;                 // 0: char_width
  int height = 16;                        // tmHeight
  int ascent = 13;                        // tmAscent; tmDescent is the rest of the height
  int internal_leading = 0;
  int external_leading = 0;
  // The device: drawable area, resolution, paper and its unprintable offset, in device units.
  SIZE page{4800, 6600};
  int dpi = 600;
  bool printer = true;
  SIZE paper{0, 0};  // 0: the page size
  POINT paper_offset{};

  int width_of(unsigned char byte) const {
    auto it = widths.find(byte);
    return it == widths.end() ? char_width : it->second;
  }
  int average() const { return ave_char_width > 0 ? ave_char_width : char_width; }
};

}  // namespace tvx::gdi
