// Draws a "Static" window: text (wrapped or on one line, with its mnemonic underlined), the sunken
// box, icons and bitmaps of the library's pictures, rectangles, frames and etched lines.
#pragma once
#include "platform/gdi/device_context.h"
#include "platform/types.h"

namespace tvx {

// dc: logical (0, 0) is the client area's top-left corner.
void PaintStatic(HWND hwnd, gdi::DeviceContext& dc);

}  // namespace tvx
