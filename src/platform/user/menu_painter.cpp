/*
 * Paints one popup menu window from three sources: the window's scroll and highlight state, the
 * geometry measured for it, and the live item list behind its menu handle. The background comes
 * first, then the items that cross the view, clipped to it, and last the two arrow bands when the
 * menu scrolls. Items and bands share the theme's colours and glyphs, and nothing here changes the
 * menu or the window.
 */
#include "platform/user/menu_painter.h"

#include <algorithm>
#include <string>

#include "platform/gdi/theme.h"
#include "platform/user/menu_items.h"
#include "platform/user/menu_layout.h"
#include "platform/user/menu_window.h"

namespace tvx {
namespace {

namespace theme = gdi::theme;

constexpr int kHighlightInset = 3;  // the highlight's distance from the window's sides
constexpr int kMarkSize = 12;       // check mark and submenu arrow, at 96 dpi

void paint_item(gdi::DeviceContext& dc, const MenuItem& item, const RECT& r, bool highlighted) {
  if (item.separator()) {
    // A line one pixel high at the row's middle, and nothing else: a separator shows no highlight
    // or text.
    int y = r.top + r.height() / 2;
    dc.fill_rect({r.left + 6, y, r.right - 6, y + 1}, theme::colors().separator);
    return;
  }
  COLORREF text = item.greyed() ? theme::colors().text_disabled : theme::colors().text;
  if (highlighted) {
    // A greyed item can be highlighted from the keyboard, so it gets the inactive fill and keeps
    // its disabled text colour.
    dc.round_rect({r.left + kHighlightInset, r.top, r.right - kHighlightInset, r.bottom}, 4,
                  gdi::Paint{.fill = item.greyed() ? theme::colors().selection_inactive : theme::colors().selection});
    if (!item.greyed()) text = theme::colors().selection_text;
  }
  const int mid = r.top + r.height() / 2;
  const int mark = theme::scaled(kMarkSize), check_column = MenuCheckColumn(), arrow_column = MenuArrowColumn();
  if (item.checked()) {
    // Centres the mark in its column, one pixel to the right: at 96 dpi, (20 - 12) / 2 + 1 puts it
    // 5 pixels from the row's left edge.
    int left = r.left + (check_column - mark) / 2 + 1;
    theme::draw_glyph(dc, theme::Glyph::check, {left, mid - mark / 2, left + mark, mid + mark / 2}, text);
  }
  if (item.popup()) {
    int left = r.right - arrow_column + (arrow_column - mark) / 2 - 1;
    theme::draw_glyph(dc, theme::Glyph::chevron_right, {left, mid - mark / 2, left + mark, mid + mark / 2}, text);
  }
  dc.set_text_color(text);
  RECT label{r.left + check_column, r.top, r.right - arrow_column, r.bottom};
  const std::size_t tab = item.text.find('\t');
  // Without a tab, find gives npos and substr(0, npos) is the whole text.
  dc.draw_text(item.text.substr(0, tab), &label, gdi::DT_SINGLELINE | gdi::DT_VCENTER);
  // The text after a tab (an accelerator) stands at the right.
  if (tab != std::string::npos)
    dc.draw_text(item.text.substr(tab + 1), &label, gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_RIGHT);
}

void paint_arrow(gdi::DeviceContext& dc, const RECT& band, theme::Glyph glyph, bool can_scroll) {
  dc.fill_rect(band, theme::colors().view);
  const int cx = band.left + band.width() / 2, cy = band.top + band.height() / 2;
  theme::draw_glyph(dc, glyph, {cx - kMarkSize / 2, cy - kMarkSize / 2, cx + kMarkSize / 2, cy + kMarkSize / 2},
                    can_scroll ? theme::colors().text : theme::colors().text_disabled);
}

}  // namespace

// Only the items in view are drawn (a binary search finds the first), so a long menu costs what
// it shows.
void PaintMenu(HWND hwnd, gdi::DeviceContext& dc) {
  const MenuWindow* w = MenuWindow::of(hwnd);
  RECT client{};
  GetClientRect(hwnd, &client);
  // Filled before the menu is looked up, so a window whose menu is gone still shows a clean
  // background.
  dc.fill_rect(client, theme::colors().view);
  const MenuHandle* menu = w ? FindMenu(w->menu()) : nullptr;
  if (!menu) return;
  dc.select_font(MenuFont());
  dc.set_bk_mode(gdi::TRANSPARENT);
  const MenuGeometry& g = w->geometry();
  const RECT view = w->view();
  const int saved = dc.save_dc();
  // An item partly scrolled out would otherwise draw over the arrow bands.
  dc.intersect_clip_rect(view.left, view.top, client.right, view.bottom);
  // item_at gives -1 when no item lies there, as in an empty menu; the loop then starts at 0 and
  // its bounds end it.
  const int first = std::max(0, g.item_at(w->scroll()));
  // Both counts are tested because the geometry keeps its measurements while the item list can
  // change under an open window.
  for (std::size_t i = static_cast<std::size_t>(first); i < g.count() && i < menu->items.size(); ++i) {
    const RECT r = w->item_rect(i);
    if (r.top >= view.bottom) break;
    paint_item(dc, menu->items[i], RECT{r.left, r.top, client.right, r.bottom}, static_cast<int>(i) == w->highlighted());
  }
  // The arrow bands lie outside the view, so the clip has to go before they are drawn.
  dc.restore_dc(saved);
  if (!w->scrolls()) return;
  // The greatest scroll offset: items 600 high in a view of 400 stop at 200, where the down arrow
  // turns to the disabled colour.
  const int last_scroll = g.height() - view.height();
  paint_arrow(dc, {0, 0, client.right, view.top}, theme::Glyph::chevron_up, w->scroll() > 0);
  paint_arrow(dc, {0, view.bottom, client.right, view.bottom + MenuScrollArrowHeight()}, theme::Glyph::chevron_down,
              w->scroll() < last_scroll);
}

}  // namespace tvx
