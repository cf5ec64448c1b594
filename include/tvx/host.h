/*
 * What a Linux host needs to give the dialogs a window to belong to, and to run their messages
 * when it has no message loop of its own.
 *
 * The dialogs' owner is a window handle (tvx_hwnd, HWND in tvxdlg32.h): either a host's X11
 * window wrapped by tvx_host_wrap_x11_window, or a plain host window that the library makes with
 * tvx_host_create_window, whose messages (WM_EDIT_COMPONENT among them) reach the host's callback.
 *
 * Every function runs on the thread that calls the exports.
 */
#ifndef TVX_HOST_H
#define TVX_HOST_H

#include <stdint.h>

#include "tvxdlg32.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Receives the messages of a host window; the result goes back to the sender. */
typedef intptr_t (*tvx_host_callback)(tvx_hwnd hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam, void* user);

/* A handle for the host's X11 window, so that dialogs are transient for it; the same id gives
 * the same handle while it lives. NULL for the id 0. */
TVX_API tvx_hwnd tvx_host_wrap_x11_window(unsigned long xid);

/* A handle for the host's window named the way the desktop portals name a parent window:
 * "x11:<window id in hex>" (as tvx_host_wrap_x11_window) or "wayland:<handle>", where the handle is
 * an xdg-foreign v2 export of the host's toplevel (gdk_wayland_toplevel_export_handle in GTK 4).
 * Dialogs it owns are parented to it; with the presenter "auto" (TVX_PRESENTER unset) its kind also
 * chooses the presenter, when no window of the library is open. NULL for a string of neither form. */
TVX_API tvx_hwnd tvx_host_wrap_parent(const char* parent);

/* Gives a host window, wrapped or made here, the callback that hears its messages (NULL: none),
 * so that a wrapped X11 window receives WM_EDIT_COMPONENT too. 1 when set, 0 for a handle that is
 * no host window. */
TVX_API int tvx_host_set_callback(tvx_hwnd hwnd, tvx_host_callback callback, void* user);

/* A plain host window with the caption (NULL: none), shown and made the active window as a host's
 * main window is. Every message that reaches it goes to the callback (NULL: none); the callback's
 * result answers messages from WM_USER up, the window system answers the others. */
TVX_API tvx_hwnd tvx_host_create_window(const char* caption, tvx_host_callback callback, void* user);

/* Destroys a host window made or wrapped here (dialogs it owns go first). 0 when the handle was
 * no such window, else 1. */
TVX_API int tvx_host_destroy_window(tvx_hwnd hwnd);

/*
 * Fetches the next message of the library's queue into msg. wait nonzero: waits for one (the
 * presenter brings input; a headless one without a script closes what waits). Returns 1 for a
 * message, 0 for WM_QUIT (msg holds it), -1 when wait is 0 and none is ready, or msg is NULL.
 */
TVX_API int tvx_host_get_message(tvx_msg* msg, int wait);

/* Translates and dispatches a message fetched with tvx_host_get_message (after the host's
 * FilterDllMsg declined it); returns the window's answer. */
TVX_API intptr_t tvx_host_dispatch_message(const tvx_msg* msg);

/*
 * Chooses how windows reach a person: "headless" (nothing is drawn; a scripted user answers,
 * tvx/automation.h), "x11" (windows on the display), "wayland" (windows on the Wayland compositor),
 * "auto" (TVX_PRESENTER in the environment decides, else the kind of the owner tvx_host_wrap_parent
 * named, else wayland when WAYLAND_DISPLAY is set, else x11; headless only when asked for, so
 * without a display dialogs then cannot be created). Returns 0, or -1 for an unknown name, an x11
 * or wayland presenter that cannot reach its display (with "auto", dialogs then cannot be created
 * until another presenter is chosen), while windows of the library are open, or (for any but
 * "headless") while a script runs.
 */
TVX_API int tvx_host_set_presenter(const char* name);

/* 1 when dialogs can be shown (headless, or on a display that answers); 0 when the display cannot
 * be reached or went away, or none is named (DISPLAY unset) and headless was not asked for: every
 * dialog then fails as one that cannot be created (the export's guard value), and the standard
 * error has said so once. */
TVX_API int tvx_host_can_show(void);

#ifdef __cplusplus
}
#endif

#endif /* TVX_HOST_H */
