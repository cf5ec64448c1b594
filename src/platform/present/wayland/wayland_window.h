// One surface for one top-level window of the library while it is shown, and the picture of it.
//
// Dialogs and message boxes are xdg_toplevels of a fixed size, parented to their owner (one of
// ours, or the host's window imported through xdg-foreign), framed by the compositor where it
// offers server-side decorations: the surface is then the client area. Where it offers none, or
// prefers the client's, the surface is the whole window rectangle with the library's own caption,
// close box and "?" (moved through xdg_toplevel.move). Menus, a combo box's list and tool windows
// are xdg_popups of the whole window rectangle, placed next to what opened them by an
// xdg_positioner that flips and slides them to stay on the output; they hold the pointer and the
// keyboard (xdg_popup.grab) while they are up.
//
// Nothing of a window exists on the compositor's side while it is hidden: hiding a surface with
// a role cannot be undone, so a window shown again is made anew.
#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/present/wayland/shm_buffers.h"
#include "platform/present/wayland/wayland_connection.h"
#include "platform/present/wayland/wayland_event.h"
#include "platform/user/window_system.h"

struct wl_surface;
struct wl_array;
struct xdg_surface;
struct xdg_toplevel;
struct xdg_popup;
struct zxdg_toplevel_decoration_v1;
struct zxdg_imported_v2;

namespace tvx::wayland {

class WaylandWindow {
 public:
  // Whether a window of the library is shown as a popup.
  static bool is_popup(HWND hwnd);

  // What the window stands over: for a dialog its owner (one of ours, or a host's exported
  // toplevel handle), for a popup the surface it opens from (required) and the serial of the
  // press or key that opened it (0: no grab).
  struct Parent {
    WaylandWindow* window = nullptr;
    std::string foreign_handle;
    std::uint32_t grab_serial = 0;
  };
  WaylandWindow(WaylandConnection& connection, std::deque<WaylandEvent>& events, HWND hwnd, const Parent& parent);
  ~WaylandWindow();
  WaylandWindow(const WaylandWindow&) = delete;
  WaylandWindow& operator=(const WaylandWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  bool popup() const { return popup_obj_ != nullptr; }
  wl_surface* surface() const { return surface_; }
  // Whether the surface shows the library's own frame.
  bool own_frame() const { return own_frame_; }
  // Where the surface lies in the window system's screen coordinates: the client area, or the
  // whole window with the library's own frame or for a popup.
  RECT screen_rect() const;
  // The compositor has configured the surface and its first picture may be attached.
  bool configured() const { return configured_; }
  bool mapped() const { return painted_; }
  // A popup the compositor slid or flipped: where it put it, relative to the parent surface.
  std::optional<POINT> placed_offset();

  void set_title(const std::string& caption);
  // The window system's rectangle changed: a new size is a new picture (and new size limits).
  void follow_rect();
  void invalidate() { dirty_ = true; }
  bool dirty() const { return dirty_; }
  // Paints the window and commits the picture (once configured).
  void paint();

  // A press of the first button at a point of the surface on the library's own frame: the close
  // box and the help button act, the caption moves the window. false when not on the frame.
  bool frame_press(POINT at, std::uint32_t serial);
  // The surface's point (its own coordinates) as the window system's screen point, and as a
  // point of the window system's pixels inside the surface.
  POINT screen_point(double x, double y) const;
  POINT surface_point(double x, double y) const;

 private:
  static void on_configure(void* self, xdg_surface* surface, uint32_t serial);
  static void on_toplevel_configure(void* self, xdg_toplevel*, int32_t width, int32_t height, wl_array*);
  static void on_toplevel_close(void* self, xdg_toplevel*);
  static void on_popup_configure(void* self, xdg_popup*, int32_t x, int32_t y, int32_t width, int32_t height);
  static void on_popup_done(void* self, xdg_popup*);
  static void on_decoration(void* self, zxdg_toplevel_decoration_v1*, uint32_t mode);
  static void on_imported_destroyed(void* self, zxdg_imported_v2*);
  void make_toplevel(const Parent& parent);
  void make_popup(const Parent& parent);
  void set_size_limits();
  bool wants_frame() const;

  WaylandConnection& connection_;
  std::deque<WaylandEvent>& events_;
  HWND hwnd_;
  wl_surface* surface_ = nullptr;
  xdg_surface* xdg_surface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  xdg_popup* popup_obj_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  zxdg_imported_v2* imported_ = nullptr;
  ShmBuffers buffers_;
  RECT rect_{};  // the window system's rectangle the surface was last made for
  RECT parent_rect_{};  // a popup's parent surface, in screen coordinates, when it was placed
  std::optional<POINT> placed_;
  bool configured_ = false;
  bool painted_ = false;
  bool dirty_ = true;
  bool own_frame_ = false;
  int scale_ = 1;  // buffer pixels per surface coordinate
};

}  // namespace tvx::wayland
