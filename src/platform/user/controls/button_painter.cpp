#include "platform/user/controls/button_painter.h"

#include <algorithm>

#include "platform/gdi/theme.h"
#include "platform/user/controls/button_control.h"
#include "platform/user/controls/control_colors.h"
#include "platform/user/controls/painter_support.h"

namespace tvx {
namespace {

namespace theme = gdi::theme;

// Horizontal alignment of the label from BS_LEFT / BS_RIGHT / BS_CENTER; kinds differ in the default.
UINT label_alignment(DWORD style, UINT fallback) {
  // BS_CENTER is the BS_LEFT and BS_RIGHT bits together, so it also serves as the mask. With
  // neither bit set the fallback applies: centre for push buttons, left for the other kinds.
  switch (style & BS_CENTER) {
    case BS_LEFT: return gdi::DT_LEFT;
    case BS_RIGHT: return gdi::DT_RIGHT;
    case BS_CENTER: return gdi::DT_CENTER;
    default: return fallback;
  }
}

// The label: one line centred vertically, or words wrapped for BS_MULTILINE.
void draw_label(gdi::DeviceContext& dc, const std::string& text, RECT rect, DWORD style, UINT align) {
  if (text.empty()) return;
  if (style & BS_MULTILINE) {
    RECT measure = rect;
    // DT_VCENTER works only on a single line, so wrapped text is measured first (DT_CALCRECT draws
    // nothing) and centred by hand: text 20 high in a rectangle 50 high starts 15 below its top.
    // Text taller than the rectangle starts at the top, so its first lines stay visible.
    int h = dc.draw_text(text, &measure, gdi::DT_WORDBREAK | gdi::DT_CALCRECT | align);
    int top = rect.top + std::max(0, (rect.height() - h) / 2);
    RECT r{rect.left, top, rect.right, rect.bottom};
    dc.draw_text(text, &r, gdi::DT_WORDBREAK | align);
    return;
  }
  dc.draw_text(text, &rect, gdi::DT_SINGLELINE | gdi::DT_VCENTER | align);
}

// Where the label's text stands (as draw_label puts it), a little wider: the focus rectangle's
// place, kept inside the control.
RECT label_box(gdi::DeviceContext& dc, const std::string& text, const RECT& rect, DWORD style, UINT align,
               const RECT& client) {
  RECT m = rect;
  if (text.empty()) {
    // An empty label gets no width but keeps the full height, so focus still shows as a narrow
    // box.
    m.right = m.left;
  } else {
    dc.draw_text(text, &m, gdi::DT_CALCRECT | ((style & BS_MULTILINE) ? gdi::DT_WORDBREAK : gdi::DT_SINGLELINE) | align);
  }
  // Measuring can give a size larger than the label's rectangle; the box is cut to what the label
  // may fill.
  const int w = std::min<int>(m.width(), rect.width()), h = std::min<int>(m.height(), rect.height());
  int left = rect.left;
  if (align == gdi::DT_RIGHT) left = rect.right - w;
  else if (align == gdi::DT_CENTER) left = rect.left + (rect.width() - w) / 2;
  const int top = rect.top + std::max(0, (static_cast<int>(rect.height()) - h) / 2);
  const int margin = theme::scaled(1) + 1;
  return RECT{std::max(client.left, static_cast<LONG>(left - margin)), std::max(client.top, static_cast<LONG>(top - 1)),
              std::min(client.right, static_cast<LONG>(left + w + margin)),
              std::min(client.bottom, static_cast<LONG>(top + h + 1))};
}

void paint_push(HWND hwnd, const ButtonControl& b, gdi::DeviceContext& dc, const RECT& client) {
  DWORD style = PaintStyleOf(hwnd);
  theme::ButtonLook look{.enabled = PaintEnabled(hwnd), .pressed = b.pushed(), .focused = b.focused(),
                         .is_default = b.is_default()};
  // The pressed state changes only the look handed to the theme; the label's rectangle is the same
  // either way.
  theme::draw_button_face(dc, client, look);
  PreparePaintText(dc, hwnd, theme::button_text_color(look));
  RECT text{client.left + 4, client.top + 1, client.right - 4, client.bottom - 1};
  draw_label(dc, b.text(), text, style, label_alignment(style, gdi::DT_CENTER));
}

void paint_indicator(HWND hwnd, const ButtonControl& b, gdi::DeviceContext& dc, const RECT& client) {
  DWORD style = PaintStyleOf(hwnd);
  bool enabled = PaintEnabled(hwnd);
  bool at_right = (style & BS_LEFTTEXT) != 0;
  RECT box = theme::indicator_rect(client, at_right);
  // Room for the focus ring beside the indicator.
  if (!at_right) {
    box.left += 2, box.right += 2;
  } else {
    box.left -= 2, box.right -= 2;
  }
  theme::IndicatorLook look{.check = static_cast<int>(b.check()), .enabled = enabled, .pressed = b.pushed(),
                            .focused = b.focused()};
  if (b.is_radio()) theme::draw_radio_button(dc, box, look);
  else theme::draw_check_box(dc, box, look);

  PreparePaintText(dc, hwnd, enabled ? theme::colors().text : theme::colors().text_disabled);
  RECT text = at_right ? RECT{client.left, client.top, box.left - theme::scaled(theme::kIndicatorGap), client.bottom}
                       : RECT{box.right + theme::scaled(theme::kIndicatorGap), client.top, client.right, client.bottom};
  const UINT align = label_alignment(style, gdi::DT_LEFT);
  draw_label(dc, b.text(), text, style, align);
  if (b.focused() && enabled) theme::draw_focus_rect(dc, label_box(dc, b.text(), text, style, align, client));
}

// The frame runs through the middle of the caption's first line; the caption sits on it, on a
// patch of the dialog's background. The inside is left alone: the controls it groups show.
void paint_group_box(HWND hwnd, const ButtonControl& b, gdi::DeviceContext& dc, const RECT& client) {
  bool enabled = PaintEnabled(hwnd);
  PreparePaintText(dc, hwnd, enabled ? theme::colors().text : theme::colors().text_disabled);
  gdi::TextMetrics tm;
  dc.get_text_metrics(&tm);
  RECT frame{client.left, client.top + tm.tmHeight / 2, client.right, client.bottom};
  dc.round_rect(frame, theme::kFrameRadius, gdi::Paint{.stroke = enabled ? theme::colors().border : theme::colors().border_disabled});
  const std::string text = b.text();
  if (text.empty()) return;
  RECT caption{client.left + 8, client.top, client.right - 8, client.top + tm.tmHeight};
  RECT measure = caption;
  dc.draw_text(text, &measure, gdi::DT_SINGLELINE | gdi::DT_CALCRECT);
  measure.right = std::min(measure.right, caption.right);
  dc.fill_rect({measure.left - 3, caption.top, measure.right + 3, caption.bottom}, theme::colors().window);
  dc.draw_text(text, &caption, gdi::DT_SINGLELINE | label_alignment(PaintStyleOf(hwnd), gdi::DT_LEFT));
}

}  // namespace

void PaintButton(HWND hwnd, gdi::DeviceContext& dc) {
  if (!GetWindowExtra<ButtonControl>(hwnd)) return;
  // The parent is asked as the platform asks it before a button paints; a button keeps the
  // theme's look whatever it answers (as themed push buttons do), and it may even destroy it.
  AskControlColors(hwnd, dc, WM_CTLCOLORBTN, theme::colors().text, theme::colors().window);
  const ButtonControl* b = GetWindowExtra<ButtonControl>(hwnd);
  if (!b) return;
  RECT client = PaintClientRect(hwnd);
  if (b->is_group_box()) paint_group_box(hwnd, *b, dc, client);
  else if (b->is_radio() || b->is_check_box()) paint_indicator(hwnd, *b, dc, client);
  else paint_push(hwnd, *b, dc, client);
}

}  // namespace tvx
