/*
 * Measures one line of text in pixels and maps between byte offsets and x positions, for a plain,
 * tabbed, masked or shaped row. Unshaped text is measured piece by piece from the left, while
 * shaped text goes through shaped_clusters, whose clusters x_of, offset_at and spans read for
 * their edges and direction. Wrapping is separate: row_starts calls row_end repeatedly, and each
 * row begins where the last one ended. Offsets are relative to the row or line passed in, and x
 * starts at 0 on its left edge.
 */
#include "platform/user/controls/edit_layout.h"

#include <algorithm>

#include "platform/user/controls/edit_text.h"
#include "platform/user/font_metrics.h"

namespace tvx {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// A negative wrap width becomes 0, which row_end and row_starts take as no wrapping.
EditLayout::EditLayout(HFONT font, int wrap_width, std::string mask)
    : font_(font), wrap_width_(std::max(wrap_width, 0)), mask_(std::move(mask)) {
  FontMetrics m = MetricsOf(font);
  line_height_ = std::max(1, m.height + m.external_leading);
  tab_width_ = std::max(1, 8 * m.ave_char_width);
  if (!mask_.empty()) {
    // A lower-case letter stands about 0.42 of the cell high in the faces the dialogs use.
    mask_dot_ = std::max(3, (m.height * 42 + 50) / 100);
    // The cell holds the dot plus a gap: a height of 16 gives a dot of 7 and a gap of 3, so at
    // least 10 pixels even if the mask text is narrower.
    mask_width_ = std::max(TextWidth(font, mask_), mask_dot_ + std::max(2, mask_dot_ / 2));
  }
  // -1 marks a width not measured yet, since 0 can be a real width.
  ascii_widths_.fill(-1);
}

int EditLayout::char_width(std::string_view ch) const {
  if (!mask_.empty()) return mask_width_;
  if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x80) {
    int& w = ascii_widths_[static_cast<unsigned char>(ch[0])];
    if (w < 0) w = TextWidth(font_, ch);
    return w;
  }
  // Kept for the characters a text is made of; a text of ever new ones is measured as it goes.
  constexpr std::size_t kKept = 4096;
  if (auto it = other_widths_.find(std::string(ch)); it != other_widths_.end()) return it->second;
  const int w = TextWidth(font_, ch);
  if (other_widths_.size() < kKept) other_widths_.emplace(ch, w);
  return w;
}

bool EditLayout::shaped(std::string_view row) const { return mask_.empty() && TextIsShaped(row); }

// Tabs split the row and each piece is shaped alone, so its clusters come back relative to the
// piece and are shifted by its byte start and its x.
std::vector<gdi::ShapedCluster> EditLayout::shaped_clusters(std::string_view row, int* width) const {
  std::vector<gdi::ShapedCluster> out;
  int x = 0;
  for (std::size_t start = 0;;) {
    const std::size_t tab = row.find('\t', start);
    const std::string_view piece = row.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    int right = x;
    for (gdi::ShapedCluster c : TextClusters(font_, piece)) {
      c.start += start, c.end += start, c.left += x, c.right += x;
      right = std::max(right, c.right);
      out.push_back(c);
    }
    // The piece's width is its extent, as it is drawn.
    x += piece.empty() ? 0 : TextWidth(font_, piece);
    if (tab == std::string_view::npos) break;
    out.push_back({tab, tab + 1, x, next_tab_stop(x), false});
    x = next_tab_stop(x);
    start = tab + 1;
  }
  if (width) *width = x;
  return out;
}

int EditLayout::width(std::string_view row) const {
  if (!shaped(row)) return x_of(row, row.size());
  int w = 0;
  shaped_clusters(row, &w);
  return w;
}

