/*
 * Plays the main window of another program: a white toplevel on its own Wayland connection,
 * exported so that a second client can parent windows to it. The constructor does the handshake in
 * blocking steps: bind the globals, wait for the first configure, attach a picture, wait for the
 * handle. The listeners receive the object as user data and store their results in the members
 * those waits test. An early return leaves later members null, which the other methods check for.
 */
#include "integration/wayland/exported_host.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xdg-activation-v1-client-protocol.h>
#include <xdg-foreign-unstable-v2-client-protocol.h>
#include <xdg-shell-client-protocol.h>

#include <cstring>

namespace tvx::testing {
namespace {

constexpr int kWidth = 480, kHeight = 320;

void on_ping(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }
// libwayland aborts when an event meets a null listener entry, so this one needs a function too.
void on_global_remove(void*, wl_registry*, uint32_t) {}

}  // namespace

// Runs for the globals announced in the constructor's first roundtrip. Other interfaces are passed
// over, and one the compositor lacks leaves its member null.
void ExportedHost::on_global(void* self, wl_registry* r, unsigned name, const char* interface, unsigned) {
  auto* h = static_cast<ExportedHost*>(self);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0)
    h->compositor_ = static_cast<wl_compositor*>(wl_registry_bind(r, name, &wl_compositor_interface, 4));
  else if (std::strcmp(interface, wl_shm_interface.name) == 0)
    h->shm_ = static_cast<wl_shm*>(wl_registry_bind(r, name, &wl_shm_interface, 1));
  else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
    h->wm_base_ = static_cast<xdg_wm_base*>(wl_registry_bind(r, name, &xdg_wm_base_interface, 1));
  else if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
    h->activation_ = static_cast<xdg_activation_v1*>(wl_registry_bind(r, name, &xdg_activation_v1_interface, 1));
  else if (std::strcmp(interface, zxdg_exporter_v2_interface.name) == 0)
    h->exporter_ = static_cast<zxdg_exporter_v2*>(wl_registry_bind(r, name, &zxdg_exporter_v2_interface, 1));
}

void ExportedHost::on_configure(void* self, xdg_surface* s, unsigned serial) {
  // The configure must be acknowledged before the commit that carries the first buffer.
  xdg_surface_ack_configure(s, serial);
  static_cast<ExportedHost*>(self)->configured_ = true;
}

void ExportedHost::on_handle(void* self, zxdg_exported_v2*, const char* handle) {
  // Copied, as the event's text is valid only during the callback.
  static_cast<ExportedHost*>(self)->handle_ = handle;
}

ExportedHost::ExportedHost(const std::string& runtime_dir, const std::string& socket, const std::string& title) {
  display_ = wl_display_connect((runtime_dir + "/" + socket).c_str());
  if (!display_) return;
  wl_registry* registry = wl_display_get_registry(display_);
  static const wl_registry_listener registry_listener = {on_global, on_global_remove};
  wl_registry_add_listener(registry, &registry_listener, this);
  wl_display_roundtrip(display_);
  wl_registry_destroy(registry);
  // activation_ is not required here: without it only activation_token() comes back empty.
  if (!compositor_ || !shm_ || !wm_base_ || !exporter_) return;
  static const xdg_wm_base_listener base_listener = {on_ping};
  xdg_wm_base_add_listener(wm_base_, &base_listener, this);
  surface_ = wl_compositor_create_surface(compositor_);
  xdg_surface_ = xdg_wm_base_get_xdg_surface(wm_base_, surface_);
  static const xdg_surface_listener surface_listener = {on_configure};
  xdg_surface_add_listener(xdg_surface_, &surface_listener, this);
  toplevel_ = xdg_surface_get_toplevel(xdg_surface_);
  xdg_toplevel_set_title(toplevel_, title.c_str());
  xdg_toplevel_set_app_id(toplevel_, "tvx-test-host");
  // No buffer yet on purpose: this commit asks for the first configure, and attaching a buffer
  // before it is a protocol error.
  wl_surface_commit(surface_);
  while (!configured_ && wl_display_dispatch(display_) >= 0) {
  }
  // A white picture: the window is mapped once it has one.
  const int stride = kWidth * 4, size = stride * kHeight;
  const int fd = memfd_create("tvx-test-host", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return;
  void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (data == MAP_FAILED) return;
  // Bytes of 0xFF make white pixels: 480 x 4 = 1920 bytes a row, 614400 for the 320 rows.
  std::memset(data, 0xFF, size);
  munmap(data, size);
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, size);
  buffer_ = wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive, and libwayland sent a duplicate of the descriptor,
  // so both can go now.
  wl_shm_pool_destroy(pool);
  close(fd);
  wl_surface_attach(surface_, buffer_, 0, 0);
  wl_surface_damage(surface_, 0, 0, kWidth, kHeight);
  wl_surface_commit(surface_);
  exported_ = zxdg_exporter_v2_export_toplevel(exporter_, surface_);
  static const zxdg_exported_v2_listener exported_listener = {on_handle};
  zxdg_exported_v2_add_listener(exported_, &exported_listener, this);
  while (handle_.empty() && wl_display_roundtrip(display_) >= 0) {
  }
}

std::string ExportedHost::activation_token() {
  if (!activation_ || !surface_) return {};
  std::string token;
  xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(activation_);
  static const xdg_activation_token_v1_listener listener = {
      [](void* out, xdg_activation_token_v1*, const char* t) { *static_cast<std::string*>(out) = t; }};
  // The listener writes through a pointer to the local string, so the request must be destroyed
  // before this method returns.
  xdg_activation_token_v1_add_listener(request, &listener, &token);
  xdg_activation_token_v1_set_surface(request, surface_);
  xdg_activation_token_v1_commit(request);
  // Bounded at 50 roundtrips, so a compositor that sends no token gives an empty string instead of
  // a hang.
  for (int i = 0; i < 50 && token.empty() && wl_display_roundtrip(display_) >= 0; ++i) {
  }
  xdg_activation_token_v1_destroy(request);
  return token;
}

void ExportedHost::dispatch() {
  if (display_) wl_display_roundtrip(display_);
}

ExportedHost::~ExportedHost() {
  if (!display_) return;
  if (exported_) zxdg_exported_v2_destroy(exported_);
  // xdg-shell sets this order: the toplevel before its xdg_surface, that before the wl_surface,
  // and wm_base_ after them.
  if (toplevel_) xdg_toplevel_destroy(toplevel_);
  if (xdg_surface_) xdg_surface_destroy(xdg_surface_);
  if (surface_) wl_surface_destroy(surface_);
  if (buffer_) wl_buffer_destroy(buffer_);
  if (exporter_) zxdg_exporter_v2_destroy(exporter_);
  if (activation_) xdg_activation_v1_destroy(activation_);
  if (wm_base_) xdg_wm_base_destroy(wm_base_);
  if (shm_) wl_shm_destroy(shm_);
  if (compositor_) wl_compositor_destroy(compositor_);
  // Lets the compositor process the destroy requests before the connection closes.
  wl_display_roundtrip(display_);
  wl_display_disconnect(display_);
}

}  // namespace tvx::testing
