/*
 * Moves a window to half the space left over: 800 by 600 on a 1920 by 1080 desktop goes to (560,
 * 240).
 */
#include "frame/center_on_desktop.h"

#include "platform/user/window_system.h"

namespace tvx {

void CenterOnDesktop(HWND hwnd) {
  RECT desktop{}, window{};
  if (!GetWindowRect(GetDesktopWindow(), &desktop) || !GetWindowRect(hwnd, &window)) return;
  const LONG w = window.right - window.left;
  const LONG h = window.bottom - window.top;
  LONG x = (desktop.right - desktop.left - w) / 2;  // truncates toward zero
  LONG y = (desktop.bottom - desktop.top - h) / 2;
  // A window larger than the desktop gives a negative offset.
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  MoveWindow(hwnd, x, y, w, h, TRUE);
}

}  // namespace tvx
