// Text as drawn from real fonts when a line holds more than a run of plain characters: the
// paragraph's bidirectional order (FriBidi; the direction of the first strong character rules),
// runs of one level, one face and one script shaped by HarfBuzz (Arabic joins, marks stack,
// ligatures), then placed left to right at integer positions. Characters of the scripts that need
// neither shaping nor reordering keep the advances every other line measures with, so text that
// needs no shaping measures the same whichever way it is taken.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tvx::gdi {

class RealFont;

struct ShapedGlyph {
  std::uint32_t index = 0;  // 0: the face's box, drawn for a character no face has
  std::uint16_t face = 0;   // the font's face (RealFont::face_count)
  int x = 0;                // from the line's left edge, device units
  int y = 0;                // from the baseline, downwards
};

// A grapheme cluster: its bytes and where it stands on the line.
struct ShapedCluster {
  std::size_t start = 0, end = 0;
  int left = 0, right = 0;
  bool rtl = false;
};

struct ShapedText {
  int width = 0;
  std::vector<ShapedGlyph> glyphs;     // in visual order
  std::vector<ShapedCluster> clusters;  // in logical order (only when asked for)
};

// Whether the UTF-8 text holds a character that shaping or the bidirectional order may change.
bool needs_shaping(std::string_view utf8);

// The direction a paragraph reads in: from its first strong character (Auto), or given, as for
// each line of a wrapped paragraph, which reads as the whole paragraph does.
enum class Direction : unsigned char { Auto, LeftToRight, RightToLeft };
// The direction of the first character in the text that has one (Auto when none has).
Direction paragraph_direction(std::string_view utf8);

// Shapes a line of UTF-8 text (no tabs expanded: they are characters like any other).
enum class ShapeFor { Width, Drawing, Carets };
void shape_text(const RealFont& font, std::string_view utf8, ShapeFor purpose, ShapedText& out,
                Direction direction = Direction::Auto);

}  // namespace tvx::gdi
