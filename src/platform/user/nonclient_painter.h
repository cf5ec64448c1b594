// Draws what lies between a window's rectangle and its client area: its scroll bars and, for a
// child, the border that WS_BORDER, WS_EX_CLIENTEDGE or WS_EX_STATICEDGE give it (a top-level
// window's frame is the dialog painter's).
#pragma once
#include "platform/gdi/device_context.h"
#include "platform/user/class_painters.h"

namespace tvx {

// dc: logical (0, 0) is the window's client top-left corner; the frame lies around it.
void PaintNonClient(HWND hwnd, gdi::DeviceContext& dc, const ClassPainter* painter);

}  // namespace tvx
