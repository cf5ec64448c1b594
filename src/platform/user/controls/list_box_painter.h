// Draws a "ListBox" window and the list of a combo box ("ComboLBox"): the items from the top
// index, the selection, the focused item, tab stops, and each item's check box in a check list;
// and tells the frame painter how its border and scroll bars look.
#pragma once
#include <optional>

#include "platform/gdi/theme.h"
#include "platform/types.h"

namespace tvx {

// dc: logical (0, 0) is the client area's top-left corner.
void PaintListBox(HWND hwnd, gdi::DeviceContext& dc);
gdi::theme::FieldLook ListBoxFieldLook(HWND hwnd);
// The scroll bar's position over the items (vertical) or the horizontal extent in pixels.
std::optional<gdi::theme::ScrollBarLook> ListBoxScrollBar(HWND hwnd, bool vertical);

}  // namespace tvx
