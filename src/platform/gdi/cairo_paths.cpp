/*
 * Adds closed outlines to a cairo path without painting them, so the caller chooses fill or
 * stroke.
 */
#include "platform/gdi/cairo_paths.h"

#include <cairo.h>

#include <algorithm>

namespace tvx::gdi {
namespace {
constexpr double kPi = 3.14159265358979323846;
}

void rounded_rect_path(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::max(0.0, std::min({r, w / 2, h / 2}));
  // Without this, cairo_arc would draw a line from the current point to the start of the first
  // arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// Neither radius may be 0: cairo rejects a scale that cannot be inverted.
void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);  // the path stays; a later stroke is not squeezed by the scale
}

}  // namespace tvx::gdi
