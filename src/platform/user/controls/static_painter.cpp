#include "platform/user/controls/static_painter.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/gdi/theme.h"
#include "platform/user/controls/control_colors.h"
#include "platform/user/controls/painter_support.h"
#include "platform/user/controls/static_control.h"
#include "platform/user/picture_registry.h"
#include "platform/user/stock_images.h"

namespace tvx {
namespace {

namespace theme = gdi::theme;

// Pixels between a sunken box's edge (WS_EX_STATICEDGE, drawn with the frame) and its text.
constexpr int kSunkenPadding = 2;

// The picture an image static names: one the resources registered, or a system icon by its
// number (a message box names its symbol so).
const gdi::Image* picture_of(const StaticControl& s) {
  const StaticControl::ImageResource& r = s.image_resource();
  if (!r.name.empty()) return FindPicture(r.name);
  if (std::optional<StockImage> stock = stock_image_of_icon(r.id)) return &stock_image(*stock);
  return r.id > 0 ? FindPicture("#" + std::to_string(r.id)) : nullptr;
}

// A picture shows at its own size (at the screen's scale) from the top-left corner (centred with SS_CENTERIMAGE), and
// shrinks to fit a control smaller than it.
void paint_picture(const StaticControl& s, DWORD style, gdi::DeviceContext& dc, const RECT& client) {
  const gdi::Image* picture = picture_of(s);
  if (!picture) return;
  // Designed at 96 dpi: on a scaled screen the picture grows with the text.
  SIZE natural = picture->natural_size();
  natural = SIZE{theme::scaled(natural.cx), theme::scaled(natural.cy)};
  RECT target = client;
  if (client.width() >= natural.cx && client.height() >= natural.cy) {
    int left = client.left, top = client.top;
    if (style & SS_CENTERIMAGE) {
      left += (client.width() - natural.cx) / 2;
      top += (client.height() - natural.cy) / 2;
    }
    target = RECT{left, top, left + natural.cx, top + natural.cy};
  }
  dc.draw_image(*picture, target);
}

void paint_text(HWND hwnd, const StaticControl& s, DWORD style, gdi::DeviceContext& dc, RECT rect, COLORREF text) {
  // A disabled label is greyed whatever colour its parent chose.
  PreparePaintText(dc, hwnd, PaintEnabled(hwnd) ? text : theme::colors().text_disabled);
  UINT format = gdi::DT_EXPANDTABS;
  switch (s.alignment()) {
    case SS_CENTER: format |= gdi::DT_CENTER; break;
    case SS_RIGHT: format |= gdi::DT_RIGHT; break;
    default: break;
  }
  if (s.word_wrap()) format |= gdi::DT_WORDBREAK;
  if (s.no_prefix()) format |= gdi::DT_NOPREFIX;
  // One line centred vertically, as SS_CENTERIMAGE asks of a text static.
  if (style & SS_CENTERIMAGE) format = (format & ~gdi::DT_WORDBREAK) | gdi::DT_SINGLELINE | gdi::DT_VCENTER;
  dc.draw_text(s.text(), &rect, format);
}

void paint_shape(DWORD kind, gdi::DeviceContext& dc, const RECT& client) {
  switch (kind) {
    case SS_BLACKRECT: dc.fill_rect(client, theme::colors().text); break;
    case SS_GRAYRECT: dc.fill_rect(client, theme::colors().border); break;
    case SS_WHITERECT: dc.fill_rect(client, theme::colors().view); break;
    case SS_BLACKFRAME: dc.frame_rect(client, theme::colors().text); break;
    case SS_ETCHEDFRAME: dc.round_rect(client, theme::kFrameRadius, gdi::Paint{.stroke = theme::colors().border}); break;
    case SS_ETCHEDHORZ: dc.fill_rect({client.left, client.top, client.right, client.top + 1}, theme::colors().border); break;
    default: break;
  }
}

}  // namespace

void PaintStatic(HWND hwnd, gdi::DeviceContext& dc) {
  if (!GetWindowExtra<StaticControl>(hwnd)) return;
  // The parent chooses the colours (and may even destroy the control while it is asked).
  const ControlColors colors = AskControlColors(hwnd, dc, WM_CTLCOLORSTATIC, theme::colors().text, theme::colors().window);
  const StaticControl* s = GetWindowExtra<StaticControl>(hwnd);
  if (!s) return;
  const DWORD style = PaintStyleOf(hwnd);
  RECT client = PaintClientRect(hwnd);
  if (colors.fill && (s->shows_text() || s->shows_image())) dc.fill_rect(client, *colors.fill);
  RECT inner = client;
  if (s->sunken()) {
    dc.fill_rect(client, theme::colors().view);
    inner = RECT{client.left + kSunkenPadding, client.top, client.right - kSunkenPadding, client.bottom};
  }
  if (s->shows_image()) paint_picture(*s, style, dc, inner);
  else if (s->shows_text()) paint_text(hwnd, *s, style, dc, inner, colors.text);
  else paint_shape(s->kind(), dc, client);
}

}  // namespace tvx
