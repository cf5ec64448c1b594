/*
 * Draws the library's pictures as cairo vector shapes and finds them by resource name or message
 * box style. Each painter works in the fixed coordinates of its picture's natural size, and
 * VectorImage scales, centres and clips that drawing into the target rectangle. Names and styles
 * are first turned into an ImageId, which then indexes one static table shared by all lookups and
 * both draw_image functions.
 */
#include "resources/images.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <string>

#include "platform/gdi/cairo_paths.h"
#include "platform/user/messages.h"

namespace tvx {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Splits a 0xRRGGBB colour into cairo's 0 to 1 components: 0x1E6FB8 gives 30/255, 111/255 and
// 184/255. The colour is opaque.
void rgb(cairo_t* cr, unsigned hex) {
  cairo_set_source_rgb(cr, ((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0);
}

void oval(cairo_t* cr, double cx, double cy, double rx, double ry, unsigned color) {
  cairo_new_path(cr);
  gdi::ellipse_path(cr, cx, cy, rx, ry);
  rgb(cr, color);
  cairo_fill(cr);
}

void disc(cairo_t* cr, double cx, double cy, double r, unsigned color) { oval(cr, cx, cy, r, r, color); }

struct Point {
  double x, y;
};

// The first cairo_line_to has no current point after cairo_new_path, so cairo treats it as a move;
// the points need no separate start.
void polygon(cairo_t* cr, std::initializer_list<Point> points, unsigned color) {
  cairo_new_path(cr);
  for (const Point& p : points) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
  rgb(cr, color);
  cairo_fill(cr);
}

// The part of a ring between two angles (radians, clockwise from the x axis).
void ring_sector(cairo_t* cr, double cx, double cy, double outer, double inner, double from, double to,
                 unsigned color) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, outer, from, to);
  // The inner arc runs backwards, from the end angle to the start, so cairo joins the two arcs
  // along one edge and cairo_close_path makes the other. Run forwards, the outline would cross
  // itself.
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

void paint_icon_error(cairo_t* cr) {
  disc(cr, 16, 16, 15, 0xC42B1C);
  stroke_line(cr, 10.5, 10.5, 21.5, 21.5, 3.2, 0xFFFFFF);
  stroke_line(cr, 21.5, 10.5, 10.5, 21.5, 3.2, 0xFFFFFF);
}

void paint_icon_warning(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 4);
  cairo_move_to(cr, 16, 3.5);
  cairo_line_to(cr, 29.5, 27.5);
  cairo_line_to(cr, 2.5, 27.5);
  cairo_close_path(cr);
  rgb(cr, 0xF7B500);
  // The fill keeps the path so that the stroke can follow it. The stroke, 4 wide with round joins,
  // adds 2 units outside the triangle and rounds its corners; the base moves from 27.5 to 29.5.
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  stroke_line(cr, 16, 11.5, 16, 19.5, 3, 0x262626);
  disc(cr, 16, 24, 1.8, 0x262626);
}

void paint_icon_information(cairo_t* cr) {
  disc(cr, 16, 16, 15, 0x0067C0);
  disc(cr, 16, 9, 2.1, 0xFFFFFF);
  stroke_line(cr, 16, 14.5, 16, 24, 3.4, 0xFFFFFF);
}

void paint_icon_question(cairo_t* cr) {
  disc(cr, 16, 16, 15, 0x0067C0);
  cairo_new_path(cr);
  cairo_set_line_width(cr, 3.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The hook starts at the left (angle pi), goes clockwise over the top and ends at 2.35 pi, 63
  // degrees below the x axis, near (18.2, 16.3). The next line leads from there to the stem's
  // foot.
  cairo_arc(cr, 16, 12, 4.8, kPi, kPi * 2.35);
  cairo_line_to(cr, 16, 18.5);
  rgb(cr, 0xFFFFFF);
  cairo_stroke(cr);
  disc(cr, 16, 24, 2, 0xFFFFFF);
}

class VectorImage : public gdi::Image {
 public:
  using Painter = void (*)(cairo_t*);
  // The name is kept as a view, not copied, so its text must outlive the image; the table passes
  // string literals.
  VectorImage(std::string_view name, SIZE size, int bits, Painter painter)
      : name_(name), size_(size), bits_(bits), painter_(painter) {}

  SIZE natural_size() const override { return size_; }
  int bits_per_pixel() const override { return bits_; }
  std::string_view name() const override { return name_; }

  // Scaled to fit the rectangle without distortion, centred in it.
  void render(cairo_t* cr, double x, double y, double width, double height) const override {
    if (width <= 0 || height <= 0) return;
    // The smaller ratio makes both sides fit. The 24 x 28 CD in a 48 x 48 rectangle gets 48/28 =
    // 1.71, is 41.1 wide and starts 3.4 from the left.
    const double scale = std::min(width / size_.cx, height / size_.cy);
    // Painters change colour, line width, caps and joins freely; the save and restore pair keeps
    // these, the scale and the clip from reaching the caller's later drawing.
    cairo_save(cr);
    cairo_translate(cr, x + (width - size_.cx * scale) / 2, y + (height - size_.cy * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_rectangle(cr, 0, 0, size_.cx, size_.cy);
    // Clipping also empties the current path, so painters that start by adding a shape don't pick
    // up this rectangle.
    cairo_clip(cr);
    painter_(cr);
    cairo_restore(cr);
  }

 private:
  std::string_view name_;
  SIZE size_;
  int bits_;
  Painter painter_;
};

// The entries must stand in the order of ImageId, because library_image uses the enumerator's
// value as the index without a range check. A new picture needs its enumerator and its entry at
// the same place, and a larger array size.
const std::array<VectorImage, 9>& images() {
  static const std::array<VectorImage, 9> all = {
      VectorImage("icon 130", {32, 32}, 32, paint_icon_130),
      VectorImage("icon 3014", {32, 32}, 32, paint_icon_3014),
      VectorImage("IMC_TVX", {24, 28}, 32, paint_picture_cd),
      VectorImage("bitmap 3011", {32, 32}, 24, paint_bitmap_3011),
      VectorImage("ABOUTBOX", {48, 48}, 32, paint_picture_about),
      VectorImage("error", {32, 32}, 32, paint_icon_error),
      VectorImage("warning", {32, 32}, 32, paint_icon_warning),
      VectorImage("information", {32, 32}, 32, paint_icon_information),
      VectorImage("question", {32, 32}, 32, paint_icon_question),
  };
  return all;
}

}  // namespace

const gdi::Image& library_image(ImageId id) { return images()[static_cast<std::size_t>(id)]; }

std::optional<ImageId> find_library_image(std::string_view resource) {
  std::string name(resource);
  // std::toupper is undefined for negative values other than EOF, so each character passes through
  // unsigned char first.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // One leading '#' is dropped, so "#3011" and "3011" match alike. An empty name is tested first
  // because front() needs a character.
  if (!name.empty() && name.front() == '#') name.erase(0, 1);
  if (name == "130") return ImageId::Icon130;
  if (name == "3014") return ImageId::Icon3014;
  if (name == "3011") return ImageId::Bitmap3011;
  if (name == "IMC_TVX") return ImageId::PictureImcTvx;
  if (name == "ABOUTBOX") return ImageId::PictureAboutBox;
  // The four message box symbols have no resource name here; they are reached through
  // message_box_image.
  return std::nullopt;
}

std::optional<ImageId> message_box_image(UINT mb_style) {
  // The mask removes the button and other bits, so MB_YESNO | MB_ICONHAND still selects IconError.
  switch (mb_style & MB_ICONMASK) {
    case MB_ICONHAND: return ImageId::IconError;
    case MB_ICONQUESTION: return ImageId::IconQuestion;
    case MB_ICONEXCLAMATION: return ImageId::IconWarning;
    case MB_ICONASTERISK: return ImageId::IconInformation;
    default: return std::nullopt;
  }
}

void draw_image(cairo_t* cr, ImageId id, const RECT& rect) {
  library_image(id).render(cr, rect.left, rect.top, rect.width(), rect.height());
}

BOOL draw_image(gdi::DeviceContext& dc, ImageId id, const RECT& rect) {
  return dc.draw_image(library_image(id), rect);
}

}  // namespace tvx
