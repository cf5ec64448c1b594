// The X11 part of CairoDC, apart so that Xlib's macros stay out of the rest of the drawing code.
#include "platform/gdi/cairo_dc.h"
#include "platform/gdi/screen.h"

// Last: Xlib defines macros (None, Bool, Status) that would clash with names above.
#include <cairo-xlib.h>

namespace tvx::gdi {

std::unique_ptr<CairoDC> CairoDC::create_xlib(_XDisplay* display, unsigned long drawable, void* visual,
                                              int width, int height) {
  if (display == nullptr || visual == nullptr) return nullptr;
  width = width < 1 ? 1 : width;
  height = height < 1 ? 1 : height;
  cairo_surface_t* s = cairo_xlib_surface_create(display, drawable, static_cast<Visual*>(visual), width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  auto dc = std::make_unique<CairoDC>(s, SIZE{width, height}, screen_dpi());
  cairo_surface_destroy(s);
  return dc;
}

void CairoDC::resize_drawable(int width, int height) {
  if (surface_ != nullptr && cairo_surface_get_type(surface_) == CAIRO_SURFACE_TYPE_XLIB)
    cairo_xlib_surface_set_size(surface_, width, height);
}

}  // namespace tvx::gdi
