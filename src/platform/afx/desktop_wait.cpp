#include "platform/afx/desktop_wait.h"

#include "platform/afx/app.h"
#include "platform/afx/wnd.h"
#include "platform/user/presenter.h"
#include "platform/user/window_system.h"

namespace tvx {

bool RunQueueUntil(const bool& answered) {
  while (!answered) {
    MSG msg{};
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    // An empty message with no window: the wait gave up, as no input can come.
    if (!answered && msg.message == WM_NULL && !msg.hwnd && !presenter().can_show()) return false;
    CWinApp* app = AfxGetApp();
    if ((app ? app->PreTranslateMessage(&msg) : CWnd::WalkPreTranslateTree(nullptr, &msg)) != FALSE) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return true;
}

}  // namespace tvx
