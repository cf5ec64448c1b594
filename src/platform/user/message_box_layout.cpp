// Message box layout: text wrapping and the template made for one box.
#include "platform/user/message_box_layout.h"

#include <algorithm>

#include "platform/gdi/theme.h"
#include "platform/user/char_widths.h"

namespace tvx {
namespace {

// Dialog-unit measures of the box (those of the platform's message boxes).
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;
constexpr int kIconPixels = 32;
// Room the caption bar needs besides its text (icon, close box), at 96 dpi.
constexpr int kCaptionExtraPixels = 60;
// The caption as window managers draw it: bold, and larger than the dialog's font (their title
// fonts run to 10 or 11 points where dialogs use 8). The box is made wide enough for it, as the
// platform widens a box for its caption.
constexpr int kTitlePoints = 10;

// Breaks one line without line ends into lines no wider than max_width, each given to emit with
// its width. A line is always a run of the text's bytes, so none is copied here.
template <class Emit>
void wrap_line(CharWidths& widths, std::string_view line, int max_width, Emit&& emit) {
  size_t cur_start = 0, cur_end = 0;  // the line being filled: line[cur_start, cur_end)
  int current_width = 0;
  bool emitted = false;
  auto put = [&](size_t from, size_t to, int width) {
    emit(line.substr(from, to - from), width);
    emitted = true;
  };
  size_t i = 0;
  while (i < line.size()) {
    // The next word with the spaces before it.
    size_t end = i;
    while (end < line.size() && line[end] == ' ') ++end;
    while (end < line.size() && line[end] != ' ') ++end;
    int word_width = widths.width(line.substr(i, end - i));
    if (current_width + word_width <= max_width) {
      if (cur_end == cur_start) cur_start = i;
      cur_end = end;
      current_width += word_width;
      i = end;
      continue;
    }
    if (cur_end > cur_start) {
      put(cur_start, cur_end, current_width);
      cur_start = cur_end = 0;
      current_width = 0;
      while (i < line.size() && line[i] == ' ') ++i;  // a broken line starts with its word
      continue;
    }
    // A word wider than the line: as many whole characters as fit on each line (at least one),
    // until the rest of the word fits; the rest then starts the next line.
    int rest = word_width;
    while (rest > max_width) {
      size_t take = 0;
      int taken = 0;
      while (i + take < end) {
        size_t n = Utf8CharLength(line, i + take);
        int w = widths.of(line.substr(i + take, n));
        if (take > 0 && taken + w > max_width) break;
        take += n;
        taken += w;
      }
      put(i, i + take, taken);
      i += take;
      rest -= taken;
    }
    cur_start = i;
    cur_end = end;
    current_width = rest;
    i = end;
  }
  if (cur_end > cur_start || !emitted) put(cur_start, cur_end, current_width);
}

// Calls emit(line, width) for every line the text shows within max_width.
template <class Emit>
void wrap_text(HFONT font, std::string_view text, int max_width, Emit&& emit) {
  CharWidths widths(font);
  size_t start = 0;
  for (;;) {
    size_t lf = text.find('\n', start);
    std::string_view line = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    wrap_line(widths, line, std::max(max_width, 1), emit);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
}

int ceil_div(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

}  // namespace

std::vector<std::string> WrapText(HFONT font, std::string_view text, int max_width, int* widest) {
  std::vector<std::string> lines;
  int widest_seen = 0;
  wrap_text(font, text, max_width, [&](std::string_view line, int width) {
    lines.emplace_back(line);
    widest_seen = std::max(widest_seen, width);
  });
  if (widest) *widest = widest_seen;
  return lines;
}

HFONT MessageBoxFont() { return FontFor("MS Sans Serif", 8); }

DialogTemplate MakeMessageBoxTemplate(const MessageBoxInfo& box, const RECT& desktop) {
  HFONT font = MessageBoxFont();
  SIZE base = DialogBaseUnits(font);
  auto dlu_x = [&](int px) { return ceil_div(px * 4, base.cx); };
  auto dlu_y = [&](int px) { return ceil_div(px * 8, base.cy); };
  int icon_id = MessageBoxIconId(box.type);

  // The text may take up to five eighths of the desktop's width, less the icon and margins.
  int icon_px = icon_id ? kIconPixels : 0;
  int max_text_px = std::max(100, desktop.width() * 5 / 8 - icon_px - 4 * kMargin * base.cx / 4);
  // Only the count of the lines and the widest matter here: no line is copied.
  int text_px = 0;
  std::size_t line_count = 0;
  wrap_text(font, box.text, max_text_px, [&](std::string_view, int width) {
    ++line_count;
    text_px = std::max(text_px, width);
  });
  int text_w = dlu_x(text_px) + 1;
  int text_h = dlu_y(static_cast<int>(line_count) * MetricsOf(font).height);
  int icon_w = icon_id ? dlu_x(kIconPixels) : 0;
  int icon_h = icon_id ? dlu_y(kIconPixels) : 0;

  int text_x = kMargin + (icon_id ? icon_w + kMargin : 0);
  int content_h = std::max(text_h, icon_h);
  int text_y = kMargin + (content_h - text_h) / 2;
  int n = static_cast<int>(box.buttons.size());
  int row_w = n * kButtonWidth + std::max(0, n - 1) * kButtonGap;
  int client_w = std::max({text_x + text_w + kMargin, row_w + 2 * kMargin,
                           dlu_x(TextWidth(FontFor("MS Sans Serif", kTitlePoints, true), box.caption) +
                                 gdi::theme::scaled(kCaptionExtraPixels))});
  int buttons_y = kMargin + content_h + kMargin;

  DialogTemplate t;
  t.caption = box.caption;
  t.cx = client_w;
  t.cy = buttons_y + kButtonHeight + kMargin;
  t.font_face = "MS Sans Serif";
  t.font_points = 8;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_CENTER;
  t.ex_style = (box.type & MB_SYSTEMMODAL) ? WS_EX_TOPMOST : 0;
  if (icon_id)
    t.items.push_back(MakeControl(ControlKind::icon, kMessageBoxIconId, "#" + std::to_string(icon_id), kMargin,
                                  kMargin + (content_h - icon_h) / 2, icon_w, icon_h));
  t.items.push_back(MakeControl(ControlKind::left_text, kMessageBoxTextId, box.text, text_x, text_y, text_w, text_h,
                                SS_NOPREFIX | WS_GROUP));
  int x = (client_w - row_w) / 2;
  for (int i = 0; i < n; ++i) {
    const MessageBoxButton& b = box.buttons[static_cast<size_t>(i)];
    ControlKind kind = b.id == box.default_id ? ControlKind::default_push_button : ControlKind::push_button;
    t.items.push_back(MakeControl(kind, b.id, b.text, x, buttons_y, kButtonWidth, kButtonHeight,
                                  WS_TABSTOP | (i == 0 ? WS_GROUP : 0)));
    x += kButtonWidth + kButtonGap;
  }
  return t;
}

}  // namespace tvx
