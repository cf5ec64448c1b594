#include "platform/user/window_changes.h"

namespace tvx {
namespace {
WindowChangeListener g_listener = nullptr;  // the UI thread's only
}  // namespace

void SetWindowChangeListener(WindowChangeListener listener) { g_listener = listener; }

void NotifyWindowChanged(HWND hwnd) {
  if (g_listener) g_listener(hwnd);
}

}  // namespace tvx
