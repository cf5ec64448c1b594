#include "resources/images.h"

#include <cairo.h>

#include <array>

#include "platform/gdi/cairo_paths.h"
#include "platform/gdi/vector_image.h"
#include "platform/user/picture_registry.h"

namespace tvx {
namespace {

using namespace gdi::vector_paint;

// Icon 130: evaluation; a blue tile with a rising bar chart.
void paint_icon_130(cairo_t* cr) {
  gdi::rounded_rect_path(cr, 1, 1, 30, 30, 6);
  rgb(cr, 0x1E6FB8);
  cairo_fill(cr);
  // Left edge and top of each bar. The height is 24 minus the top, so the bars (7, 12 and 17 high)
  // all stand on y = 24.
  const double bars[][2] = {{7, 17}, {13.5, 12}, {20, 7}};
  for (const auto& b : bars) {
    gdi::rounded_rect_path(cr, b[0], b[1], 5, 24 - b[1], 1.2);
    rgb(cr, 0xFFFFFF);
    cairo_fill(cr);
  }
  stroke_line(cr, 6, 25.5, 26, 25.5, 1.5, 0xCFE3F5);
}

// Icon 3014: the suite's plant; a teal tile with a factory and its chimney.
void paint_icon_3014(cairo_t* cr) {
  gdi::rounded_rect_path(cr, 1, 1, 30, 30, 6);
  rgb(cr, 0x0F7B6C);
  cairo_fill(cr);
  polygon(cr, {{6, 25}, {6, 15}, {11, 18}, {11, 15}, {16, 18}, {16, 15}, {20, 17.5}, {20, 7}, {24, 7}, {24, 25}},
          0xFFFFFF);
  for (double x : {8.0, 12.5, 17.0}) {
    gdi::rounded_rect_path(cr, x, 20, 2.5, 2.5, 0.5);
    rgb(cr, 0x0F7B6C);
    cairo_fill(cr);
  }
  disc(cr, 25.5, 5, 1.6, 0xBFE6DF);
}

// "IMC_TVX": the product CD, a silver disc with a coloured sheen and its centre hole.
void paint_picture_cd(cairo_t* cr) {
  disc(cr, 12, 14, 11.5, 0x8A96A3);
  disc(cr, 12, 14, 10.5, 0xD9DEE4);
  ring_sector(cr, 12, 14, 8, 4.5, -kPi * 0.85, -kPi * 0.35, 0x9FD3F0);
  ring_sector(cr, 12, 14, 8, 4.5, kPi * 0.15, kPi * 0.55, 0xF3D58A);
  disc(cr, 12, 14, 3.2, 0x8A96A3);
  disc(cr, 12, 14, 1.8, 0xFFFFFF);
}

// Bitmap 3011: the cost basis; a stack of coins with a rising arrow, on the dialog face (opaque).
void paint_bitmap_3011(cairo_t* cr) {
  // The background fills the whole 32 x 32 area because this picture is listed with 24 bits and
  // must leave no transparent pixels.
  cairo_rectangle(cr, 0, 0, 32, 32);
  rgb(cr, 0xF0F0F0);
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    // Coins are painted from the bottom up, at y = 26, 21.5, 17 and 12.5, so each one overlaps the
    // one beneath it.
    const double y = 26 - i * 4.5;
    oval(cr, 12, y, 9, 3.2, 0xC99A1E);        // the coin's edge
    oval(cr, 12, y - 1.2, 9, 3.2, 0xF2C94C);  // its face
  }
  stroke_line(cr, 22, 20, 28, 8, 2.4, 0x2E8B57);
  polygon(cr, {{29.5, 4.5}, {30, 11.5}, {24.5, 8.5}}, 0x2E8B57);
}

// "ABOUTBOX": the about box's emblem; a process column, its vessel and a coin on a deep blue tile.
void paint_picture_about(cairo_t* cr) {
  gdi::rounded_rect_path(cr, 1, 1, 46, 46, 9);
  rgb(cr, 0x1D4F91);
  cairo_fill(cr);
  // Both parts of the line come before the column and the vessel, whose white fills then cover its
  // ends.
  stroke_line(cr, 20, 12, 31, 12, 2, 0x8FB3E3);  // the overhead line into the vessel
  stroke_line(cr, 31, 12, 31, 26, 2, 0x8FB3E3);
  gdi::rounded_rect_path(cr, 11, 7, 10, 33, 5);  // the column
  rgb(cr, 0xFFFFFF);
  cairo_fill(cr);
  for (double y : {15.0, 21.0, 27.0, 33.0}) stroke_line(cr, 13.5, y, 18.5, y, 1.3, 0x1D4F91);  // its trays
  gdi::rounded_rect_path(cr, 25, 26, 13, 14, 3.5);  // the vessel
  rgb(cr, 0xFFFFFF);
  cairo_fill(cr);
  stroke_line(cr, 7, 41.5, 41, 41.5, 1.6, 0x8FB3E3);  // the ground
  disc(cr, 37, 11.5, 6.5, 0xC99A1E);                  // the coin: its rim, face and centre
  disc(cr, 37, 11.5, 5.2, 0xF2C94C);
  disc(cr, 37, 11.5, 2.6, 0xE2B23A);
  stroke_line(cr, 28.5, 32, 34.5, 32, 1.3, 0x1D4F91);  // the level in the vessel
}

const std::array<gdi::VectorImage, 5>& images() {
  static const std::array<gdi::VectorImage, 5> all = {
      gdi::VectorImage("icon 130", {32, 32}, 32, paint_icon_130),
      gdi::VectorImage("icon 3014", {32, 32}, 32, paint_icon_3014),
      gdi::VectorImage("IMC_TVX", {24, 28}, 32, paint_picture_cd),
      gdi::VectorImage("bitmap 3011", {32, 32}, 24, paint_bitmap_3011),
      gdi::VectorImage("ABOUTBOX", {48, 48}, 32, paint_picture_about),
  };
  return all;
}

}  // namespace

const gdi::Image& library_image(ImageId id) { return images()[static_cast<std::size_t>(id)]; }

void RegisterLibraryPictures() {
  RegisterPicture("130", library_image(ImageId::Icon130));
  RegisterPicture("3014", library_image(ImageId::Icon3014));
  RegisterPicture("3011", library_image(ImageId::Bitmap3011));
  RegisterPicture("IMC_TVX", library_image(ImageId::PictureImcTvx));
  RegisterPicture("ABOUTBOX", library_image(ImageId::PictureAboutBox));
}

}  // namespace tvx
