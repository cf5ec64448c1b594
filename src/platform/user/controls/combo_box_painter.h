// Draws a "ComboBox" window: the closed field with the selected text (or, with an edit field,
// around that field) and the drop-down arrow. The dropped list is a "ComboLBox" window of its own.
#pragma once
#include "platform/gdi/device_context.h"
#include "platform/types.h"

namespace tvx {

// dc: logical (0, 0) is the client area's top-left corner.
void PaintComboBox(HWND hwnd, gdi::DeviceContext& dc);
// After the edit field has drawn itself: the field's border over it.
void PaintComboBoxBorder(HWND hwnd, gdi::DeviceContext& dc);

}  // namespace tvx
