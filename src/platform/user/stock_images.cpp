/*
 * Draws four message symbols with cairo and maps icon ids and message box styles to them. The two
 * mapping functions yield a StockImage or nothing, and stock_image turns that value into the
 * shared picture whose paint function does the drawing. The paint functions lay out their shapes
 * in a square of 32 units.
 */
#include "platform/user/stock_images.h"

#include <cairo.h>

#include <array>

#include "platform/gdi/vector_image.h"
#include "platform/user/messages.h"

namespace tvx {
namespace {

using namespace gdi::vector_paint;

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
  // The fill keeps the path for the stroke, whose 4-unit line in the same colour widens the
  // triangle by 2 on each side and rounds its corners.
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
  // Angles grow clockwise here, as y points down: the arc runs from the left end (11.2, 12) over
  // the top to about (18.2, 16.3), and the next line joins that end to the stem.
  cairo_arc(cr, 16, 12, 4.8, kPi, kPi * 2.35);
  cairo_line_to(cr, 16, 18.5);
  rgb(cr, 0xFFFFFF);
  cairo_stroke(cr);
  disc(cr, 16, 24, 2, 0xFFFFFF);
}

}  // namespace

const gdi::Image& stock_image(StockImage id) {
  // The order must follow StockImage's enumerators, since the id is the index: warning is 1 and
  // takes the second entry. The array is built on the first call and stays, so the references
  // remain valid.
  static const std::array<gdi::VectorImage, 4> all = {
      gdi::VectorImage("error", {32, 32}, 32, paint_icon_error),
      gdi::VectorImage("warning", {32, 32}, 32, paint_icon_warning),
      gdi::VectorImage("information", {32, 32}, 32, paint_icon_information),
      gdi::VectorImage("question", {32, 32}, 32, paint_icon_question),
  };
  return all[static_cast<std::size_t>(id)];
}

std::optional<StockImage> stock_image_of_icon(int icon_id) {
  switch (icon_id) {
    case IDI_HAND: return StockImage::error;
    case IDI_QUESTION: return StockImage::question;
    case IDI_EXCLAMATION: return StockImage::warning;
    case IDI_ASTERISK: return StockImage::information;
    default: return std::nullopt;
  }
}

std::optional<StockImage> message_box_image(UINT mb_style) {
  switch (mb_style & MB_ICONMASK) {
    case MB_ICONHAND: return StockImage::error;
    case MB_ICONQUESTION: return StockImage::question;
    case MB_ICONEXCLAMATION: return StockImage::warning;
    case MB_ICONASTERISK: return StockImage::information;
    default: return std::nullopt;
  }
}

}  // namespace tvx
