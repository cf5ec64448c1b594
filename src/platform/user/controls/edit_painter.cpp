#include "platform/user/controls/edit_painter.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/user/controls/control_colors.h"
#include "platform/user/controls/edit_control.h"
#include "platform/user/controls/painter_support.h"
#include "platform/user/paint.h"

namespace tvx {
namespace {

namespace theme = gdi::theme;

// Beyond this many lines the scroll bars count hard lines instead of laying out every row, so
// that drawing a long text stays quick.
constexpr std::size_t kExactScrollLines = 500;

struct RowView {
  std::string_view text;  // the row's bytes
  std::size_t start = 0;  // offset of its first byte in the control's text
};

class EditRows {
 public:
  EditRows(HWND hwnd, const EditControl& e, gdi::DeviceContext& dc, COLORREF text)
      : hwnd_(hwnd), e_(e), dc_(dc), layout_(e.layout()), format_(e.format_rect()) {
    line_height_ = layout_.line_height();
    // A single line stands in the middle of its field.
    if (!e.multiline()) y_offset_ = std::max(0, (format_.height() - line_height_) / 2);
    const bool enabled = PaintEnabled(hwnd);
    text_color_ = enabled ? text : theme::colors().text_disabled;
    has_selection_ = e.selection_start() < e.selection_end();
    show_selection_ = has_selection_ && enabled && (e.focused() || (PaintStyleOf(hwnd) & ES_NOHIDESEL));
  }

  void paint() {
    PreparePaintText(dc_, hwnd_, text_color_);
    const EditText& model = e_.model();
    int y = format_.top + y_offset_;
    const RECT client = PaintClientRect(hwnd_);
    if (!e_.multiline()) {
      paint_row({e_.text(), 0}, y);
    } else {
      for (std::size_t line = e_.top_line(); line < model.line_count() && y < client.bottom; ++line) {
        std::string_view text = model.line_text(line);
        const std::vector<std::size_t>& starts = e_.row_starts(line);
        std::size_t first = line == e_.top_line() ? std::min(e_.top_row(), starts.size() - 1) : 0;
        for (std::size_t r = first; r < starts.size() && y < client.bottom; ++r) {
          std::size_t end = r + 1 < starts.size() ? starts[r + 1] : text.size();
          paint_row({text.substr(starts[r], end - starts[r]), model.line_start(line) + starts[r]}, y);
          y += line_height_;
        }
      }
    }
    paint_caret();
  }

 private:
  // A row's text, or for a password edit one dot per character where the mask character would
  // stand: the clear text is never drawn.
  void draw(int x, int y, std::string_view row) {
    if (layout_.mask().empty()) {
      dc_.tabbed_text_out(x, y, row, 0, nullptr, x);
      return;
    }
    const COLORREF color = dc_.set_text_color(0);
    dc_.set_text_color(color);
    int left = x;
    for (std::size_t p = 0; p < row.size();) {
      std::size_t q = NextCharBoundary(row, p);
      const int right = x + layout_.x_of(row, q);
      const int d = std::max(1, std::min(right - left - 1, layout_.mask_dot_size()));
      const int cx = (left + right) / 2, cy = y + line_height_ / 2;
      dc_.ellipse({cx - d / 2, cy - d / 2, cx - d / 2 + d, cy - d / 2 + d}, gdi::Paint{.fill = color});
      left = right;
      p = q;
    }
  }

  void paint_row(const RowView& row, int y) {
    const int x = format_.left + e_.row_origin(layout_.width(row.text)) - e_.x_offset();
    const std::string_view text = row.text;
    if (!show_selection_) {
      draw(x, y, text);
      return;
    }
    std::size_t a = std::clamp(e_.selection_start(), row.start, row.start + row.text.size()) - row.start;
    std::size_t b = std::clamp(e_.selection_end(), row.start, row.start + row.text.size()) - row.start;
    if (a >= b) {
      draw(x, y, text);
      return;
    }
    // The selected characters may stand in several spans when the row mixes directions.
    const COLORREF band_color = e_.focused() ? theme::colors().selection : theme::colors().selection_inactive;
    const std::vector<std::pair<int, int>> spans = layout_.spans(row.text, a, b);
    for (const auto& [left, right] : spans) dc_.fill_rect({x + left, y, x + right, y + line_height_}, band_color);
    // The row in its colour outside the bands, in the selection's colour inside them.
    int saved = dc_.save_dc();
    for (const auto& [left, right] : spans) dc_.exclude_clip_rect(x + left, y, x + right, y + line_height_);
    draw(x, y, text);
    dc_.restore_dc(saved);
    dc_.set_text_color(e_.focused() ? theme::colors().selection_text : theme::colors().selection_inactive_text);
    for (const auto& [left, right] : spans) {
      saved = dc_.save_dc();
      dc_.intersect_clip_rect(x + left, y, x + right, y + line_height_);
      draw(x, y, text);
      dc_.restore_dc(saved);
    }
    dc_.set_text_color(text_color_);
  }

