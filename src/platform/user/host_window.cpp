// The host window class: a host's callback or a wrapped X window behind a handle of ours.
#include "platform/user/host_window.h"

#include <memory>
#include <string>

#include "platform/user/builtin_classes.h"
#include "platform/user/window_record.h"

namespace tvx {
namespace {

// The state kept with each window of the host class. Having one is what makes a window a host
// window for IsHostWindow; a zero xid or an empty wayland_handle means it wraps nothing of that
// kind.
class HostWindow : public WindowExtra {
 public:
  HostWindowCallback callback = nullptr;
  void* user = nullptr;
  unsigned long xid = 0;
  std::string wayland_handle;  // a host's toplevel exported through xdg-foreign
  bool created = false;  // the callback hears messages once CreateWindowEx is done
};

// Carries the creation arguments through lpCreateParams to attach, which copies them during
// WM_NCCREATE, so it need only live until CreateWindowEx returns.
struct HostWindowSetup {
  HostWindowCallback callback = nullptr;
  void* user = nullptr;
  unsigned long xid = 0;
  std::string wayland_handle;
};

HostMessageHook& hook() {
  static HostMessageHook h;
  return h;
}

LRESULT default_processing(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    // Closing is not passed to DefWindowProc, which on the platform would destroy the window; the
    // callback hears of the request afterwards and the host decides.
    case WM_CLOSE: return 0;
    case WM_SYSCOMMAND: return 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

void attach(HWND hwnd, LPARAM create_struct) {
  auto h = std::make_unique<HostWindow>();
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(create_struct);
  if (cs && cs->lpCreateParams) {
    const auto* setup = static_cast<const HostWindowSetup*>(cs->lpCreateParams);
    h->callback = setup->callback;
    h->user = setup->user;
    h->xid = setup->xid;
    h->wayland_handle = setup->wayland_handle;
  }
  SetWindowExtra(hwnd, std::move(h));
  if (WindowRecord* w = FindWindowRecord(hwnd)) w->is_host = true;
}

// The hook comes first and sees creation messages too, which the callback does not. From WM_USER
// up the callback's return value is the answer; below that the default processing answers and the
// callback's value is dropped. A callback returning 5 thus gives 5 for WM_USER + 1 but 0 for
// WM_CLOSE.
LRESULT HostWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) attach(hwnd, lp);
  if (hook()) hook()(hwnd, msg, wp, lp);
  HostWindow* h = GetWindowExtra<HostWindow>(hwnd);
  // Callback and user are copied before the default processing, so that h is not touched after it,
  // when the window may be gone.
  HostWindowCallback callback = h && h->created ? h->callback : nullptr;
  void* user = h ? h->user : nullptr;
  if (msg >= WM_USER) return callback ? callback(hwnd, msg, wp, lp, user) : 0;
  LRESULT answer = default_processing(hwnd, msg, wp, lp);
  if (callback) callback(hwnd, msg, wp, lp, user);
  return answer;
}

HWND make(const HostWindowSetup& setup, std::string_view caption, DWORD style, const RECT& r) {
  // A string_view need not end in a null character, which c_str() guarantees.
  std::string text(caption);
  HWND hwnd = CreateWindowEx(0, kHostClass, text.c_str(), style, r.left, r.top, r.width(), r.height(), nullptr, 0,
                             const_cast<HostWindowSetup*>(&setup));
  if (HostWindow* h = GetWindowExtra<HostWindow>(hwnd)) h->created = true;
  return hwnd;
}

}  // namespace

HWND CreateHostWindow(HostWindowCallback callback, void* user, std::string_view caption, const RECT& rect) {
  HostWindowSetup setup{callback, user, 0, {}};
  HWND hwnd = make(setup, caption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, rect);
  // Done after make has set created, so that the callback hears the activation.
  if (hwnd) SetActiveWindow(hwnd);
  return hwnd;
}

HWND WrapForeignWindow(unsigned long xid) {
  // ForeignWindowId gives 0 for windows that wrap nothing, so a search for 0 would return an
  // unrelated window.
  if (xid == 0) return nullptr;
  // Wrapping the same X window again gives the handle it already has.
  for (HWND h : GetTopLevelWindows())
    if (ForeignWindowId(h) == xid) return h;
  HostWindowSetup setup{nullptr, nullptr, xid, {}};
  return make(setup, "", WS_POPUP | WS_VISIBLE, RECT{});
}

HWND WrapForeignWaylandWindow(std::string_view handle) {
  // An empty handle would likewise match the first window that has none.
  if (handle.empty()) return nullptr;
  for (HWND h : GetTopLevelWindows())
    if (ForeignWaylandHandle(h) == handle) return h;
  HostWindowSetup setup{nullptr, nullptr, 0, std::string(handle)};
  return make(setup, "", WS_POPUP | WS_VISIBLE, RECT{});
}

std::string ForeignWaylandHandle(HWND hwnd) {
  HostWindow* h = GetWindowExtra<HostWindow>(hwnd);
  return h ? h->wayland_handle : std::string();
}

// A callback set while a message is being handled is used from the next message on, as
// HostWindowProc has already taken its copies.
bool SetHostWindowCallback(HWND hwnd, HostWindowCallback callback, void* user) {
  HostWindow* h = GetWindowExtra<HostWindow>(hwnd);
  if (!h) return false;
  h->callback = callback;
  h->user = user;
  return true;
}

unsigned long ForeignWindowId(HWND hwnd) {
  HostWindow* h = GetWindowExtra<HostWindow>(hwnd);
  return h ? h->xid : 0;
}

bool IsHostWindow(HWND hwnd) { return GetWindowExtra<HostWindow>(hwnd) != nullptr; }

HostMessageHook SetHostMessageHook(HostMessageHook h) {
  // The previous hook is handed back so that the caller can restore it or call it from its own.
  HostMessageHook previous = std::move(hook());
  hook() = std::move(h);
  return previous;
}

void RegisterHostClass() { RegisterClass(kHostClass, HostWindowProc); }

}  // namespace tvx
