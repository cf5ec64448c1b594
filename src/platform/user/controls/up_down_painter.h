// Draws an up-down control ("msctls_updown32"): two small flat buttons with their arrows, the one
// held down shown pressed.
#pragma once
#include "platform/gdi/device_context.h"
#include "platform/types.h"

namespace tvx {

// dc: logical (0, 0) is the client area's top-left corner.
void PaintUpDown(HWND hwnd, gdi::DeviceContext& dc);

}  // namespace tvx
