/*
 * Paints the strips around a window's client area, in coordinates whose (0, 0) is the client
 * corner. The insets and the client size come from the window record; the scroll bars go first,
 * then the corner between them, then a child's border along the outer edge. One field look, from
 * the class's painter or else from the enabled state, colours the places of bars that are not
 * shown as well as the border, so the parts match.
 */
#include "platform/user/nonclient_painter.h"

#include "platform/user/window_record.h"

namespace tvx {
namespace {

namespace theme = gdi::theme;

constexpr int kScrollBarWidth = 16;  // NonClientInsets' room for a bar at 96 dpi

theme::ScrollBarLook bar_look(HWND hwnd, const ClassPainter* painter, bool vertical, bool enabled) {
  std::optional<theme::ScrollBarLook> look;
  if (painter && painter->scroll_bar) look = painter->scroll_bar(hwnd, vertical);
  // A bar the class does not place shows no thumb.
  return look ? *look : theme::ScrollBarLook{.vertical = vertical, .enabled = enabled};
}

}  // namespace

void PaintNonClient(HWND hwnd, gdi::DeviceContext& dc, const ClassPainter* painter) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return;
  const RECT in = NonClientInsets(w->style, w->ex_style);
  const RECT client = ClientAreaInWindow(*w);
  const int cw = client.width(), ch = client.height();
  // The insets reach into negative coordinates: a 100 by 50 client with insets of 2 on each side
  // gives (-2, -2, 102, 52).
  const RECT outer{-in.left, -in.top, cw + in.right, ch + in.bottom};
  const bool enabled = !(w->style & WS_DISABLED);
  theme::FieldLook look = painter && painter->field_look ? painter->field_look(hwnd) : theme::FieldLook{.enabled = enabled};

  const COLORREF field = theme::field_background(look);
  auto bar = [&](const RECT& r, bool vertical_bar) {
    theme::ScrollBarLook bl = bar_look(hwnd, painter, vertical_bar, enabled);
    if (bl.shown) theme::draw_scroll_bar(dc, r, bl);
    else dc.fill_rect(r, field);
    return bl.shown;
  };
  const bool vertical = (w->style & WS_VSCROLL) != 0, horizontal = (w->style & WS_HSCROLL) != 0;
  const int bar_width = theme::scaled(kScrollBarWidth);
  bool any_shown = false;
  if (vertical) any_shown |= bar({cw, 0, cw + bar_width, ch}, true);
  // The |= form calls bar even when any_shown is already true; a short-circuiting || would leave
  // this strip unpainted.
  if (horizontal) any_shown |= bar({0, ch, cw, ch + bar_width}, false);
  if (vertical && horizontal)
    dc.fill_rect({cw, ch, cw + bar_width, ch + bar_width}, any_shown ? theme::colors().scroll_track : field);

  // The border's thickness is the left inset (scroll bars only widen the right and bottom).
  const int border = in.left;
  if (border <= 0 || w->top_level()) return;
  if (border > 1) {
    // A thick edge: the field's colour inside its outline.
    COLORREF fill = theme::field_background(look);
    // The outline keeps the outermost pixel, so each strip is border - 1 thick: a border of 2
    // leaves strips of 1.
    RECT inner{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1};
    dc.fill_rect({inner.left, inner.top, inner.right, inner.top + border - 1}, fill);
    dc.fill_rect({inner.left, inner.bottom - border + 1, inner.right, inner.bottom}, fill);
    dc.fill_rect({inner.left, inner.top, inner.left + border - 1, inner.bottom}, fill);
    dc.fill_rect({inner.right - border + 1, inner.top, inner.right, inner.bottom}, fill);
  }
  theme::draw_field_border(dc, outer, look);
}

}  // namespace tvx
