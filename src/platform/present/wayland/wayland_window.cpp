/*
 * Shows one top-level window of the library as a Wayland surface, in the role of a toplevel or a
 * popup. The constructor creates the surface, gives it its role and commits it without a picture;
 * the compositor's configure then lets paint() attach the first buffer. The listener callbacks
 * call no window procedure: they set state such as dirty_ and placed_, or append to the event
 * queue shared with the presenter, which acts on both later. The library's rectangles count buffer
 * pixels, the protocol's coordinates are those divided by scale_.
 */
#include "platform/present/wayland/wayland_window.h"

#include <wayland-client.h>

#include <algorithm>

#include "platform/gdi/cairo_dc.h"
#include "common/code_page.h"
#include "platform/gdi/theme.h"
#include "platform/present/shown_as_popup.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/dialog_painter.h"
#include "platform/user/paint.h"
#include "platform/user/window_record.h"
#include <xdg-decoration-unstable-v1-client-protocol.h>
#include <xdg-foreign-unstable-v2-client-protocol.h>
#include <xdg-shell-client-protocol.h>

namespace tvx::wayland {

bool WaylandWindow::is_popup(HWND hwnd) { return ShownAsPopup(hwnd); }

WaylandWindow::WaylandWindow(WaylandConnection& connection, std::deque<WaylandEvent>& events, HWND hwnd,
                             const Parent& parent)
    : connection_(connection), events_(events), hwnd_(hwnd), buffers_(connection.shm()),
      scale_(connection.buffer_scale()) {
  if (WindowRecord* w = FindWindowRecord(hwnd)) rect_ = w->rect;
  surface_ = wl_compositor_create_surface(connection_.compositor());
  if (scale_ > 1) wl_surface_set_buffer_scale(surface_, scale_);
  wl_surface_set_user_data(surface_, hwnd);
  xdg_surface_ = xdg_wm_base_get_xdg_surface(connection_.wm_base(), surface_);
  static const xdg_surface_listener listener = {on_configure};
  xdg_surface_add_listener(xdg_surface_, &listener, this);
  // A popup role needs a parent surface, so a popup window without one becomes a toplevel. From
  // here on popup_obj_ and toplevel_ tell which role was taken, not the window's style.
  if (is_popup(hwnd) && parent.window) make_popup(parent);
  else make_toplevel(parent);
  // The first commit without a picture asks for the first configure.
  wl_surface_commit(surface_);
}

// The order is the protocol's: decoration before toplevel, role object before xdg_surface, and
// that before the wl_surface. Another order is a protocol error, which ends the whole connection.
WaylandWindow::~WaylandWindow() {
  // After a loss the requests go nowhere; the objects are freed all the same.
  if (decoration_) zxdg_toplevel_decoration_v1_destroy(decoration_);
  if (imported_) zxdg_imported_v2_destroy(imported_);
  if (popup_obj_) xdg_popup_destroy(popup_obj_);
  if (toplevel_) xdg_toplevel_destroy(toplevel_);
  xdg_surface_destroy(xdg_surface_);
  wl_surface_destroy(surface_);
}

bool WaylandWindow::wants_frame() const {
  WindowRecord* w = FindWindowRecord(hwnd_);
  // WS_CAPTION is two bits, one of them WS_BORDER, so the whole mask is compared: a window with
  // only a thin border gets no frame.
  return w && (w->style & WS_CAPTION) == WS_CAPTION;
}

void WaylandWindow::make_toplevel(const Parent& parent) {
  toplevel_ = xdg_surface_get_toplevel(xdg_surface_);
  // Static because libwayland keeps the pointer, not a copy. Members not set here stay null, and
  // libwayland aborts on an event whose handler is null, so binding a newer xdg_wm_base that sends
  // more events means adding handlers here first.
  static const xdg_toplevel_listener listener = [] {
    xdg_toplevel_listener l{};
    l.configure = on_toplevel_configure;
    l.close = on_toplevel_close;
    return l;
  }();
  xdg_toplevel_add_listener(toplevel_, &listener, this);
  xdg_toplevel_set_app_id(toplevel_, "tvxdlg32");
  if (WindowRecord* w = FindWindowRecord(hwnd_)) set_title(w->text);
  if (parent.window && parent.window->toplevel_) {
    xdg_toplevel_set_parent(toplevel_, parent.window->toplevel_);
  } else if (!parent.foreign_handle.empty()) {
    if (zxdg_importer_v2* importer = connection_.importer()) {
      imported_ = zxdg_importer_v2_import_toplevel(importer, parent.foreign_handle.c_str());
      static const zxdg_imported_v2_listener imported = {on_imported_destroyed};
      zxdg_imported_v2_add_listener(imported_, &imported, this);
      zxdg_imported_v2_set_parent_of(imported_, surface_);
    }
  }
  // The compositor's frame where it offers one; the library's own caption otherwise (and until the
  // compositor has answered, which it does before the first configure).
  if (wants_frame()) {
    if (zxdg_decoration_manager_v1* manager = connection_.decorations()) {
      decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(manager, toplevel_);
      static const zxdg_toplevel_decoration_v1_listener decoration = {on_decoration};
      zxdg_toplevel_decoration_v1_add_listener(decoration_, &decoration, this);
      zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    } else {
      own_frame_ = true;
    }
  }
  // Comes last because the size is taken from screen_rect(), which depends on own_frame_.
  set_size_limits();
}

void WaylandWindow::make_popup(const Parent& parent) {
  const RECT r = rect_;
  // Kept for on_popup_configure(), which turns the compositor's parent-relative offsets back into
  // screen positions.
  parent_rect_ = parent.window->screen_rect();
  xdg_positioner* positioner = xdg_wm_base_create_positioner(connection_.wm_base());
  const int s = scale_;
  // Rounded up, so that a partly covered last coordinate still belongs to the popup: 101 pixels at
  // scale 2 give 51, not 50.
  xdg_positioner_set_size(positioner, std::max(1, (r.width() + s - 1) / s), std::max(1, (r.height() + s - 1) / s));
  // Anchored at the point the library chose, growing right and down from it; flipped or slid
  // by the compositor where the output ends.
  xdg_positioner_set_anchor_rect(positioner, (r.left - parent_rect_.left) / s, (r.top - parent_rect_.top) / s, 1, 1);
  xdg_positioner_set_anchor(positioner, XDG_POSITIONER_ANCHOR_TOP_LEFT);
  xdg_positioner_set_gravity(positioner, XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
  xdg_positioner_set_constraint_adjustment(
      positioner, XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X | XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_Y |
                      XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_X | XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y);
  popup_obj_ = xdg_surface_get_popup(xdg_surface_, parent.window->xdg_surface_, positioner);
  xdg_positioner_destroy(positioner);
  static const xdg_popup_listener listener = [] {
    xdg_popup_listener l{};
    l.configure = on_popup_configure;
    l.popup_done = on_popup_done;
    return l;
  }();
  xdg_popup_add_listener(popup_obj_, &listener, this);
  // A grab must be requested before the popup is mapped, and with the serial of a user's press.
  // Without a serial the popup opens ungrabbed.
  if (parent.grab_serial && connection_.seat()) xdg_popup_grab(popup_obj_, connection_.seat(), parent.grab_serial);
}

void WaylandWindow::set_size_limits() {
  if (!toplevel_) return;
  // Fixed in size, as dialogs are: a tiling compositor floats such a window.
  const RECT r = screen_rect();
  const int width = std::max(1, (r.width() + scale_ - 1) / scale_), height = std::max(1, (r.height() + scale_ - 1) / scale_);
  // The limits and the geometry are pending state that the next commit applies. The constructor
  // commits after make_toplevel(); follow_rect() and on_decoration() set dirty_ so that paint()
  // does.
  xdg_toplevel_set_min_size(toplevel_, width, height);
  xdg_toplevel_set_max_size(toplevel_, width, height);
  // The frame's inside is the window's geometry, so that a compositor's edge snapping and
  // centring see the window as it is drawn.
  xdg_surface_set_window_geometry(xdg_surface_, 0, 0, width, height);
}

// The part of the window that the surface shows: all of it for a popup or with the library's own
// frame, otherwise the client area, since the compositor draws the caption outside the surface. A
// window at 100,100 whose client area starts at 3,25 then has its surface origin at 103,125. Size,
// painting and pointer mapping all rely on this one answer.
RECT WaylandWindow::screen_rect() const {
  WindowRecord* w = FindWindowRecord(hwnd_);
  if (!w) return {};
  if (popup_obj_ || own_frame_) return w->rect;
  const RECT c = ClientAreaInWindow(*w);
  return RECT{w->rect.left + c.left, w->rect.top + c.top, w->rect.left + c.right, w->rect.top + c.bottom};
}

POINT WaylandWindow::surface_point(double x, double y) const {
  // Scaled before the fraction is cut off: 10.5 at scale 2 is pixel 21, not 20.
  return POINT{static_cast<int>(x * scale_), static_cast<int>(y * scale_)};
}

POINT WaylandWindow::screen_point(double x, double y) const {
  const RECT r = screen_rect();
  const POINT p = surface_point(x, y);
  return POINT{r.left + p.x, r.top + p.y};
}

void WaylandWindow::set_title(const std::string& caption) {
  if (!toplevel_ || connection_.lost()) return;
  xdg_toplevel_set_title(toplevel_, chars::to_utf8(caption).c_str());
}

// Reading takes the value away, so each placement moves the window once.
std::optional<POINT> WaylandWindow::placed_offset() {
  std::optional<POINT> p = placed_;
  placed_.reset();
  return p;
}

void WaylandWindow::follow_rect() {
  WindowRecord* w = FindWindowRecord(hwnd_);
  if (!w || w->rect == rect_) return;
  const bool sized = w->rect.width() != rect_.width() || w->rect.height() != rect_.height();
  rect_ = w->rect;
  // A move alone sends nothing, as a Wayland client cannot position its toplevel; screen_point()
  // picks up the new origin from the window record.
  if (!sized) return;
  set_size_limits();
  dirty_ = true;
}

void WaylandWindow::paint() {
  // Attaching a buffer before the first configure is a protocol error.
  if (!configured_ || connection_.lost()) return;
  const RECT r = screen_rect();
  // A buffer is a whole number of surface coordinates wide and high; what the window does not
  // cover of the last one stays transparent.
  const int width = std::max(1, r.width()), height = std::max(1, r.height());
  // Rounded up to a multiple of the scale: 301 pixels at scale 2 make a 302 pixel buffer.
  gdi::CairoDC* dc = buffers_.begin((width + scale_ - 1) / scale_ * scale_, (height + scale_ - 1) / scale_ * scale_);
  // With no buffer to draw in, dirty_ stays as it is, so a window already marked is tried again on
  // a later pass.
  if (!dc) return;
  // Cleared before drawing, so that an invalidation made by a paint handler asks for another
  // picture instead of being lost.
  dirty_ = false;
  const int saved = dc->save_dc();
  if (popup_obj_ || own_frame_) {
    dc->fill_rect(RECT{0, 0, width, height}, popup_obj_ ? gdi::theme::colors().view : gdi::theme::colors().window);
    PaintWholeWindow(hwnd_, *dc);
  } else {
    PaintWindowTree(hwnd_, *dc);
  }
  dc->restore_dc(saved);
  buffers_.attach(surface_);
  wl_surface_commit(surface_);
  painted_ = true;
}

// Answers whether the frame consumed the press; on false the presenter hands it to the controls.
// With the library's own frame the surface starts at the window's corner, so the point is
// window-relative.
bool WaylandWindow::frame_press(POINT at, std::uint32_t serial) {
  if (!own_frame_ || connection_.lost()) return false;
  switch (TopLevelFramePartAt(hwnd_, at)) {
    case FramePart::close_box:
      if (IsWindowEnabled(hwnd_) && (!IsDialogWindow(hwnd_) || IsDialogCloseBoxEnabled(hwnd_)))
        PostMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
      // Consumed even when the window or its close box is disabled.
      return true;
    case FramePart::help_button:
      if (IsWindowEnabled(hwnd_)) PostMessage(hwnd_, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
      return true;
    case FramePart::caption:
      // The compositor moves the window, as it would by a title bar of its own.
      if (toplevel_ && connection_.seat()) xdg_toplevel_move(toplevel_, connection_.seat(), serial);
      return true;
    case FramePart::none: break;
  }
  WindowRecord* w = FindWindowRecord(hwnd_);
  // The rest of the frame swallows presses too: with a client area starting at 3,25, a press at
  // 1,40 goes no further.
  return !(w ? ClientAreaInWindow(*w) : RECT{}).contains(at);
}

void WaylandWindow::on_configure(void* self, xdg_surface* surface, uint32_t serial) {
  auto* w = static_cast<WaylandWindow*>(self);
  xdg_surface_ack_configure(surface, serial);
  // Only the first configure asks for a picture; later ones are just acknowledged, as the window
  // keeps its own size.
  if (!w->configured_) w->dirty_ = true;
  w->configured_ = true;
}

// The size is the window's own; the states (activated, tiled) change nothing it draws.
void WaylandWindow::on_toplevel_configure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}

void WaylandWindow::on_toplevel_close(void* self, xdg_toplevel*) {
  auto* w = static_cast<WaylandWindow*>(self);
  // Only queued: this runs while events are dispatched, and the presenter decides on delivery
  // whether the window may close.
  w->events_.push_back(WaylandEvent{.kind = WaylandEvent::Kind::close, .hwnd = w->hwnd_});
}

void WaylandWindow::on_popup_configure(void* self, xdg_popup*, int32_t x, int32_t y, int32_t, int32_t) {
  auto* w = static_cast<WaylandWindow*>(self);
  const POINT asked{w->rect_.left - w->parent_rect_.left, w->rect_.top - w->parent_rect_.top};
  const int s = w->scale_;
  // Compared in surface coordinates, so a remainder lost in the division is not taken for a move.
  // With the parent at 100, the popup at 160 and scale 2, 30 was asked for; an answer of 20 places
  // it at 100 + 20 * 2 = 140.
  if (x != asked.x / s || y != asked.y / s) w->placed_ = POINT{w->parent_rect_.left + x * s, w->parent_rect_.top + y * s};
}

void WaylandWindow::on_popup_done(void* self, xdg_popup*) {
  auto* w = static_cast<WaylandWindow*>(self);
  w->events_.push_back(WaylandEvent{.kind = WaylandEvent::Kind::popup_done, .hwnd = w->hwnd_});
}

void WaylandWindow::on_decoration(void* self, zxdg_toplevel_decoration_v1*, uint32_t mode) {
  auto* w = static_cast<WaylandWindow*>(self);
  const bool own = mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_CLIENT_SIDE;
  if (own == w->own_frame_) return;
  w->own_frame_ = own;
  // The frame's owner decides whether the surface covers the whole window or its client area, so
  // both size and picture change.
  w->set_size_limits();
  w->dirty_ = true;
}

void WaylandWindow::on_imported_destroyed(void* self, zxdg_imported_v2*) {
  auto* w = static_cast<WaylandWindow*>(self);
  // The host's handle named no window (or it went): the dialog stands alone.
  WaylandConnection::note_missing("window for the owner's handle", "the dialog has no parent");
  zxdg_imported_v2_destroy(w->imported_);
  // Cleared so that the destructor does not destroy it a second time.
  w->imported_ = nullptr;
}

}  // namespace tvx::wayland
