// The connection to the Wayland compositor: the display, the globals the presenter binds (the
// required ones and those it uses where offered), the first output's size and scale, and what
// becomes of a compositor that goes away. The protocols' own headers stay out of this header.
#pragma once
#include <poll.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_shm;
struct wl_seat;
struct wl_output;
struct wl_data_device_manager;
struct xdg_wm_base;
struct zxdg_decoration_manager_v1;
struct zxdg_importer_v2;
struct xdg_activation_v1;

namespace tvx::wayland {

class WaylandConnection {
 public:
  // Connects to the compositor WAYLAND_DISPLAY names; nullptr with the reason when none answers
  // or it lacks what every window needs (wl_compositor, wl_shm, xdg_wm_base).
  static std::unique_ptr<WaylandConnection> open(std::string* why);
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  wl_display* display() const { return display_; }
  wl_compositor* compositor() const { return compositor_; }
  wl_shm* shm() const { return shm_; }
  xdg_wm_base* wm_base() const { return wm_base_; }
  wl_seat* seat() const { return seat_; }
  // Binds the seat (once; nullptr when the compositor has none).
  wl_seat* bind_seat();
  unsigned seat_version() const { return seat_version_; }
  // Optional: nullptr when the compositor does not offer them (said once under TVX_DEBUG).
  zxdg_decoration_manager_v1* decorations() const { return decorations_; }
  zxdg_importer_v2* importer() const { return importer_; }
  xdg_activation_v1* activation() const { return activation_; }
  wl_data_device_manager* data_device_manager() const { return data_devices_; }
  // The socket's name as WAYLAND_DISPLAY gave it, for the diagnostic.
  const std::string& name() const { return name_; }

  // The compositor went away or ended the connection with a protocol error: no request may be
  // made on it any more.
  bool lost();
  // Sends what is buffered; false once the connection is lost.
  bool flush();
  // Runs the handlers of the events already read, then reads and runs what the socket holds,
  // waiting up to timeout_ms (-1: as long as it takes) for it or for one of extra to be ready.
  // Answers false when the connection is lost.
  bool dispatch(std::vector<pollfd>& extra, int timeout_ms);
  // Handles what has come without waiting.
  bool dispatch_now();
  // Waits until the compositor has handled every request so far (and its answers ran).
  bool roundtrip();

  // The first output as the compositor describes it: its logical size, or 1024 x 768 before it
  // has said; and its integer scale.
  RECT desktop_rect() const;
  int output_scale() const { return output_scale_; }
  // The scale the surfaces' buffers are drawn at (wl_surface.set_buffer_scale): the output's,
  // when the window system draws at it too; window-system pixels are buffer pixels, and a
  // surface's own coordinates are these divided by it.
  int buffer_scale() const { return buffer_scale_; }
  void set_buffer_scale(int scale) { buffer_scale_ = scale < 1 ? 1 : scale; }

  // Whether the compositor announced a global of that interface.
  bool offers(std::string_view interface) const;
  // Said once per optional protocol the compositor lacks, under TVX_DEBUG, with the fallback.
  static void note_missing(const char* protocol, const char* fallback);

 private:
  WaylandConnection() = default;
  static void on_global(void* self, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  static void on_global_remove(void* self, wl_registry* registry, uint32_t name);
  static void on_output_mode(void* self, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t);
  static void on_output_scale(void* self, wl_output*, int32_t factor);

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  xdg_wm_base* wm_base_ = nullptr;
  wl_seat* seat_ = nullptr;
  unsigned seat_version_ = 0;
  uint32_t seat_name_ = 0;
  wl_output* output_ = nullptr;
  zxdg_decoration_manager_v1* decorations_ = nullptr;
  zxdg_importer_v2* importer_ = nullptr;
  xdg_activation_v1* activation_ = nullptr;
  wl_data_device_manager* data_devices_ = nullptr;
  std::string name_;
  std::vector<std::string> offered_;
  int output_width_ = 0, output_height_ = 0, output_scale_ = 1, buffer_scale_ = 1;
  bool lost_ = false;
};

}  // namespace tvx::wayland
