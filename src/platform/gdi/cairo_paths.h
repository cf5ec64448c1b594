// Path shapes shared by the cairo backend and the library's pictures.
#pragma once

typedef struct _cairo cairo_t;

namespace tvx::gdi {

// A rectangle with rounded corners (the radius is capped at half the shorter side), as a new
// sub-path of the current path.
void rounded_rect_path(cairo_t* cr, double x, double y, double width, double height, double radius);
// An ellipse centred at (cx, cy), as a new sub-path; the transformation matrix is left as it was.
void ellipse_path(cairo_t* cr, double cx, double cy, double rx, double ry);

}  // namespace tvx::gdi
