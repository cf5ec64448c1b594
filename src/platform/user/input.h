// Input as a person gives it, entering the queue where the platform's input would: presenters
// (a scripted user, the X server) call these, never a control's handlers.
#pragma once
#include "platform/user/window_system.h"

namespace tvx::input {

// A key press or release, addressed to the focused window (the active window when nothing has
// the focus). character: the code-page bytes the key types (first byte lowest), 0 for none.
// Returns false when no window of the library can take it.
bool key(UINT vk, bool down, DWORD character = 0);
// Press and release of a key, with Shift held for the press when shift is true.
bool press_key(UINT vk, DWORD character = 0, bool shift = false);
// A character typed (press and release of the key that types it).
bool type_character(DWORD character);

enum class Button { left, right, middle };
// A mouse button at a screen position: goes to the window that holds the capture, else to the
// enabled window under the point. double_click marks the second press of a double click.
// Returns the window that got it (nullptr when the point is over no window of the library, or
// over a window that is disabled because a modal loop runs).
HWND mouse_button(POINT screen, Button button, bool down, bool double_click = false);
HWND mouse_move(POINT screen);
HWND mouse_wheel(POINT screen, int delta);
// A click (press and release) at a screen position.
HWND click(POINT screen, Button button = Button::left);
HWND double_click(POINT screen);

// The centre of a window in screen coordinates.
POINT center_of(HWND hwnd);

// The virtual key that types an ASCII character on a US keyboard (0 when none), and whether
// Shift is needed for it.
UINT key_for_character(unsigned char c, bool* shift);

}  // namespace tvx::input

namespace tvx {
// Posts an input message with its character field.
BOOL PostInputMessage(const MSG& msg);
// Posts a key message that goes to the window with the focus when it is taken from the queue.
BOOL PostKeyboardInput(const MSG& msg);
}  // namespace tvx
