/*
 * Fills the client area, rules a one-pixel line along its bottom edge and then draws the labels
 * one by one, each in the rectangle the TabControl computes for it, so the layout is decided there
 * and only colours and insets here.
 */
#include "platform/user/controls/tab_control_painter.h"

#include "platform/user/controls/tab_control.h"
#include "platform/gdi/theme.h"
#include "platform/user/controls/painter_support.h"

namespace tvx {

void PaintTabControl(HWND hwnd, gdi::DeviceContext& dc) {
  namespace theme = gdi::theme;
  const TabControl* tabs = TabControl::of(hwnd);
  if (!tabs) return;
  const RECT client = PaintClientRect(hwnd);
  const bool enabled = PaintEnabled(hwnd);
  dc.fill_rect(client, theme::colors().window);
  dc.fill_rect({client.left, client.bottom - 1, client.right, client.bottom}, theme::colors().border);
  PreparePaintText(dc, hwnd, theme::colors().text);
  for (int i = 0; i < static_cast<int>(tabs->labels().size()); ++i) {
    RECT r = tabs->tab_rect(hwnd, i);
    const bool selected = i == tabs->selected();
    dc.set_text_color(!enabled ? theme::colors().text_disabled : selected ? theme::colors().text : theme::colors().text_secondary);
    // The bottom three pixels are kept free on every tab, selected or not, so a label does not
    // shift when the accent bar appears under it.
    RECT text{r.left, r.top, r.right, r.bottom - 3};
    dc.draw_text(tabs->labels()[static_cast<std::size_t>(i)], &text,
                 gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_CENTER);
    if (selected) {
      dc.round_rect({r.left + 4, r.bottom - 3, r.right - 4, r.bottom}, 1,
                    gdi::Paint{.fill = enabled ? theme::colors().accent : theme::colors().accent_disabled});
      if (tabs->focused()) theme::draw_focus_ring(dc, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 4}, 4);
    }
  }
}

}  // namespace tvx
