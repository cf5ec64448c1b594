// A picture a device context can draw: the library's icons and bitmaps are vector drawings that
// paint themselves into any rectangle, so they stay sharp at every scale and on paper.
#pragma once
#include <string_view>

#include "platform/types.h"

typedef struct _cairo cairo_t;

namespace tvx::gdi {

class Image {
 public:
  virtual ~Image() = default;
  // The size the picture was designed at, in pixels (an icon's 32 x 32).
  virtual SIZE natural_size() const = 0;
  // 32 for pictures with transparency, 24 for opaque bitmaps.
  virtual int bits_per_pixel() const = 0;
  // A short stable name, for recordings and traces.
  virtual std::string_view name() const = 0;
  // Paints the picture scaled into the rectangle (x, y, width, height) in the context's user space.
  virtual void render(cairo_t* cr, double x, double y, double width, double height) const = 0;
};

}  // namespace tvx::gdi
