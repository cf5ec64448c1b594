// The window system's own record of one window. Only platform/user and the presenters see it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/user/window_system.h"

namespace tvx {

// State a window class keeps with each of its windows (a control's items, caret, ...).
class WindowExtra {
 public:
  virtual ~WindowExtra() = default;
};

struct WindowRecord {
  HWND hwnd = nullptr;
  std::string class_name;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  int id = 0;
  HWND parent = nullptr;  // children only
  HWND owner = nullptr;   // top-level windows only
  std::vector<HWND> children;
  RECT rect{};  // window rectangle: parent client coordinates for children, screen for top-level
  std::string text;
  HFONT font = nullptr;
  std::intptr_t user_data = 0;
  std::intptr_t dialog_longs[3] = {0, 0, 0};  // DWL_MSGRESULT, DWL_DLGPROC, DWL_USER
  std::intptr_t icons[2] = {0, 0};            // ICON_SMALL, ICON_BIG (WM_SETICON)
  std::unique_ptr<WindowExtra> extra;
  bool destroying = false;
  bool is_host = false;  // a host's window wrapped by the library
  bool top_level() const { return (style & WS_CHILD) == 0; }
};

// The record behind a handle, or nullptr for a handle that is not (or no longer) a window.
WindowRecord* FindWindowRecord(HWND hwnd);

template <class T>
T* GetWindowExtra(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  return w ? dynamic_cast<T*>(w->extra.get()) : nullptr;
}
void SetWindowExtra(HWND hwnd, std::unique_ptr<WindowExtra> extra);

// Client rectangle of a window in its own window coordinates (the frame or border excluded).
RECT ClientAreaInWindow(const WindowRecord& w);
// DefWindowProc's answer to WM_WINDOWPOSCHANGED: WM_MOVE and WM_SIZE for what changed.
void SendMoveAndSize(HWND hwnd, const WINDOWPOS& pos);

}  // namespace tvx
