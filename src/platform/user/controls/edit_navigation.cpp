/*
 * Converts between byte offsets in an edit's text, the rows they are shown on and pixels in the
 * client area. Wrapped rows come from the control's row starts, which count from their line's
 * start, so the line's own start is added to get text offsets. Hit testing walks rows down from
 * the top visible one and then asks the layout for the nearest character; finding a caret point
 * does the same in reverse. Nothing is cached here, so results follow the control's current text
 * and scroll position.
 */
#include "platform/user/controls/edit_navigation.h"

#include <algorithm>

#include "platform/user/controls/edit_control.h"

namespace tvx {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
// Word steps use this one and so cross line ends; word_at uses is_blank because it stays within
// one line.
bool is_space(char c) { return is_blank(c) || c == '\r' || c == '\n'; }

}  // namespace

// Only references are kept, so the control must outlive this object.
EditNavigation::EditNavigation(const EditControl& edit) : edit_(edit), text_(edit.model()) {}

std::size_t EditNavigation::snap(std::size_t pos) const {
  std::string_view t = edit_.text();
  pos = CharBoundaryAtOrBefore(t, std::min(pos, t.size()));
  // In "a\r\nb" position 2 becomes 1, before the pair.
  if (edit_.multiline() && pos > 0 && pos < t.size() && t[pos - 1] == '\r' && t[pos] == '\n') --pos;
  return pos;
}

std::size_t EditNavigation::next_pos(std::size_t pos) const {
  std::string_view t = edit_.text();
  // pos must not exceed the text's size, or substr throws; at the size itself it yields an empty
  // view.
  if (edit_.multiline() && t.substr(pos, 2) == "\r\n") return pos + 2;
  return NextCharBoundary(t, pos);
}

std::size_t EditNavigation::prev_pos(std::size_t pos) const {
  std::string_view t = edit_.text();
  // The pos >= 2 test keeps the unsigned subtraction from wrapping round.
  if (edit_.multiline() && pos >= 2 && t.substr(pos - 2, 2) == "\r\n") return pos - 2;
  return PrevCharBoundary(t, pos);
}

// Skips spaces first, then the word before them: in "ab cd" 5 goes to 3, and 3 goes to 0.
std::size_t EditNavigation::word_left(std::size_t pos) const {
  if (edit_.password()) return 0;  // a password shows no words
  std::string_view t = edit_.text();
  while (pos > 0 && is_space(t[prev_pos(pos)])) pos = prev_pos(pos);
  while (pos > 0 && !is_space(t[prev_pos(pos)])) pos = prev_pos(pos);
  return pos;
}

// Skips the rest of the word, then the spaces after it, so it lands on the next word's start: in
// "ab cd" 0 goes to 3.
std::size_t EditNavigation::word_right(std::size_t pos) const {
  if (edit_.password()) return text_.size();
  std::string_view t = edit_.text();
  while (pos < t.size() && !is_space(t[pos])) pos = next_pos(pos);
  while (pos < t.size() && is_space(t[pos])) pos = next_pos(pos);
  return pos;
}

std::pair<std::size_t, std::size_t> EditNavigation::word_at(std::size_t pos) const {
  std::string_view t = edit_.text();
  std::size_t line = text_.line_from_offset(pos);
  std::size_t ls = text_.line_start(line), le = text_.line_end(line);
  if (edit_.password()) return {0, t.size()};
  if (ls >= le) return {pos, pos};
  // At the line's end no character follows, so the one before decides the kind of run.
  std::size_t at = pos < le ? pos : PrevCharBoundary(t, pos);
  bool blank = is_blank(t[at]);
  std::size_t s = at, e = NextCharBoundary(t, at);
  while (s > ls && is_blank(t[PrevCharBoundary(t, s)]) == blank) s = PrevCharBoundary(t, s);
  while (e < le && is_blank(t[e]) == blank) e = NextCharBoundary(t, e);
  return {s, e};
}

// Both arguments are clamped, so an index of -1 cast to size_t gives the line's last row; step_row
// relies on this.
EditNavigation::Row EditNavigation::row_at(std::size_t line, std::size_t index) const {
  line = std::min(line, text_.line_count() - 1);
  std::size_t ls = text_.line_start(line), le = text_.line_end(line);
  if (!edit_.wraps()) return Row{line, 0, ls, le};
  const std::vector<std::size_t>& starts = edit_.row_starts(line);
  index = std::min(index, starts.size() - 1);
  std::size_t end = index + 1 < starts.size() ? ls + starts[index + 1] : le;
  return Row{line, index, ls + starts[index], end};
}

