#include "platform/user/controls/edit_layout.h"

#include <algorithm>

#include "platform/user/controls/edit_text.h"
#include "platform/user/font_metrics.h"

namespace tvx {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

EditLayout::EditLayout(HFONT font, int wrap_width, std::string mask)
    : font_(font), wrap_width_(std::max(wrap_width, 0)), mask_(std::move(mask)) {
  FontMetrics m = MetricsOf(font);
  line_height_ = std::max(1, m.height + m.external_leading);
  tab_width_ = std::max(1, 8 * m.ave_char_width);
  if (!mask_.empty()) {
    // A lower-case letter stands about 0.42 of the cell high in the faces the dialogs use.
    mask_dot_ = std::max(3, (m.height * 42 + 50) / 100);
    mask_width_ = std::max(TextWidth(font, mask_), mask_dot_ + std::max(2, mask_dot_ / 2));
  }
  ascii_widths_.fill(-1);
}

int EditLayout::char_width(std::string_view ch) const {
  if (!mask_.empty()) return mask_width_;
  if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x80) {
    int& w = ascii_widths_[static_cast<unsigned char>(ch[0])];
    if (w < 0) w = TextWidth(font_, ch);
    return w;
  }
  return TextWidth(font_, ch);
}

int EditLayout::x_of(std::string_view row, std::size_t end) const {
  row = row.substr(0, std::min(end, row.size()));
  if (!mask_.empty()) return static_cast<int>(CountChars(row)) * mask_width_;
  int x = 0;
  for (;;) {
    std::size_t tab = row.find('\t');
    x += TextWidth(font_, row.substr(0, tab));
    if (tab == std::string_view::npos) return x;
    x = next_tab_stop(x);
    row.remove_prefix(tab + 1);
  }
}

std::size_t EditLayout::offset_at(std::string_view row, int x) const {
  int left = 0;
  for (std::size_t p = 0; p < row.size();) {
    std::size_t q = NextCharBoundary(row, p);
    int w = (row[p] == '\t' && mask_.empty()) ? next_tab_stop(left) - left : char_width(row.substr(p, q - p));
    if (x < left + w / 2 + w % 2) return p;
    left += w;
    p = q;
  }
  return row.size();
}

std::size_t EditLayout::row_end(std::string_view line, std::size_t start) const {
  if (wrap_width_ <= 0) return line.size();
  std::size_t fit = start;
  int x = 0;
  for (std::size_t p = start; p < line.size();) {
    std::size_t q = NextCharBoundary(line, p);
    x = (line[p] == '\t' && mask_.empty()) ? next_tab_stop(x) : x + char_width(line.substr(p, q - p));
    if (x > wrap_width_ && p > start) break;
    fit = q;
    p = q;
  }
  if (fit >= line.size()) return line.size();
  if (is_blank(line[fit])) {
    while (fit < line.size() && is_blank(line[fit])) ++fit;
    return fit;
  }
  for (std::size_t b = fit; b > start + 1; --b)
    if (is_blank(line[b - 1])) return b;
  return fit;
}

std::vector<std::size_t> EditLayout::row_starts(std::string_view line, std::size_t stop) const {
  std::vector<std::size_t> starts{0};
  if (wrap_width_ <= 0) return starts;
  for (std::size_t s = 0;;) {
    std::size_t e = row_end(line, s);
    if (e >= line.size()) break;
    starts.push_back(e);
    if (stop != std::string_view::npos && stop < e) break;
    s = e;
  }
  return starts;
}

}  // namespace tvx
