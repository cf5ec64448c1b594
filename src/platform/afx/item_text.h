// Text in and out of the list controls' messages, shared by the list box and combo box wrappers.
#pragma once
#include <string_view>

#include "platform/afx/cstring_util.h"
#include "platform/user/window_system.h"

namespace tvx {

// Sends a message whose lParam is a text (copied, so that it ends with a NUL).
LRESULT SendTextMessage(HWND control, UINT message, WPARAM wp, std::string_view text);
// An item's text through the control's length and text messages; empty for a bad index.
CString ItemText(HWND control, UINT length_message, UINT text_message, int index);

}  // namespace tvx