EditNavigation::Row EditNavigation::row_of(std::size_t pos) const {
  std::size_t line = text_.line_from_offset(pos);
  std::size_t ls = text_.line_start(line), le = text_.line_end(line);
  if (!edit_.wraps()) return Row{line, 0, ls, le};
  const std::vector<std::size_t>& starts = edit_.row_starts(line);
  // A position on a row break belongs to the later row: with starts {0, 10, 20}, offset 10 gives
  // index 1. The first start is 0, so the subtraction below can't go under zero.
  auto it = std::upper_bound(starts.begin(), starts.end(), pos - ls);
  std::size_t index = static_cast<std::size_t>(it - starts.begin()) - 1;
  std::size_t end = it != starts.end() ? ls + *it : le;
  return Row{line, index, ls + starts[index], end};
}

// Returns false and leaves the row as it was at the first or last row of the text.
bool EditNavigation::step_row(Row* row, int direction) const {
  if (direction > 0) {
    // A row that ends before its line does has another wrapped row after it.
    if (row->end < text_.line_end(row->line)) *row = row_at(row->line, row->index + 1);
    else if (row->line + 1 < text_.line_count()) *row = row_at(row->line + 1, 0);
    else return false;
  } else {
    if (row->index > 0) *row = row_at(row->line, row->index - 1);
    else if (row->line > 0) *row = row_at(row->line - 1, static_cast<std::size_t>(-1));
    else return false;
  }
  return true;
}

std::size_t EditNavigation::visible_rows() const {
  int h = edit_.format_rect().height();
  // A partly visible row isn't counted: height 50 with 16-pixel rows gives 3. At least one row is
  // reported even in a tiny field.
  return static_cast<std::size_t>(std::max(1, h / edit_.layout().line_height()));
}

int EditNavigation::x_in_row(const Row& row, std::size_t pos) const {
  const EditLayout& lay = edit_.layout();
  std::string_view r = edit_.text().substr(row.start, row.end - row.start);
  // Left-aligned rows begin at 0, which saves measuring the row.
  int origin = edit_.alignment() == ES_LEFT ? 0 : edit_.row_origin(lay.width(r));
  return origin + lay.x_of(r, pos - row.start);
}

std::size_t EditNavigation::offset_in_row(const Row& row, int x) const {
  const EditLayout& lay = edit_.layout();
  std::string_view r = edit_.text().substr(row.start, row.end - row.start);
  int origin = edit_.alignment() == ES_LEFT ? 0 : edit_.row_origin(lay.width(r));
  std::size_t pos = row.start + lay.offset_at(r, x - origin);
  // The end of a wrapped row is the start of the next one: stay on this row.
  if (pos == row.end && row.end < text_.line_end(row.line) && pos > row.start) pos = PrevCharBoundary(edit_.text(), pos);
  return pos;
}

std::size_t EditNavigation::offset_at(POINT client) const {
  RECT fr = edit_.format_rect();
  Row row = row_of(0);
  if (edit_.multiline()) {
    row = row_at(edit_.top_line(), edit_.top_row());
    int lh = edit_.layout().line_height();
    int dy = client.y - fr.top;
    // Rounds down for points above the field too: with 16-pixel rows, dy -1 and -16 give -1, and
    // -17 gives -2. Plain division would put -1 on the top row.
    int k = dy >= 0 ? dy / lh : -((-dy + lh - 1) / lh);
    // Stops early at the text's last row, so a point below the text hits that row.
    for (; k > 0 && step_row(&row, 1); --k) {}
    for (; k < 0 && step_row(&row, -1); ++k) {}
  }
  return offset_in_row(row, client.x - fr.left + edit_.x_offset());
}

bool EditNavigation::client_position(std::size_t pos, POINT* client) const {
  RECT fr = edit_.format_rect();
  Row pos_row = row_of(pos);
  std::size_t visible = visible_rows();
  std::size_t n = 0;
  if (edit_.multiline()) {
    Row r = row_at(edit_.top_line(), edit_.top_row());
    bool above = pos_row.line < r.line || (pos_row.line == r.line && pos_row.index < r.index);
    // n counts rows below the top one; with 3 visible, only 0 to 2 succeed. On failure the output
    // is left unset.
    for (; !(r.line == pos_row.line && r.index == pos_row.index); ++n)
      if (above || n + 1 >= visible || !step_row(&r, 1)) return false;
  }
  int y = fr.top + static_cast<int>(n) * edit_.layout().line_height();
  if (client) *client = POINT{fr.left + x_in_row(pos_row, pos) - edit_.x_offset(), y};
  return true;
}

POINT EditNavigation::client_point(std::size_t pos) const {
  RECT fr = edit_.format_rect();
  Row target = row_of(pos);
  int rows = 0;
  if (edit_.multiline()) {
    Row r = row_at(edit_.top_line(), edit_.top_row());
    bool above = target.line < r.line || (target.line == r.line && target.index < r.index);
    // Each step costs a row, so far positions take longer; two 16-pixel rows above the top give y
    // 32 less than the field's top.
    int direction = above ? -1 : 1;
    while (!(r.line == target.line && r.index == target.index) && step_row(&r, direction)) rows += direction;
  }
  return POINT{fr.left + x_in_row(target, pos) - edit_.x_offset(), fr.top + rows * edit_.layout().line_height()};
}

}  // namespace tvx
