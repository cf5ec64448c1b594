// Draws a property sheet's tab strip in its WM_PAINT: the labels in a row, the selected one
// underlined with the accent, a ring around it while the strip has the focus.
#pragma once
#include "platform/types.h"

namespace tvx {

// The strip's WM_PAINT handler: draws through BeginPaint and EndPaint; answers 0.
LRESULT PaintSheetTabs(HWND hwnd);

}  // namespace tvx
