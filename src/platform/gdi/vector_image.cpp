/*
 * Fits a vector picture into a target rectangle and supplies the shapes that painter functions are
 * built from. render prepares a translated, scaled and clipped cairo state, hands the context to
 * the painter and restores it afterwards, so the painter works purely in natural-size coordinates.
 * Each shape helper begins a new path and sets its own colour, so no shape depends on the one
 * drawn before it.
 */
#include "platform/gdi/vector_image.h"

#include <cairo.h>

#include <algorithm>

#include "platform/gdi/cairo_paths.h"

namespace tvx::gdi {

void VectorImage::render(cairo_t* cr, double x, double y, double width, double height) const {
  if (width <= 0 || height <= 0) return;
  // The smaller ratio lets both sides fit: a 32x32 picture in a 100x50 box gets 50/32 = 1.5625, is
  // drawn 50x50 and starts 25 units from the left.
  const double scale = std::min(width / size_.cx, height / size_.cy);
  cairo_save(cr);
  cairo_translate(cr, x + (width - size_.cx * scale) / 2, y + (height - size_.cy * scale) / 2);
  cairo_scale(cr, scale, scale);
  cairo_rectangle(cr, 0, 0, size_.cx, size_.cy);
  cairo_clip(cr);
  painter_(cr);
  cairo_restore(cr);
}

namespace vector_paint {

void rgb(cairo_t* cr, unsigned hex) {
  cairo_set_source_rgb(cr, ((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0);
}

void oval(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned color) {
  cairo_new_path(cr);
  ellipse_path(cr, cx, cy, rx, ry);
  rgb(cr, color);
  cairo_fill(cr);
}

void disc(cairo_t* cr, double cx, double cy, double r, unsigned color) { oval(cr, cx, cy, r, r, color); }

void polygon(cairo_t* cr, std::initializer_list<Point> points, unsigned color) {
  cairo_new_path(cr);
  // With no current point after the new path, cairo treats the first line_to as a move_to.
  for (const Point& p : points) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
  rgb(cr, color);
  cairo_fill(cr);
}

void ring_sector(cairo_t* cr, double cx, double cy, double outer, double inner, double from, double to,
                 unsigned color) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, outer, from, to);
  // The inner arc runs backwards, so closing the path joins both arcs into one band.
  cairo_arc_negative(cr, cx, cy, inner, to, from);
  cairo_close_path(cr);
  rgb(cr, color);
  cairo_fill(cr);
}

void stroke_line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, unsigned color) {
  cairo_new_path(cr);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  rgb(cr, color);
  cairo_stroke(cr);
}

}  // namespace vector_paint
}  // namespace tvx::gdi
