// One listener hears of every window that changed how it looks or what it holds: the window
// system calls it wherever a window is invalidated (its text, state, items, visibility, or a
// child made or destroyed). The accessibility layer listens; nothing is called when none does.
#pragma once
#include "platform/types.h"

namespace tvx {

using WindowChangeListener = void (*)(HWND hwnd);
// nullptr stops listening.
void SetWindowChangeListener(WindowChangeListener listener);
void NotifyWindowChanged(HWND hwnd);

}  // namespace tvx
