// Draws a popup menu window ("#32768"): its items with their check marks, submenu arrows and
// accelerator texts, separators, greyed items, and the highlighted item.
#pragma once
#include "platform/gdi/device_context.h"
#include "platform/types.h"

namespace tvx {

// dc: logical (0, 0) is the client area's top-left corner.
void PaintMenu(HWND hwnd, gdi::DeviceContext& dc);

}  // namespace tvx
