// Where positions of an edit control lie: steps by character and by word, the rows a position is
// shown on, and the character under a point (hit testing). It reads the control's text, layout
// and scroll position and changes nothing; the control owns the caret and decides what moves.
#pragma once
#include <cstddef>
#include <utility>

#include "platform/user/window_system.h"

namespace tvx {

class EditControl;
class EditText;

class EditNavigation {
 public:
  // A row: the part of a hard line shown on one line of the screen.
  struct Row {
    std::size_t line = 0;
    std::size_t index = 0;  // row within its line
    std::size_t start = 0;  // offsets into the text
    std::size_t end = 0;
  };

  explicit EditNavigation(const EditControl& edit);

  // Steps by whole characters, CR LF counting as one.
  std::size_t next_pos(std::size_t pos) const;
  std::size_t prev_pos(std::size_t pos) const;
  // A position moved back onto a character boundary (never between CR and LF), within the text.
  std::size_t snap(std::size_t pos) const;
  std::size_t word_left(std::size_t pos) const;
  std::size_t word_right(std::size_t pos) const;
  // The run of blanks or of other characters under a position (before it at the line's end);
  // the whole text in a password edit, whose blanks it would give away.
  std::pair<std::size_t, std::size_t> word_at(std::size_t pos) const;

  Row row_of(std::size_t pos) const;
  Row row_at(std::size_t line, std::size_t index) const;
  bool step_row(Row* row, int direction) const;
  std::size_t visible_rows() const;
  // The text offset under a point of the client area.
  std::size_t offset_at(POINT client) const;
  // Pixel x of an offset within its row, inside the format rectangle, before scrolling.
  int x_in_row(const Row& row, std::size_t pos) const;
  std::size_t offset_in_row(const Row& row, int x) const;
  // Where a position stands in client coordinates (the top of its row); false when its row is
  // scrolled out of view.
  bool client_position(std::size_t pos, POINT* client) const;
  // The same point wherever the row is, above or below the rows in view.
  POINT client_point(std::size_t pos) const;

 private:
  const EditControl& edit_;
  const EditText& text_;
};

}  // namespace tvx
