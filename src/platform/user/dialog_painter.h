// Draws dialogs (the "#32770" class, top-level or a property page inside a sheet) and the frame
// of any top-level window as a snapshot shows it: border, rounded corners and the caption bar
// with its title, close box ("x", greyed while the dialog disables it) and context-help button.
#pragma once
#include "platform/gdi/device_context.h"
#include "platform/types.h"

namespace tvx {

// The dialog's client area: its background. dc: logical (0, 0) is the client's top-left corner.
void PaintDialogBackground(HWND hwnd, gdi::DeviceContext& dc);
// The colour a top-level window's frame and client area show under their contents.
COLORREF TopLevelBackground(HWND hwnd);
// The frame of a top-level window. dc: logical (0, 0) is the window rectangle's top-left corner.
void PaintTopLevelFrame(HWND hwnd, gdi::DeviceContext& dc);

// What lies at a point of a top-level window's frame as PaintTopLevelFrame draws it (point in
// window coordinates: 0, 0 is the window rectangle's top-left corner).
enum class FramePart { none, caption, close_box, help_button };
FramePart TopLevelFramePartAt(HWND hwnd, POINT at);

}  // namespace tvx
