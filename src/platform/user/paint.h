// Painting: a presenter draws a top-level window by running its windows' WM_PAINT handlers on
// one device context (an X11 window's surface, a snapshot image). Controls draw in their own
// client coordinates; the pass sets the viewport origin and clip for each.
#pragma once
#include "platform/gdi/device_context.h"
#include "platform/user/window_system.h"

namespace tvx {

struct PAINTSTRUCT {
  gdi::HDC hdc = nullptr;
  BOOL fErase = TRUE;
  RECT rcPaint{};  // client coordinates
};

// Inside a WM_PAINT handler: the context prepared for this window (nullptr outside a painting
// pass, when there is nothing to draw on: the handler then draws nothing).
gdi::HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// Draws the top-level window's client area and every visible child, children after their
// parent, in creation order, on dc whose device origin is the client area's top-left corner.
void PaintWindowTree(HWND top, gdi::DeviceContext& dc);
// Draws the window's frame (border and caption bar with its text and close box) on dc whose
// device origin is the window rectangle's top-left corner, then the client area: what a
// snapshot shows when no window manager draws the frame.
void PaintWholeWindow(HWND top, gdi::DeviceContext& dc);

// Carets blink: a presenter that shows them flips the phase on its blink timer and redraws the
// focused window. Visible unless a presenter says otherwise, so snapshots always show them.
void SetCaretBlinkPhase(bool visible);
bool CaretBlinkPhase();

}  // namespace tvx
