// Draws an "Edit" window: its rows as the control lays them out (wrapped or scrolled sideways),
// the selection, the caret, password masks (never the clear text), and the read-only and
// disabled looks; and tells the frame painter how its border and scroll bars look.
#pragma once
#include <optional>

#include "platform/gdi/theme.h"
#include "platform/types.h"

namespace tvx {

// dc: logical (0, 0) is the client area's top-left corner.
void PaintEdit(HWND hwnd, gdi::DeviceContext& dc);
gdi::theme::FieldLook EditFieldLook(HWND hwnd);
// The scroll bar's position over the rows (vertical) or pixels (horizontal) of the text.
std::optional<gdi::theme::ScrollBarLook> EditScrollBar(HWND hwnd, bool vertical);

}  // namespace tvx
