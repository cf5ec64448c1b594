// What every painter reads of the window it draws: its font, its client rectangle and whether it
// is enabled, without sending messages (painting must not look like the user's activity).
#pragma once
#include "platform/gdi/device_context.h"
#include "platform/user/font_metrics.h"
#include "platform/user/window_record.h"

namespace tvx {

// The window's font; a window given none uses the dialog default, as the layout measures it.
inline HFONT PaintFontOf(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  return w && w->font ? w->font : FontFor("MS Sans Serif", 8);
}

// Whether the window itself is enabled (a disabled owner does not grey its controls).
inline bool PaintEnabled(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  return w && !(w->style & WS_DISABLED);
}

inline DWORD PaintStyleOf(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  return w ? w->style : 0;
}

inline RECT PaintClientRect(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

// Selects the window's font and the text colour, with a transparent text background.
inline void PreparePaintText(gdi::DeviceContext& dc, HWND hwnd, COLORREF color) {
  dc.select_font(PaintFontOf(hwnd));
  dc.set_bk_mode(gdi::TRANSPARENT);
  dc.set_text_color(color);
}

}  // namespace tvx