// Returns several ranges because neighbouring bytes can lie apart on screen where directions mix.
// In shaped text a cluster only partly inside [a, b) is left out.
std::vector<std::pair<int, int>> EditLayout::spans(std::string_view row, std::size_t a, std::size_t b) const {
  std::vector<std::pair<int, int>> out;
  if (a >= b) return out;
  if (!shaped(row)) {
    out.emplace_back(x_of(row, a), x_of(row, b));
    return out;
  }
  for (const gdi::ShapedCluster& c : shaped_clusters(row, nullptr))
    if (c.start >= a && c.end <= b && c.right > c.left) out.emplace_back(c.left, c.right);
  std::sort(out.begin(), out.end());
  std::vector<std::pair<int, int>> merged;
  for (const auto& span : out) {
    if (!merged.empty() && span.first <= merged.back().second)
      merged.back().second = std::max(merged.back().second, span.second);
    else
      merged.push_back(span);
  }
  return merged;
}

int EditLayout::x_of(std::string_view row, std::size_t end) const {
  if (shaped(row)) {
    int w = 0;
    const std::vector<gdi::ShapedCluster> clusters = shaped_clusters(row, &w);
    // The binary search relies on the clusters being in order of their start offsets, not of their
    // x.
    auto next = std::lower_bound(clusters.begin(), clusters.end(), end,
                                 [](const gdi::ShapedCluster& c, std::size_t at) { return c.start < at; });
    // A caret before a right-to-left cluster stands at its right edge. With no cluster starting at
    // this offset, the far edge of the preceding one is used.
    if (next != clusters.end() && next->start == end) return next->rtl ? next->right : next->left;
    if (next == clusters.begin()) return 0;
    const gdi::ShapedCluster& before = *(next - 1);
    return before.rtl ? before.left : before.right;
  }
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
  if (shaped(row)) {
    const std::vector<gdi::ShapedCluster> clusters = shaped_clusters(row, nullptr);
    if (clusters.empty()) return 0;
    const gdi::ShapedCluster* leftmost = &clusters.front();
    const gdi::ShapedCluster* rightmost = &clusters.front();
    for (const gdi::ShapedCluster& c : clusters) {
      if (x >= c.left && x < c.right) {
        // The half a reading starts from puts the caret before the character.
        const bool first_half = 2 * (x - c.left) < c.right - c.left;
        // For a cluster from 10 to 20, x = 12 gives start when it reads left to right and end when
        // it reads right to left.
        return first_half != c.rtl ? c.start : c.end;
      }
      if (c.left < leftmost->left) leftmost = &c;
      if (c.right > rightmost->right) rightmost = &c;
    }
    if (x < leftmost->left) return leftmost->rtl ? leftmost->end : leftmost->start;
    return rightmost->rtl ? rightmost->start : rightmost->end;
  }
  int left = 0;
  for (std::size_t p = 0; p < row.size();) {
    std::size_t q = NextCharBoundary(row, p);
    int w = (row[p] == '\t' && mask_.empty()) ? next_tab_stop(left) - left : char_width(row.substr(p, q - p));
    // The odd pixel counts to the left half: with a width of 7, x offsets 0 to 3 land before the
    // character and 4 to 6 after it.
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
    // The first character is accepted even if it is wider than the row; otherwise the row would be
    // empty and row_starts would never advance.
    if (x > wrap_width_ && p > start) break;
    fit = q;
    p = q;
  }
  if (fit >= line.size()) return line.size();
  // Blanks at the break stay on this row, even past the wrap width, so the next row starts with a
  // visible character.
  if (is_blank(line[fit])) {
    while (fit < line.size() && is_blank(line[fit])) ++fit;
    return fit;
  }
  // Breaks after the last blank that fits: "aaa bbb" with room for five characters gives 4, so
  // "bbb" moves down whole. A word too long for the row is cut at fit.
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
    // Ends early once a start beyond stop is stored, so the row holding stop has both its bounds
    // in the list.
    if (stop != std::string_view::npos && stop < e) break;
    s = e;
  }
  return starts;
}

}  // namespace tvx
