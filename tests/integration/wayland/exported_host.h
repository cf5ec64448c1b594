// A host's main window on its own connection to the compositor, as a GTK 4 or Qt 6 program has
// one: an xdg_toplevel with a picture, exported through xdg-foreign v2 so that another client's
// windows can be parented to it. The handle is what the host gives the library.
#pragma once
#include <string>

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_shm;
struct wl_surface;
struct wl_buffer;
struct xdg_wm_base;
struct xdg_surface;
struct xdg_toplevel;
struct zxdg_exporter_v2;
struct zxdg_exported_v2;
struct xdg_activation_v1;

namespace tvx::testing {

class ExportedHost {
 public:
  // Connects to the socket in the runtime folder and shows the window; handle() is empty when
  // anything failed (the compositor offers no exporter).
  ExportedHost(const std::string& runtime_dir, const std::string& socket, const std::string& title);
  ~ExportedHost();
  ExportedHost(const ExportedHost&) = delete;
  ExportedHost& operator=(const ExportedHost&) = delete;

  const std::string& handle() const { return handle_; }
  // A token of the compositor's for another client's window to be activated with, as a launcher
  // asks for one when it starts a program (xdg-activation); empty when none is given.
  std::string activation_token();
  // Runs what the compositor sent (its pings), so that it does not take the host for hung.
  void dispatch();

 private:
  static void on_global(void* self, wl_registry* r, unsigned name, const char* interface, unsigned version);
  static void on_configure(void* self, xdg_surface* s, unsigned serial);
  static void on_handle(void* self, zxdg_exported_v2*, const char* handle);

  wl_display* display_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  xdg_wm_base* wm_base_ = nullptr;
  zxdg_exporter_v2* exporter_ = nullptr;
  xdg_activation_v1* activation_ = nullptr;
  wl_surface* surface_ = nullptr;
  xdg_surface* xdg_surface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  zxdg_exported_v2* exported_ = nullptr;
  wl_buffer* buffer_ = nullptr;
  bool configured_ = false;
  std::string handle_;
};

}  // namespace tvx::testing
