/*
 * Keeps shared memory buffers that cairo draws in and the compositor reads. A picture goes through
 * begin, which picks or makes a buffer, then the caller's drawing, then attach, which hands the
 * buffer over and marks it busy until on_release clears the mark. The last attached buffer is
 * remembered as shown_, so that the next picture can be compared with it.
 */
#include "platform/present/wayland/shm_buffers.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstring>

#include "platform/gdi/cairo_dc.h"
#include "platform/gdi/screen.h"

namespace tvx::wayland {

struct ShmBuffers::Buffer {
  wl_buffer* buffer = nullptr;
  void* data = nullptr;
  size_t size = 0;
  int width = 0, height = 0, stride = 0;
  bool busy = false;  // the compositor holds it
  std::unique_ptr<gdi::CairoDC> dc;
};

ShmBuffers::ShmBuffers(wl_shm* shm) : shm_(shm) {}

void ShmBuffers::on_release(void* buffer, wl_buffer*) { static_cast<Buffer*>(buffer)->busy = false; }

ShmBuffers::~ShmBuffers() {
  for (auto& b : buffers_) {
    // The context goes before the mapping, since its cairo surface draws straight into that
    // memory.
    b->dc.reset();
    if (b->buffer) wl_buffer_destroy(b->buffer);
    if (b->data) munmap(b->data, b->size);
  }
}

ShmBuffers::Buffer* ShmBuffers::make(int width, int height) {
  auto b = std::make_unique<Buffer>();
  b->width = width;
  b->height = height;
  b->stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  b->size = static_cast<size_t>(b->stride) * height;
  const int fd = memfd_create("tvxdlg32-surface", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, static_cast<off_t>(b->size)) != 0) {
    close(fd);
    return nullptr;
  }
  b->data = mmap(nullptr, b->size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (b->data == MAP_FAILED) {
    b->data = nullptr;
    close(fd);
    return nullptr;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(b->size));
  b->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, b->stride, WL_SHM_FORMAT_ARGB8888);
  // The buffer keeps the pool's memory alive, and the mapping outlasts the descriptor, so both can
  // go at once.
  wl_shm_pool_destroy(pool);
  close(fd);
  static const wl_buffer_listener listener = {on_release};
  // The listener gets the Buffer's own address, which stays the same when the vector grows, as the
  // vector moves just the pointers.
  wl_buffer_add_listener(b->buffer, &listener, b.get());
  cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(b->data), CAIRO_FORMAT_ARGB32,
                                                           width, height, b->stride);
  b->dc = std::make_unique<gdi::CairoDC>(s, SIZE{width, height}, gdi::screen_dpi());
  cairo_surface_destroy(s);
  buffers_.push_back(std::move(b));
  return buffers_.back().get();
}

// A picture begun but not attached is given up here, and its buffer can be reused. A reused buffer
// still holds the older picture drawn in it. Busy buffers of another size stay until a later call
// finds them released.
gdi::CairoDC* ShmBuffers::begin(int width, int height) {
  drawing_ = nullptr;
  // Buffers of another size are of no more use once the compositor gave them back.
  std::erase_if(buffers_, [&](const std::unique_ptr<Buffer>& b) {
    if (b->busy || (b->width == width && b->height == height)) return false;
    if (shown_ == b.get()) shown_ = nullptr;
    b->dc.reset();
    wl_buffer_destroy(b->buffer);
    munmap(b->data, b->size);
    return true;
  });
  // The shown buffer is passed over even when released: attach needs its pixels intact for the
  // comparison.
  for (auto& b : buffers_)
    if (!b->busy && b.get() != shown_ && b->width == width && b->height == height) drawing_ = b.get();
  if (!drawing_) drawing_ = make(width, height);
  return drawing_ ? drawing_->dc.get() : nullptr;
}

void ShmBuffers::attach(wl_surface* surface) {
  Buffer* b = drawing_;
  if (!b) return;
  drawing_ = nullptr;
  cairo_surface_flush(b->dc->surface());
  // The rows that differ from what the surface showed: only they are damaged.
  int first = 0, last = b->height - 1;
  // With 100 rows of which 10 to 12 changed, first stops at 10 and last at 12, so 3 rows are
  // damaged. Equal pictures leave first at 100 and last at 99, and nothing is damaged. Without a
  // shown picture of this size, the full height is.
  if (shown_ && shown_->width == b->width && shown_->height == b->height) {
    const auto* now = static_cast<const unsigned char*>(b->data);
    const auto* before = static_cast<const unsigned char*>(shown_->data);
    const size_t row = static_cast<size_t>(b->stride);
    while (first <= last && std::memcmp(now + first * row, before + first * row, row) == 0) ++first;
    while (last >= first && std::memcmp(now + last * row, before + last * row, row) == 0) --last;
  }
  wl_surface_attach(surface, b->buffer, 0, 0);
  if (first <= last) wl_surface_damage_buffer(surface, 0, first, b->width, last - first + 1);
  b->busy = true;
  shown_ = b;
}

}  // namespace tvx::wayland
