/*
 * Paints the selection field in two passes: PaintComboBox lays down the background, the arrow
 * button and, for CBS_DROPDOWNLIST, the selected text; PaintComboBoxBorder adds the outline
 * afterwards. Both read their state from the ComboBox stored with the window and draw nothing for
 * CBS_SIMPLE. They share one rectangle and one look, so the passes line up.
 */
#include "platform/user/controls/combo_box_painter.h"

#include <algorithm>

#include "platform/gdi/theme.h"
#include "platform/user/controls/combo_box.h"
#include "platform/user/controls/painter_support.h"

namespace tvx {
namespace {

namespace theme = gdi::theme;

constexpr int kTextPadding = 4;

// The kind is a number in the low two bits, not a set of flags: CBS_DROPDOWNLIST (3) contains the
// bits of both others, so compare it with ==.
DWORD combo_kind(HWND hwnd) { return PaintStyleOf(hwnd) & 3; }

RECT field_rect(HWND hwnd, const ComboBox& c) {
  RECT client = PaintClientRect(hwnd);
  return RECT{client.left, client.top, client.right, std::min<LONG>(client.bottom, client.top + c.field_height())};
}

theme::FieldLook look_of(HWND hwnd, const ComboBox& c) {
  return theme::FieldLook{.enabled = PaintEnabled(hwnd), .focused = c.has_focus() || c.dropped()};
}

}  // namespace

void PaintComboBox(HWND hwnd, gdi::DeviceContext& dc) {
  const ComboBox* c = GetWindowExtra<ComboBox>(hwnd);
  if (!c || combo_kind(hwnd) == CBS_SIMPLE) return;
  const theme::FieldLook look = look_of(hwnd, *c);
  const RECT field = field_rect(hwnd, *c);
  dc.round_rect(field, theme::kFieldRadius, gdi::Paint{.fill = theme::field_background(look)});
  const RECT button = c->button_rect();
  theme::draw_arrow_button(dc, {button.left, button.top + 1, button.right - 1, button.bottom - 1},
                           theme::Glyph::chevron_down, c->dropped(), look.enabled);
  if (combo_kind(hwnd) == CBS_DROPDOWNLIST) {
    PreparePaintText(dc, hwnd, look.enabled ? theme::colors().text : theme::colors().text_disabled);
    RECT text{field.left + kTextPadding, field.top, button.left - 2, field.bottom};
    dc.draw_text(c->selection_text(), &text, gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_NOPREFIX);
  }
}

void PaintComboBoxBorder(HWND hwnd, gdi::DeviceContext& dc) {
  const ComboBox* c = GetWindowExtra<ComboBox>(hwnd);
  if (!c || combo_kind(hwnd) == CBS_SIMPLE) return;
  const RECT field = field_rect(hwnd, *c);
  // The edit field's square corners are put back to the dialog's colour outside the rounding.
  if (c->edit()) {
    // The right and bottom edges are exclusive: with right at 100 a patch covers 98 and 99. The
    // border must follow, or the patches would cut into its corners.
    for (POINT p : {POINT{field.left, field.top}, POINT{field.right - 2, field.top}, POINT{field.left, field.bottom - 2},
                    POINT{field.right - 2, field.bottom - 2}})
      dc.fill_rect({p.x, p.y, p.x + 2, p.y + 2}, theme::colors().window);
  }
  theme::draw_field_border(dc, field, look_of(hwnd, *c));
}

}  // namespace tvx
