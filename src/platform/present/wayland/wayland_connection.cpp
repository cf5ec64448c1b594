/*
 * Opens the process's one link to the compositor, keeps the globals it announces and pumps its
 * events. open() runs the registry handlers through two round trips, and they fill the fields the
 * accessors return; the seat is only noted there and bound later through bind_seat(). After that
 * dispatch() drives every listener, on whichever thread calls it. All the traffic methods share
 * lost_: once it is set, each of them returns false at once, so a caller can stop at the first
 * false.
 */
#include "platform/present/wayland/wayland_connection.h"

#include <errno.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/diagnostics.h"
#include <xdg-activation-v1-client-protocol.h>
#include <xdg-decoration-unstable-v1-client-protocol.h>
#include <xdg-foreign-unstable-v2-client-protocol.h>
#include <xdg-shell-client-protocol.h>

namespace tvx::wayland {
namespace {

// The compositor pings to learn whether the client still responds; without the pong it may treat
// the windows as hung.
void on_ping(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }
const xdg_wm_base_listener kWmBaseListener = {on_ping};

void on_geometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t) {}
void on_done(void*, wl_output*) {}

// Asking for a higher version than the compositor announced is a protocol error that ends the
// connection, hence the smaller of the two: offered 6 and wanted 4 binds 4, offered 1 and wanted 2
// binds 1. T must be the proxy type that belongs to interface, since the cast is unchecked.
template <class T>
T* bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered, uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

}  // namespace

void WaylandConnection::on_output_mode(void* self, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
  auto* c = static_cast<WaylandConnection*>(self);
  // An output may list several modes, and flags is a bit set: 3 (current and preferred) is taken,
  // 2 (preferred only) is passed over.
  if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
  c->output_width_ = width;
  c->output_height_ = height;
}

// The clamp keeps later divisions by the scale away from zero: a factor of 0 becomes 1, and 12
// becomes 8.
void WaylandConnection::on_output_scale(void* self, wl_output*, int32_t factor) {
  static_cast<WaylandConnection*>(self)->output_scale_ = std::clamp(factor, 1, 8);
}

void WaylandConnection::on_global(void* self, wl_registry* registry, uint32_t name, const char* interface,
                                  uint32_t version) {
  auto* c = static_cast<WaylandConnection*>(self);
  const std::string_view i = interface;
  // Every announcement is recorded, bound or not, because offers() also answers for protocols this
  // build has no code for.
  c->offered_.emplace_back(i);
  // In each branch the null check keeps the first global of its kind, so a second monitor or seat
  // changes nothing.
  if (i == wl_compositor_interface.name && !c->compositor_) {
    c->compositor_ = bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
  } else if (i == wl_shm_interface.name && !c->shm_) {
    c->shm_ = bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
  } else if (i == xdg_wm_base_interface.name && !c->wm_base_) {
    c->wm_base_ = bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 2);
    xdg_wm_base_add_listener(c->wm_base_, &kWmBaseListener, c);
  } else if (i == wl_seat_interface.name && !c->seat_name_) {
    // Bound by the input, which must hear the seat's first events (what it has).
    c->seat_version_ = std::min(version, 7u);
    c->seat_name_ = name;
  } else if (i == wl_output_interface.name && !c->output_) {
    // Slots not assigned here stay null, and libwayland aborts when an event meets a null handler.
    // Binding at version 2 at most keeps out the events that later versions added.
    static const wl_output_listener listener = [] {
      wl_output_listener l{};
      l.geometry = on_geometry;
      l.mode = on_output_mode;
      l.done = on_done;
      l.scale = on_output_scale;
      return l;
    }();
    c->output_ = bind<wl_output>(registry, name, &wl_output_interface, version, 2);
    wl_output_add_listener(c->output_, &listener, c);
  } else if (i == wl_data_device_manager_interface.name && !c->data_devices_) {
    c->data_devices_ = bind<wl_data_device_manager>(registry, name, &wl_data_device_manager_interface, version, 3);
  } else if (i == zxdg_decoration_manager_v1_interface.name && !c->decorations_) {
    c->decorations_ = bind<zxdg_decoration_manager_v1>(registry, name, &zxdg_decoration_manager_v1_interface, version, 1);
  } else if (i == zxdg_importer_v2_interface.name && !c->importer_) {
    c->importer_ = bind<zxdg_importer_v2>(registry, name, &zxdg_importer_v2_interface, version, 1);
  } else if (i == xdg_activation_v1_interface.name && !c->activation_) {
    c->activation_ = bind<xdg_activation_v1>(registry, name, &xdg_activation_v1_interface, version, 1);
  }
}

