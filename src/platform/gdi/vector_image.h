// Pictures drawn as vectors: an image that paints itself with a function, scaled to fit without
// distortion, and the few strokes the library's icons and pictures are made of.
#pragma once
#include <initializer_list>
#include <string_view>

#include "platform/gdi/image.h"

namespace tvx::gdi {

class VectorImage : public Image {
 public:
  // Draws the picture in its own coordinates, (0, 0) to its natural size.
  using Painter = void (*)(cairo_t*);
  VectorImage(std::string_view name, SIZE size, int bits, Painter painter)
      : name_(name), size_(size), bits_(bits), painter_(painter) {}

  SIZE natural_size() const override { return size_; }
  int bits_per_pixel() const override { return bits_; }
  std::string_view name() const override { return name_; }
  // Scaled to fit the rectangle without distortion, centred in it.
  void render(cairo_t* cr, double x, double y, double width, double height) const override;

 private:
  std::string_view name_;
  SIZE size_;
  int bits_;
  Painter painter_;
};

namespace vector_paint {

inline constexpr double kPi = 3.14159265358979323846;

struct Point {
  double x, y;
};

// The source colour from 0xRRGGBB.
void rgb(cairo_t* cr, unsigned hex);
void oval(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned color);
void disc(cairo_t* cr, double cx, double cy, double r, unsigned color);
void polygon(cairo_t* cr, std::initializer_list<Point> points, unsigned color);
// The part of a ring between two angles (radians, clockwise from the x axis).
void ring_sector(cairo_t* cr, double cx, double cy, double outer, double inner, double from, double to,
                 unsigned color);
// A line with round ends.
void stroke_line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, unsigned color);

}  // namespace vector_paint
}  // namespace tvx::gdi