  // The caret shows in a focused edit without a selection, in the visible phase of its blink.
  void paint_caret() {
    POINT at{};
    if (!e_.focused() || has_selection_ || !CaretBlinkPhase() || !e_.caret_position(&at)) return;
    const RECT client = PaintClientRect(hwnd_);
    int x = std::clamp(static_cast<int>(at.x), 0, std::max(0, static_cast<int>(client.right) - 1));
    int top = at.y + y_offset_;
    dc_.fill_rect({x, top, x + 1, top + line_height_}, theme::colors().text);
  }

  HWND hwnd_;
  const EditControl& e_;
  gdi::DeviceContext& dc_;
  EditLayout layout_;
  RECT format_;
  int line_height_ = 1;
  int y_offset_ = 0;
  COLORREF text_color_ = theme::colors().text;
  bool has_selection_ = false;
  bool show_selection_ = false;
};

// Rows of the whole text and the rows above the top one (hard lines for long texts).
std::pair<int, int> row_counts(const EditControl& e) {
  const EditText& m = e.model();
  if (!e.wraps() || m.line_count() > kExactScrollLines)
    return {static_cast<int>(m.line_count()), static_cast<int>(e.top_line())};
  int total = 0, above = 0;
  for (std::size_t line = 0; line < m.line_count(); ++line) {
    int rows = static_cast<int>(e.row_starts(line).size());
    if (line < e.top_line()) above += rows;
    if (line == e.top_line()) above += static_cast<int>(e.top_row());
    total += rows;
  }
  return {total, above};
}

int widest_line(const EditControl& e) {
  const EditText& m = e.model();
  if (m.line_count() > kExactScrollLines) return 0;
  const EditLayout& lay = e.layout();
  int widest = 0;
  for (std::size_t line = 0; line < m.line_count(); ++line) widest = std::max(widest, lay.width(m.line_text(line)));
  return widest;
}

}  // namespace

void PaintEdit(HWND hwnd, gdi::DeviceContext& dc) {
  const EditControl* e = GetWindowExtra<EditControl>(hwnd);
  if (!e) return;
  // A read-only or disabled edit asks as a static does; the parent may destroy it meanwhile.
  const bool as_static = e->read_only() || !PaintEnabled(hwnd);
  const COLORREF field = theme::field_background(EditFieldLook(hwnd));
  const ControlColors colors =
      AskControlColors(hwnd, dc, as_static ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, theme::colors().text, field);
  if (!(e = GetWindowExtra<EditControl>(hwnd))) return;
  dc.fill_rect(PaintClientRect(hwnd), colors.fill.value_or(field));
  EditRows(hwnd, *e, dc, colors.text).paint();
}

theme::FieldLook EditFieldLook(HWND hwnd) {
  const EditControl* e = GetWindowExtra<EditControl>(hwnd);
  return theme::FieldLook{.enabled = PaintEnabled(hwnd), .focused = e && e->focused(),
                          .read_only = e && e->read_only()};
}

std::optional<theme::ScrollBarLook> EditScrollBar(HWND hwnd, bool vertical) {
  const EditControl* e = GetWindowExtra<EditControl>(hwnd);
  if (!e) return std::nullopt;
  const RECT fr = e->format_rect();
  theme::ScrollBarLook look{.vertical = vertical, .enabled = PaintEnabled(hwnd)};
  if (vertical) {
    auto [total, above] = row_counts(*e);
    look.page = std::max(1, static_cast<int>(fr.height()) / std::max(1, e->layout().line_height()));
    look.range = std::max(total, above + look.page);
    look.pos = above;
  } else {
    look.page = std::max(1, static_cast<int>(fr.width()));
    look.pos = e->x_offset();
    look.range = std::max(widest_line(*e), look.pos + look.page);
  }
  return look;
}

}  // namespace tvx
