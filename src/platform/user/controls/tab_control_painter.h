// Draws a tab control ("SysTabControl32"): the labels in a row, the selected one underlined with
// the accent, a ring around it while the control has the focus.
#pragma once
#include "platform/gdi/device_context.h"
#include "platform/types.h"

namespace tvx {

// dc: logical (0, 0) is the client area's top-left corner.
void PaintTabControl(HWND hwnd, gdi::DeviceContext& dc);

}  // namespace tvx