// Sends the bind on the first call and returns the same proxy afterwards. The seat's capabilities
// arrive in answer to the bind, so the caller must add its listener before the next dispatch or
// round trip, or it misses them. A seat_name_ of 0 means that no seat was announced.
wl_seat* WaylandConnection::bind_seat() {
  if (!seat_ && seat_name_ && !lost())
    seat_ = static_cast<wl_seat*>(wl_registry_bind(registry_, seat_name_, &wl_seat_interface, seat_version_));
  return seat_;
}

// Empty, but the registry listener needs the slot filled.
void WaylandConnection::on_global_remove(void*, wl_registry*, uint32_t) {}

std::unique_ptr<WaylandConnection> WaylandConnection::open(std::string* why) {
  const char* socket = std::getenv("WAYLAND_DISPLAY");
  wl_display* display = wl_display_connect(nullptr);
  const std::string name = socket && *socket ? socket : "wayland-0";
  if (!display) {
    *why = "cannot connect to the Wayland compositor '" + name + "'";
    return nullptr;
  }
  // From here on each early return destroys c, whose destructor frees what was bound so far and
  // disconnects.
  std::unique_ptr<WaylandConnection> c(new WaylandConnection());
  c->display_ = display;
  c->name_ = name;
  static const wl_registry_listener listener = {on_global, on_global_remove};
  c->registry_ = wl_display_get_registry(display);
  wl_registry_add_listener(c->registry_, &listener, c.get());
  // The globals, then what binding the output made it say (its mode and scale).
  if (!c->roundtrip() || !c->roundtrip()) {
    *why = "the Wayland compositor '" + name + "' does not answer";
    return nullptr;
  }
  if (!c->compositor_ || !c->shm_ || !c->wm_base_) {
    *why = "the Wayland compositor '" + name + "' offers no xdg_wm_base windows";
    return nullptr;
  }
  if (!c->decorations_) note_missing("zxdg_decoration_manager_v1", "the dialogs draw their own caption");
  if (!c->data_devices_) note_missing("wl_data_device_manager", "copy and paste stay inside the process");
  // Built only from a wayland-protocols that has them (Debian 12's has neither): until then the
  // fallbacks serve, and are named.
  const auto unbuilt = [&](const char* protocol, const char* fallback) {
    if (c->offers(protocol))
      diagnostics::debug(std::string("the Wayland presenter is built without ") + protocol + ": " + fallback);
    else
      note_missing(protocol, fallback);
  };
#ifndef TVX_HAVE_XDG_DIALOG
  unbuilt("xdg_wm_dialog_v1", "dialogs are parented to their owner but not marked modal");
#endif
#ifndef TVX_HAVE_CURSOR_SHAPE
  unbuilt("wp_cursor_shape_manager_v1", "the pointer's cursor comes from the cursor theme");
#endif
  if (!c->importer_) note_missing("zxdg_importer_v2", "a host's Wayland window cannot own the dialogs");
  return c;
}

