// The C interface of tvx/host.h: host windows, a message loop for hosts without one, and the
// choice of presenter. No exception leaves it.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "automation/automation_session.h"
#include "platform/user/host_messages.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/user/host_window.h"
#include "platform/user/presenter_choice.h"
#include "platform/user/window_record.h"
#include "tvx/host.h"

namespace tvx {

// Weak declarations: a build without one of these presenters still links, and the function's
// address is then null. That is why tvx_host_set_presenter tests the name before calling it.
std::unique_ptr<Presenter> MakeX11Presenter() __attribute__((weak));
std::unique_ptr<Presenter> MakeWaylandPresenter(std::string* why) __attribute__((weak));

namespace {

// Host windows do not count, nor do handles without a record.
bool library_windows_open() {
  for (HWND h : GetTopLevelWindows())
    if (WindowRecord* w = FindWindowRecord(h); w && !w->is_host) return true;
  return false;
}

// A parent string as the desktop portals write it: "x11:<hex id>" or "wayland:<handle>".
bool parse_parent(std::string_view parent, OwnerKind* kind, unsigned long* xid, std::string* handle) {
  // The whole rest must be a hexadecimal number other than 0: "x11:1a" gives 26, while "x11:",
  // "x11:1g" and "x11:0" are refused. The outputs are written only on success.
  if (parent.starts_with("x11:")) {
    const std::string hex(parent.substr(4));
    char* end = nullptr;
    const unsigned long id = std::strtoul(hex.c_str(), &end, 16);
    if (hex.empty() || *end || id == 0) return false;
    *kind = OwnerKind::x11;
    *xid = id;
    return true;
  }
  // The prefix is 8 characters long, so a longer text is one with a handle after it.
  if (parent.starts_with("wayland:") && parent.size() > 8) {
    *kind = OwnerKind::wayland;
    *handle = std::string(parent.substr(8));
    return true;
  }
  return false;
}

// "auto" follows the owner: a presenter picked before the host named one, of the other kind,
// gives way while no window of the library is open.
void follow_owner(OwnerKind kind) {
  // Comes ahead of the early return, so the kind is noted even when the presenter stays.
  NoteOwnerKind(kind);
  const char* forced = std::getenv("TVX_PRESENTER");
  // A TVX_PRESENTER that is neither empty nor "auto" pins the choice. has_presenter is asked
  // before presenter(), which would pick one if there were none.
  if ((forced && *forced && std::strcmp(forced, "auto") != 0) || !has_presenter() || library_windows_open()) return;
  const std::string_view now = presenter().name();
  // "none" gives way to either kind of owner; a presenter of any other name stays. Clearing it
  // leaves the pick to the next call of presenter().
  if ((kind == OwnerKind::x11 && now == "wayland") || (kind == OwnerKind::wayland && now == "x11") || now == "none")
    set_presenter(nullptr);
}

}  // namespace
}  // namespace tvx

using namespace tvx;

extern "C" {

// Does not go through follow_owner, as tvx_host_wrap_parent does.
tvx_hwnd tvx_host_wrap_x11_window(unsigned long xid) {
  try {
    return WrapForeignWindow(xid);
  } catch (...) {
    return nullptr;
  }
}

tvx_hwnd tvx_host_wrap_parent(const char* parent) {
  try {
    OwnerKind kind = OwnerKind::none;
    unsigned long xid = 0;
    std::string handle;
    if (!parent || !parse_parent(parent, &kind, &xid, &handle)) return nullptr;
    // The presenter is settled before the window is wrapped. After a successful parse the kind is
    // x11 or wayland, so the choice below needs no third case.
    follow_owner(kind);
    return kind == OwnerKind::x11 ? WrapForeignWindow(xid) : WrapForeignWaylandWindow(handle);
  } catch (...) {
    return nullptr;
  }
}

int tvx_host_set_callback(tvx_hwnd hwnd, tvx_host_callback callback, void* user) {
  try {
    return SetHostWindowCallback(hwnd, callback, user) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

tvx_hwnd tvx_host_create_window(const char* caption, tvx_host_callback callback, void* user) {
  try {
    // The new window is given the whole desktop's rectangle.
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    return CreateHostWindow(callback, user, caption ? caption : "", desktop);
  } catch (...) {
    return nullptr;
  }
}

int tvx_host_destroy_window(tvx_hwnd hwnd) {
  try {
    // Only host windows can be destroyed from here; for the library's own windows the answer is 0.
    if (!IsHostWindow(hwnd)) return 0;
    return DestroyWindow(hwnd) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// Answers 1 for a message, 0 for WM_QUIT and -1 for a null msg, a failure or, without wait, an
// empty queue. *msg is filled for WM_QUIT too.
int tvx_host_get_message(tvx_msg* msg, int wait) {
  try {
    if (!msg) return -1;
    MSG m;
    if (wait) {
      BOOL got = GetMessage(&m);
      *msg = HandToHost(m);
      return got ? 1 : 0;
    }
    if (!PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) return -1;
    *msg = HandToHost(m);
    return m.message == WM_QUIT ? 0 : 1;
  } catch (...) {
    return -1;
  }
}

intptr_t tvx_host_dispatch_message(const tvx_msg* msg) {
  try {
    if (!msg) return 0;
    MSG m = TakeFromHost(*msg);
    // Translation goes first, since it is what turns key messages into character messages.
    TranslateMessage(&m);
    return DispatchMessage(&m);
  } catch (...) {
    return 0;
  }
}

int tvx_host_can_show(void) {
  try {
    return presenter().can_show() ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// Answers 0 on success and -1 on refusal. For the named presenters a refusal leaves the current
// one in place, because set_presenter is called only once the new one exists.
int tvx_host_set_presenter(const char* name) {
  try {
    if (!name) return -1;
    std::string want = name;
    if (want != "headless" && want != "x11" && want != "wayland" && want != "auto") return -1;
    // Windows belong to the presenter that showed them; a running script needs the headless one.
    if (library_windows_open()) return -1;
    if (AutomationSession::instance().running() && want != "headless") return -1;
    if (want == "headless") {
      // A headless presenter already there is kept, and with it the callbacks a running session
      // has set on it.
      if (!CurrentHeadlessPresenter()) set_presenter(std::make_unique<HeadlessPresenter>());
      return 0;
    }
    if (want == "x11") {
      std::unique_ptr<Presenter> p = MakeX11Presenter ? MakeX11Presenter() : nullptr;
      if (!p) return -1;
      set_presenter(std::move(p));
      return 0;
    }
    if (want == "wayland") {
      std::string why;
      std::unique_ptr<Presenter> p = MakeWaylandPresenter ? MakeWaylandPresenter(&why) : nullptr;
      if (!p) return -1;
      set_presenter(std::move(p));
      return 0;
    }
    // Unlike the named choices, "auto" drops the current presenter first, so -1 here means that
    // the newly picked one cannot show windows.
    set_presenter(nullptr);
    // Picked now from the environment and the display.
    return presenter().can_show() ? 0 : -1;
  } catch (...) {
    return -1;
  }
}

}  // extern "C"
