// What the message list tests share: a message file in the host's layout, a host window that
// keeps what it hears, and the host's own message loop for the modeless error list.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/cap_errors.h"
#include "platform/user/window_system.h"
#include "support/script_session.h"
#include "tvx/host.h"
#include "tvxdlg32.h"

namespace tvx::testing {

// Two component blocks, lines counted from 0.
inline constexpr const char* kMessageText =
    "Component Item Description: Centrifugal pump\r\n"   // 0
    "User Tag Number: P-101\r\n"                         // 1
    "*Component Ref #: 42\r\n"                           // 2
    "   Design flow rate is missing.\r\n"                // 3
    "   Driver power is below the shaft power.\r\n"      // 4
    "\r\n"                                               // 5
    "Component Tag: E-204\r\n"                           // 6
    "*Component Ref #: 70000\r\n"                        // 7
    "   Heat transfer area exceeds the largest shell.\r\n"  // 8
    "\r\n";

// A plain host window that records the components it is asked to edit.
class HostWindow {
 public:
  HostWindow() { hwnd_ = tvx_host_create_window("Host", &HostWindow::hear, this); }
  ~HostWindow() {
    if (hwnd_) tvx_host_destroy_window(hwnd_);
  }
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  tvx_hwnd hwnd() const { return hwnd_; }
  const std::vector<intptr_t>& components() const { return components_; }
  std::vector<uintptr_t> wparams;
  // Runs while the host handles WM_EDIT_COMPONENT (the host may call exports from there).
  std::function<void()> on_edit;

 private:
  static intptr_t hear(tvx_hwnd, uint32_t message, uintptr_t wp, intptr_t lp, void* self) {
    auto* h = static_cast<HostWindow*>(self);
    if (message == WM_EDIT_COMPONENT) {
      h->components_.push_back(lp);
      h->wparams.push_back(wp);
      if (h->on_edit) h->on_edit();
    }
    return 0;
  }
  tvx_hwnd hwnd_ = nullptr;
  std::vector<intptr_t> components_;
};

// The open error list's window, or null.
inline HWND ErrorListWindow() { return g_pCapErrors ? g_pCapErrors->m_hWnd : nullptr; }

// The host's loop as the suite's host runs it while the error list is up: each message offered to
// FilterDllMsg first, then dispatched, the idle work after. Runs until the list is hidden or gone
// (or at most max_messages); answers how many messages the host saw.
inline int RunHostLoopWhileTheListShows(int max_messages = 100000) {
  int seen = 0;
  tvx_msg msg{};
  while (ErrorListWindow() && IsWindowVisible(ErrorListWindow()) && seen < max_messages) {
    if (tvx_host_get_message(&msg, 1) <= 0) break;
    ++seen;
    if (!FilterDllMsg(&msg)) tvx_host_dispatch_message(&msg);
    ProcessDllIdle();
  }
  return seen;
}

}  // namespace tvx::testing
