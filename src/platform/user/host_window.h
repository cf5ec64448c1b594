// Host windows (class "TvxHostWindow"): top-level windows that stand for windows of the host
// application, so that dialogs can be owned by them and messages (WM_EDIT_COMPONENT) reach the
// host. The C interface for hosts (tvx/host.h) is built on these calls.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/user/window_system.h"

namespace tvx {

// The host's window procedure. It sees every message sent or dispatched to the window once the
// window exists. Messages below WM_USER get the window system's default processing as well (text,
// font, enabling; WM_CLOSE closes nothing: a host's window is the host's to close) and answer with
// it; messages from WM_USER up answer with the callback's result.
using HostWindowCallback = LRESULT (*)(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, void* user);

// A plain top-level host window with a caption, shown and made the active window.
HWND CreateHostWindow(HostWindowCallback callback, void* user, std::string_view caption, const RECT& rect);
// Wraps a window of the host's X server. The handle has no frame of its own (a presenter maps it to
// the X window); wrapping the same window again gives the same handle. nullptr for xid 0.
HWND WrapForeignWindow(unsigned long xid);
// The X window a handle wraps, 0 when it wraps none.
unsigned long ForeignWindowId(HWND hwnd);
// Wraps a host's Wayland toplevel by the handle its xdg-foreign export gave; as above.
HWND WrapForeignWaylandWindow(std::string_view handle);
// The exported handle a handle wraps, empty when it wraps none.
std::string ForeignWaylandHandle(HWND hwnd);
// Gives a host window (made or wrapped) the callback that hears its messages; false for a
// window that is not a host window.
bool SetHostWindowCallback(HWND hwnd, HostWindowCallback callback, void* user);
bool IsHostWindow(HWND hwnd);

// Told of every message that reaches a host window (for the trace); an empty hook removes it.
// Returns the hook it replaces, so that a caller can put it back.
using HostMessageHook = std::function<void(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)>;
HostMessageHook SetHostMessageHook(HostMessageHook hook);

}  // namespace tvx
