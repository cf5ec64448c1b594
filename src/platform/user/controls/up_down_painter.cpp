/*
 * Draws the rounded background, a line between the halves and the two arrow buttons. The halves
 * come from UpDown::part_rect, which the control's mouse handling also uses, so what is drawn is
 * what is clicked; only the colours, insets and glyphs are chosen here.
 */
#include "platform/user/controls/up_down_painter.h"

#include "platform/gdi/theme.h"
#include "platform/user/controls/painter_support.h"
#include "platform/user/controls/up_down.h"

namespace tvx {

void PaintUpDown(HWND hwnd, gdi::DeviceContext& dc) {
  namespace theme = gdi::theme;
  const UpDown* u = GetWindowExtra<UpDown>(hwnd);
  if (!u) return;
  const bool enabled = PaintEnabled(hwnd);
  const RECT client = PaintClientRect(hwnd);
  dc.round_rect(client, theme::kFieldRadius,
                gdi::Paint{.fill = enabled ? theme::colors().button : theme::colors().button_disabled,
                           .stroke = enabled ? theme::colors().border : theme::colors().border_disabled});
  const RECT up = u->part_rect(UpDown::Part::up), down = u->part_rect(UpDown::Part::down);
  const bool horizontal = u->horizontal();
  // A line between the two arrows.
  if (horizontal) dc.fill_rect({down.right, client.top + 3, down.right + 1, client.bottom - 3}, theme::colors().separator);
  else dc.fill_rect({client.left + 3, up.bottom, client.right - 3, up.bottom + 1}, theme::colors().separator);
  auto arrow = [&](const RECT& r, UpDown::Part part, theme::Glyph glyph) {
    // The inset leaves room for the outline and the dividing line: at a height of 20 the line
    // fills row 10 and the lower button starts at row 11.
    RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    theme::draw_arrow_button(dc, inner, glyph, u->pressed() == part, enabled);
  };
  arrow(up, UpDown::Part::up, horizontal ? theme::Glyph::chevron_right : theme::Glyph::chevron_up);
  arrow(down, UpDown::Part::down, horizontal ? theme::Glyph::chevron_left : theme::Glyph::chevron_down);
}

}  // namespace tvx
