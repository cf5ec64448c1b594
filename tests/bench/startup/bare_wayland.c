/*
 * bare_wayland: the Wayland floor of the start-up benchmark. The same question window as
 * bare_window.c, drawn with nothing but libwayland-client, an xdg_toplevel and cairo on a wl_shm
 * buffer; it runs until the compositor closes it or the timer ends it.
 */
#define _GNU_SOURCE
#include <cairo.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xdg-shell-client-protocol.h>

/* Binds the compositor, shared memory and window-shell globals, gives a surface the toplevel role,
   and waits for the first configure before painting one picture into shared memory and attaching
   it. The callbacks run while main is inside its roundtrip and dispatch calls, and report back
   through the static variables. The picture is painted once: later configures are acknowledged but
   cause no redraw. */
enum { kWidth = 300, kHeight = 120 };

static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct xdg_wm_base* wm_base;
static int configured, closed;

/* Runs for each global the registry announces; interfaces not matched here are ignored, and main
   exits if one of the three is still null. */
static void on_global(void* data, struct wl_registry* r, uint32_t name, const char* interface, uint32_t version) {
  if (strcmp(interface, wl_compositor_interface.name) == 0) compositor = wl_registry_bind(r, name, &wl_compositor_interface, 4);
  else if (strcmp(interface, wl_shm_interface.name) == 0) shm = wl_registry_bind(r, name, &wl_shm_interface, 1);
  else if (strcmp(interface, xdg_wm_base_interface.name) == 0) wm_base = wl_registry_bind(r, name, &xdg_wm_base_interface, 1);
}
static void on_global_remove(void* data, struct wl_registry* r, uint32_t name) {}
static void on_ping(void* data, struct xdg_wm_base* b, uint32_t serial) { xdg_wm_base_pong(b, serial); }
/* The acknowledgement has to reach the compositor before the commit that carries the first buffer. */
static void on_configure(void* data, struct xdg_surface* s, uint32_t serial) {
  xdg_surface_ack_configure(s, serial);
  configured = 1;
}
/* The suggested size is ignored, because the minimum and maximum sizes set in main are equal. */
static void on_toplevel_configure(void* data, struct xdg_toplevel* t, int32_t w, int32_t h, struct wl_array* states) {}
static void on_close(void* data, struct xdg_toplevel* t) { closed = 1; }

static void button(cairo_t* cr, double x, double y, const char* label) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, x, y, 80, 26);
  /* Keeps the rectangle's path so that the stroke below outlines the same shape. */
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.75, 0.75, 0.74);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.14, 0.12, 0.19);
  cairo_move_to(cr, x + 20, y + 18);
  cairo_show_text(cr, label);
}

int main(void) {
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) return 1;
  static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};
  struct wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, NULL);
  /* Blocks until the server has answered the registry request, so on_global has run for the
     globals announced by then. */
  wl_display_roundtrip(display);
  if (!compositor || !shm || !wm_base) return 1;
  static const struct xdg_wm_base_listener base_listener = {on_ping};
  xdg_wm_base_add_listener(wm_base, &base_listener, NULL);
  struct wl_surface* surface = wl_compositor_create_surface(compositor);
  struct xdg_surface* xs = xdg_wm_base_get_xdg_surface(wm_base, surface);
  static const struct xdg_surface_listener surface_listener = {on_configure};
  xdg_surface_add_listener(xs, &surface_listener, NULL);
  struct xdg_toplevel* top = xdg_surface_get_toplevel(xs);
  /* Two handlers are enough, since the shell is bound at version 1 and later events are not sent. */
  static struct xdg_toplevel_listener toplevel_listener = {on_toplevel_configure, on_close};
  xdg_toplevel_add_listener(top, &toplevel_listener, NULL);
  xdg_toplevel_set_title(top, "Delete");
  xdg_toplevel_set_min_size(top, kWidth, kHeight);
  xdg_toplevel_set_max_size(top, kWidth, kHeight);
  /* A commit without a buffer asks for the initial configure; attaching one before that is a
     protocol error. */
  wl_surface_commit(surface);
  while (!configured && wl_display_dispatch(display) >= 0) {
  }
  /* At four bytes a pixel the stride is 300 * 4 = 1200, so the size is 1200 * 120 = 144000 bytes. */
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, kWidth), size = stride * kHeight;
  const int fd = memfd_create("bare-wayland", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return 1;
  unsigned char* data = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
  struct wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_ARGB8888);
  /* The buffer keeps the pool's memory alive, and the mapping outlasts the descriptor closed next. */
  wl_shm_pool_destroy(pool);
  close(fd);
  cairo_surface_t* image = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, kWidth, kHeight, stride);
  cairo_t* cr = cairo_create(image);
  cairo_set_source_rgb(cr, 0.965, 0.961, 0.957);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 13);
  cairo_set_source_rgb(cr, 0.14, 0.12, 0.19);
  cairo_move_to(cr, 16, 34);
  cairo_show_text(cr, "Delete the unit?");
  button(cr, 100, 80, "OK");
  button(cr, 200, 80, "Cancel");
  cairo_destroy(cr);
  /* Completes cairo's pending drawing before the compositor may read the pixels. */
  cairo_surface_flush(image);
  wl_surface_attach(surface, buffer, 0, 0);
  wl_surface_damage(surface, 0, 0, kWidth, kHeight);
  wl_surface_commit(surface);
  /* Dispatching also sends the queued requests, including the commit above; a negative result,
     such as a lost connection, ends the loop too. */
  while (!closed && wl_display_dispatch(display) >= 0) {
  }
  cairo_surface_destroy(image);
  wl_display_disconnect(display);
  return 0;
}
