// Which windows of the library a desktop shows as popups rather than as windows of their own:
// menus, a combo box's list and tool windows. They have no frame of the desktop's, are placed where
// the library puts them and hold the pointer and keyboard while they are up (X11 and Wayland alike).
#pragma once
#include "platform/types.h"

namespace tvx {

bool ShownAsPopup(HWND hwnd);

}  // namespace tvx
