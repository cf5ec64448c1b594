#include "platform/user/controls/control_colors.h"

#include "platform/gdi/brush.h"

namespace tvx {

ControlColors AskControlColors(HWND control, gdi::DeviceContext& dc, UINT msg, COLORREF text, COLORREF background) {
  dc.set_text_color(text);
  dc.set_bk_color(background);
  ControlColors colors{text, background, std::nullopt};
  HWND parent = GetParent(control);
  if (!parent || (GetWindowLongPtr(control, GWL_STYLE) & WS_CHILD) == 0) return colors;
  LRESULT answer = SendMessage(parent, msg, reinterpret_cast<WPARAM>(&dc), reinterpret_cast<LPARAM>(control));
  // What the parent left in the context: setting a colour answers the one it replaces.
  colors.text = dc.set_text_color(text);
  dc.set_text_color(colors.text);
  colors.background = dc.set_bk_color(background);
  dc.set_bk_color(colors.background);
  colors.fill = BrushColor(reinterpret_cast<HBRUSH>(answer));
  return colors;
}

}  // namespace tvx
