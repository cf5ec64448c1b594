// Centres a top-level window on the desktop.
#pragma once
#include "platform/types.h"

namespace tvx {

// Moves the window to the middle of the desktop, its size unchanged; a window larger than the
// desktop sticks to the top left corner.
void CenterOnDesktop(HWND hwnd);

}  // namespace tvx
