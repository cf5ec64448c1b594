// Draws a "Button" window: push and default push buttons, check boxes, radio buttons and group
// boxes, in every state the control reports (pressed, focused, checked, disabled).
#pragma once
#include "platform/gdi/device_context.h"
#include "platform/types.h"

namespace tvx {

// dc: logical (0, 0) is the client area's top-left corner.
void PaintButton(HWND hwnd, gdi::DeviceContext& dc);

}  // namespace tvx
