// The pictures of one surface in shared memory (wl_shm), drawn by the same cairo device context
// as every other picture of the library. Two buffers at least: one is drawn while the compositor
// still shows the other; a third is made only when the compositor holds both. Only the rows that
// differ from the picture shown before are damaged.
#pragma once
#include <memory>
#include <vector>

#include "platform/types.h"

struct wl_shm;
struct wl_buffer;
struct wl_surface;

namespace tvx::gdi { class CairoDC; }

namespace tvx::wayland {

class ShmBuffers {
 public:
  explicit ShmBuffers(wl_shm* shm);
  ~ShmBuffers();
  ShmBuffers(const ShmBuffers&) = delete;
  ShmBuffers& operator=(const ShmBuffers&) = delete;

  // A context drawing on a free buffer of the size (pixels); nullptr when no memory can be had.
  gdi::CairoDC* begin(int width, int height);
  // Attaches the buffer drawn since begin and damages what changed; the caller commits.
  void attach(wl_surface* surface);

 private:
  struct Buffer;
  static void on_release(void* buffer, wl_buffer*);
  Buffer* make(int width, int height);

  wl_shm* shm_;
  std::vector<std::unique_ptr<Buffer>> buffers_;
  Buffer* drawing_ = nullptr;
  Buffer* shown_ = nullptr;
};

}  // namespace tvx::wayland
