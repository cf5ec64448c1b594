// How the text of an edit control lies on screen: widths with tabs expanded, the rows a long line
// wraps into, and the character nearest an x position. The control uses it for the caret, hit
// testing and scrolling; a painter uses the same figures to draw, so both always agree.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/gdi/text_shaper.h"

#include "platform/user/window_system.h"

namespace tvx {

class EditLayout {
 public:
  // wrap_width: the width rows wrap at, 0 for no wrapping. mask: the bytes drawn in place of every
  // character (a password edit), empty to draw the text itself.
  EditLayout(HFONT font, int wrap_width, std::string mask);

  HFONT font() const { return font_; }
  int line_height() const { return line_height_; }
  // Tab stops lie every 8 average character widths from the start of the row.
  int tab_width() const { return tab_width_; }
  int wrap_width() const { return wrap_width_; }
  const std::string& mask() const { return mask_; }
  // A masked character is drawn as a dot the size of a lower-case letter of the font; each takes
  // the mask character's width, or the dot's with a gap when that is more.
  int mask_dot_size() const { return mask_dot_; }

  // Pixel position of the caret after the first end bytes of a row (end must be a character
  // boundary). In a row with right-to-left text the caret stands at the edge of the character
  // that follows it which that character's reading starts from.
  int x_of(std::string_view row, std::size_t end) const;
  int width(std::string_view row) const;
  // The character boundary in the row nearest to x (0 left of the row, its size right of it; for
  // a row that reads right to left the other way round).
  std::size_t offset_at(std::string_view row, int x) const;
  // Where the characters [a, b) of a row stand: one span of pixels left to right, or several
  // when the row mixes directions.
  std::vector<std::pair<int, int>> spans(std::string_view row, std::size_t a, std::size_t b) const;
  // Offsets into the line at which its rows start: {0} without wrapping. A row breaks after the
  // last blank that fits (blanks after the break hang at the row's end), else after the last
  // character that fits, and always holds at least one character. With a stop offset, rows are
  // found only up to the start of the row after the one that holds stop.
  std::vector<std::size_t> row_starts(std::string_view line, std::size_t stop = std::string_view::npos) const;
  // End of the row that starts at start (the start of the next row, or the line's size). It
  // depends on the bytes from start up to a little past the row's end only.
  std::size_t row_end(std::string_view line, std::size_t start) const;

 private:
  // Width of one character's bytes (not a tab), measured once per layout (a text of a few
  // characters many times over, zero bytes shown as replacement characters say, costs a lookup
  // a character).
  int char_width(std::string_view ch) const;
  int next_tab_stop(int x) const { return (x / tab_width_ + 1) * tab_width_; }
  // The clusters of a row that is shaped, offsets and x from the row's start, tabs expanded; the
  // width in width.
  bool shaped(std::string_view row) const;
  std::vector<gdi::ShapedCluster> shaped_clusters(std::string_view row, int* width) const;

  HFONT font_ = nullptr;
  int wrap_width_ = 0;
  std::string mask_;
  int line_height_ = 1;
  int tab_width_ = 1;
  int mask_width_ = 0;
  int mask_dot_ = 0;
  mutable std::array<int, 128> ascii_widths_;  // -1: not measured yet
  mutable std::unordered_map<std::string, int> other_widths_;
};

}  // namespace tvx
