// The part of an edit's text that its view shows, for a reader that wants what a person sees
// (the trace writes a long text so, at the cost of the window rather than of the whole text).
#include <algorithm>

#include "platform/user/controls/edit_control.h"

namespace tvx {

std::pair<std::size_t, std::size_t> EditControl::text_in_view() const {
  const EditText& m = model();
  if (!multiline()) {
    const EditLayout& lay = layout();
    std::size_t from = lay.offset_at(m.text(), x_offset());
    std::size_t to = lay.offset_at(m.text(), x_offset() + format_rect().width());
    return {from, std::max(from, to)};
  }
  // The rows from the top one down, as many as the format rectangle holds (a partly shown row too).
  const int lh = std::max(1, layout().line_height());
  std::size_t rows = static_cast<std::size_t>(std::max(1, (format_rect().height() + lh - 1) / lh));
  std::size_t line = std::min(top_line(), m.line_count() - 1);
  const std::vector<std::size_t>& top = row_starts(line);
  std::size_t from = m.line_start(line) + top[std::min(top_row(), top.size() - 1)];
  std::size_t row = std::min(top_row(), top.size() - 1);
  std::size_t to = from;
  for (; line < m.line_count() && rows > 0; ++line, row = 0) {
    const std::vector<std::size_t>& starts = row_starts(line);
    std::size_t shown = std::min(rows, starts.size() - row);
    rows -= shown;
    std::size_t end_row = row + shown;
    to = end_row < starts.size() ? m.line_start(line) + starts[end_row] : m.line_end(line);
  }
  return {from, to};
}

}  // namespace tvx
