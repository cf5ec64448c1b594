// The colours a control paints with, as its parent chooses them on the platform: the painter's
// own colours go into the context first, then the parent hears WM_CTLCOLORSTATIC or
// WM_CTLCOLOREDIT (wParam the context, lParam the control) and may change the text and background
// colours of the context and answer a brush for the background.
#pragma once
#include <optional>

#include "platform/gdi/device_context.h"
#include "platform/user/window_system.h"

namespace tvx {

struct ControlColors {
  COLORREF text = 0;
  COLORREF background = 0;             // of the text (with an opaque background mode)
  std::optional<COLORREF> fill;        // the parent's brush for the whole control, if it gave one
};

// Asks the parent (msg: WM_CTLCOLORSTATIC or WM_CTLCOLOREDIT) and leaves the answer's text and
// background colours selected in the context.
ControlColors AskControlColors(HWND control, gdi::DeviceContext& dc, UINT msg, COLORREF text, COLORREF background);

}  // namespace tvx
