// Solid brushes: what a parent answers to WM_CTLCOLORSTATIC / WM_CTLCOLOREDIT to fill a control's
// background. A brush lives from CreateSolidBrush until DeleteObject; a handle that names no
// live brush (a stray answer such as TRUE) is never read.
#pragma once
#include <optional>

#include "platform/gdi/gdi_types.h"

namespace tvx::gdi {

struct Brush {
  COLORREF color = 0;
};

}  // namespace tvx::gdi

namespace tvx {

using HBRUSH = const gdi::Brush*;

HBRUSH CreateSolidBrush(COLORREF color);
BOOL DeleteObject(HBRUSH brush);
// The colour of a live brush; nothing for a handle that names none.
std::optional<COLORREF> BrushColor(HBRUSH brush);

}  // namespace tvx