// The proxies go before the display they belong to. Whatever keeps a reference to this connection
// and owns proxies made from it, as the input does, must be destroyed earlier.
WaylandConnection::~WaylandConnection() {
  // Empty only when the object was made but never given its display.
  if (!display_) return;
  {
    // After a loss the requests go nowhere; the proxies are freed all the same.
    if (decorations_) zxdg_decoration_manager_v1_destroy(decorations_);
    if (importer_) zxdg_importer_v2_destroy(importer_);
    if (activation_) xdg_activation_v1_destroy(activation_);
    if (data_devices_) wl_data_device_manager_destroy(data_devices_);
    if (wm_base_) xdg_wm_base_destroy(wm_base_);
    if (seat_) wl_seat_release(seat_);
    if (output_) wl_output_destroy(output_);
    if (shm_) wl_shm_destroy(shm_);
    if (compositor_) wl_compositor_destroy(compositor_);
    if (registry_) wl_registry_destroy(registry_);
    // Destroy and release requests are merely buffered until now; disconnecting does not send
    // them.
    wl_display_flush(display_);
  }
  wl_display_disconnect(display_);
}

bool WaylandConnection::offers(std::string_view interface) const {
  return std::find(offered_.begin(), offered_.end(), interface) != offered_.end();
}

void WaylandConnection::note_missing(const char* protocol, const char* fallback) {
  // Never freed, so it can still be used while the process exits. Only the protocol's name is
  // compared: a second call with another fallback stays silent.
  static std::vector<std::string>* said = new std::vector<std::string>();
  if (std::find(said->begin(), said->end(), protocol) != said->end()) return;
  said->push_back(protocol);
  diagnostics::debug(std::string("the Wayland compositor offers no ") + protocol + ": " + fallback);
}

// A one-way latch: nothing sets lost_ back to false, since a failed wl_display cannot recover.
bool WaylandConnection::lost() {
  if (!lost_ && wl_display_get_error(display_) != 0) lost_ = true;
  return lost_;
}

bool WaylandConnection::flush() {
  if (lost()) return false;
  // EAGAIN: the socket is full; what is left goes with the next flush.
  if (wl_display_flush(display_) < 0 && errno != EAGAIN) lost_ = true;
  return !lost_;
}

// Blocks, and runs handlers while it waits, so callers must be ready for their own listeners to
// fire inside it.
bool WaylandConnection::roundtrip() {
  if (lost()) return false;
  if (wl_display_roundtrip(display_) < 0) lost_ = true;
  return !lost_;
}

bool WaylandConnection::dispatch_now() {
  std::vector<pollfd> none;
  return dispatch(none, 0);
}

// Follows libwayland's read protocol: drain the queue, announce the read, flush, poll, then read
// or cancel, then run the handlers. On an early return extra keeps its old revents, so look at
// them only after true.
bool WaylandConnection::dispatch(std::vector<pollfd>& extra, int timeout_ms) {
  if (lost()) return false;
  // A nonzero answer means that events are still queued. Polling then could sleep on an empty
  // socket while they wait, so they are run until the queue is empty.
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) return !(lost_ = true);
    // Handlers ran: their effects are looked at before any wait.
    timeout_ms = 0;
  }
  // Requests still in the buffer must leave before the wait, or the compositor could never send
  // the replies that would end it.
  flush();
  std::vector<pollfd> fds;
  fds.push_back(pollfd{wl_display_get_fd(display_), POLLIN, 0});
  fds.insert(fds.end(), extra.begin(), extra.end());
  const int ready = poll(fds.data(), fds.size(), timeout_ms);
  // A hang-up or an error also goes to the read, whose failure is what marks the connection lost.
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    if (wl_display_read_events(display_) < 0) lost_ = true;
  } else {
    // Each successful prepare_read must end in a read or a cancel. This path covers a timeout, an
    // interrupted poll, and a wake-up caused by extra alone.
    wl_display_cancel_read(display_);
  }
  // Hands the revents back to the caller, skipping entry 0, which is the display's own: fds[1]
  // returns to extra[0].
  std::copy(fds.begin() + 1, fds.end(), extra.begin());
  if (!lost_ && wl_display_dispatch_pending(display_) < 0) lost_ = true;
  return !lost();
}

RECT WaylandConnection::desktop_rect() const {
  if (output_width_ <= 0 || output_height_ <= 0) return RECT{0, 0, 1024, 768};
  return RECT{0, 0, output_width_, output_height_};
}

}  // namespace tvx::wayland
