/*
 * Paints the shared parts of the look through a DeviceContext: marks, button faces, check boxes,
 * radio buttons, field borders and scroll bars. A painter takes a rectangle and a small look
 * struct with the control's state, and reads the palette through colors() as it paints, so no
 * colour is kept between paints. Within a painter later calls cover earlier ones, which fixes
 * their order. Marks go through draw_glyph, which wraps the glyph in a picture that is stroked
 * with cairo when the context renders it. The same geometry that places the scroll bar's thumb can
 * be asked for without painting.
 */
#include "platform/gdi/theme.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/gdi/screen.h"

namespace tvx::gdi::theme {
namespace {

// A COLORREF holds red in its low byte, so shifts 0, 8 and 16 give red, green and blue. Cairo
// wants 0 to 1: a byte of 0x71 becomes 113 / 255, about 0.44.
double channel(COLORREF c, int shift) { return ((c >> shift) & 0xFF) / 255.0; }

// A glyph as a picture a device context can draw: its strokes scale with the rectangle.
class GlyphImage : public Image {
 public:
  GlyphImage(Glyph glyph, COLORREF color) : glyph_(glyph), color_(color) {}

  SIZE natural_size() const override { return {16, 16}; }
  int bits_per_pixel() const override { return 32; }
  std::string_view name() const override { return glyph_name(glyph_); }

  // Leaves its transform, colour and line settings on the context, so whoever goes on drawing with
  // the same cr has to save and restore it around the call.
  void render(cairo_t* cr, double x, double y, double width, double height) const override {
    // Drawn on a square of the smaller side, centred, in units of a 16-pixel design.
    const double side = std::min(width, height);
    // Scaling by zero would put the cairo context into an error state, and later drawing on it
    // would be ignored.
    if (side <= 0) return;
    // In a 20 by 12 rectangle the side is 12: the origin moves 4 to the right and the scale is
    // 0.75, so a 2-unit line comes out 1.5 wide.
    cairo_translate(cr, x + (width - side) / 2, y + (height - side) / 2);
    cairo_scale(cr, side / 16.0, side / 16.0);
    cairo_set_source_rgb(cr, channel(color_, 0), channel(color_, 8), channel(color_, 16));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.0);
    cairo_new_path(cr);
    switch (glyph_) {
      case Glyph::check: polyline(cr, {{3.5, 8.5}, {6.5, 11.5}, {12.5, 4.5}}); break;
      case Glyph::dash: polyline(cr, {{4, 8}, {12, 8}}); break;
      case Glyph::chevron_up: polyline(cr, {{4, 10}, {8, 6}, {12, 10}}); break;
      case Glyph::chevron_down: polyline(cr, {{4, 6}, {8, 10}, {12, 6}}); break;
      case Glyph::chevron_left: polyline(cr, {{10, 4}, {6, 8}, {10, 12}}); break;
      case Glyph::chevron_right: polyline(cr, {{6, 4}, {10, 8}, {6, 12}}); break;
      case Glyph::cross:
        cairo_set_line_width(cr, 1.6);
        polyline(cr, {{4.5, 4.5}, {11.5, 11.5}});
        // The second stroke starts its own sub-path, so no line joins it to the end of the first;
        // the stroke after the switch draws both.
        polyline(cr, {{11.5, 4.5}, {4.5, 11.5}});
        break;
      case Glyph::question:
        cairo_set_line_width(cr, 1.7);
        // Angles grow clockwise here because y points down: the hook starts just above the left,
        // runs over the top and ends at the lower right, from where the next line leads to the
        // stem's foot.
        cairo_arc(cr, 8, 5.8, 2.6, 3.4, 6.283 + 0.9);
        cairo_line_to(cr, 8, 9.6);
        cairo_stroke(cr);
        // Stroking cleared the path, so the dot is not tied to the stem. It is filled rather than
        // stroked, hence the return before the shared stroke.
        cairo_arc(cr, 8, 12.4, 1.05, 0, 6.283);
        cairo_fill(cr);
        return;
    }
    cairo_stroke(cr);
  }

 private:
  struct Pt {
    double x, y;
  };
  // A new sub-path has no current point, so the first cairo_line_to only sets the start, as a move
  // would.
  static void polyline(cairo_t* cr, std::initializer_list<Pt> points) {
    cairo_new_sub_path(cr);
    for (const Pt& p : points) cairo_line_to(cr, p.x, p.y);
  }

  Glyph glyph_;
  COLORREF color_;
};

// A negative d grows the rectangle, which the focus rings around indicators use. Nothing stops the
// edges from crossing when a side is shorter than 2 * d.
RECT inset(const RECT& r, int d) { return {r.left + d, r.top + d, r.right - d, r.bottom - d}; }

}  // namespace

// Rounds to the nearest pixel, halves away from zero: 3 at a scale of 1.25 is 3.75 and gives 4.
int scaled(int pixels) { return static_cast<int>(std::lround(pixels * screen_scale())); }

std::string_view glyph_name(Glyph glyph) {
  switch (glyph) {
    case Glyph::check: return "check";
    case Glyph::dash: return "dash";
    case Glyph::chevron_up: return "chevron-up";
    case Glyph::chevron_down: return "chevron-down";
    case Glyph::chevron_left: return "chevron-left";
    case Glyph::chevron_right: return "chevron-right";
    case Glyph::cross: return "cross";
    case Glyph::question: return "question";
  }
  return "";
}

void draw_glyph(DeviceContext& dc, Glyph glyph, const RECT& rect, COLORREF color) {
  dc.draw_image(GlyphImage(glyph, color), rect);
}

void draw_focus_ring(DeviceContext& dc, const RECT& rect, int radius) {
  dc.round_rect(rect, radius, Paint{.stroke = colors().focus_ring, .stroke_width = 2});
}

void draw_focus_rect(DeviceContext& dc, const RECT& rect) {
  // The lower bound of 1 also keeps step above zero, without which the loops below would not end.
  // At a scale of 1.5 a dot is 2 pixels and a step 4.
  const int dot = std::max(1, scaled(1)), step = 2 * dot;
  if (rect.width() < dot || rect.height() < dot) return;
  for (int x = rect.left; x + dot <= rect.right; x += step) {
    dc.fill_rect({x, rect.top, x + dot, rect.top + dot}, colors().text);
    dc.fill_rect({x, rect.bottom - dot, x + dot, rect.bottom}, colors().text);
  }
  // The corner dots belong to the rows above, so the sides start one step down and stop before the
  // bottom row.
  for (int y = rect.top + step; y + dot <= rect.bottom - dot; y += step) {
    dc.fill_rect({rect.left, y, rect.left + dot, y + dot}, colors().text);
    dc.fill_rect({rect.right - dot, y, rect.right, y + dot}, colors().text);
  }
}

void draw_button_face(DeviceContext& dc, const RECT& rect, const ButtonLook& look) {
  COLORREF face = colors().button, border = colors().border;
  // Disabled wins over default, and default over pressed: a disabled button looks the same whether
  // pressed or not.
  if (!look.enabled) {
    // Greyed like any button; the default one keeps a trace of the accent in its border.
    face = colors().button_disabled;
    border = look.is_default ? colors().accent_disabled : colors().border_disabled;
  } else if (look.is_default) {
    face = look.pressed ? colors().accent_pressed : colors().accent;
    border = colors().accent_border;
  } else if (look.pressed) {
    face = colors().button_pressed;
  }
  dc.round_rect(rect, kButtonRadius, Paint{.fill = face, .stroke = border});
  // The focus mark comes after the face, whose fill would otherwise cover it.
  if (!look.enabled || !look.focused) return;
  if (look.is_default) {
    // On the accent the focus is a light ring inside the border.
    dc.round_rect(inset(rect, 2), std::max(1, kButtonRadius - 2), Paint{.stroke = colors().on_accent});
  } else {
    draw_focus_ring(dc, rect, kButtonRadius);
  }
}

// Has to follow the same order of cases as draw_button_face: on_accent is only right where the
// face was filled with the accent.
COLORREF button_text_color(const ButtonLook& look) {
  if (!look.enabled) return colors().text_disabled;
  return look.is_default ? colors().on_accent : colors().text;
}

// The square shrinks to a low area's height, but the width is not looked at. At scale 1 an area 24
// high gives a 14-pixel square 5 below its top.
RECT indicator_rect(const RECT& area, bool at_right) {
  int size = std::min(scaled(kIndicatorSize), std::max(0, static_cast<int>(area.height())));
  int top = area.top + (area.height() - size) / 2;
  int left = at_right ? area.right - size : area.left;
  return {left, top, left + size, top + size};
}

namespace {

// Fill, outline and mark colour of an indicator.
struct IndicatorColors {
  COLORREF fill, border, mark;
};

IndicatorColors indicator_colors(const IndicatorLook& look) {
  // Checked and indeterminate share the accent fill, with a border of the same colour so the shape
  // reads as solid.
  if (look.check != 0) {
    if (!look.enabled) return {colors().border_disabled, colors().border_disabled, colors().on_accent};
    COLORREF fill = look.pressed ? colors().accent_pressed : colors().accent;
    return {fill, fill, colors().on_accent};
  }
  if (!look.enabled) return {colors().view_disabled, colors().border_disabled, colors().on_accent};
  return {look.pressed ? colors().button_pressed : colors().view, colors().border_strong, colors().on_accent};
}

}  // namespace

void draw_check_box(DeviceContext& dc, const RECT& box, const IndicatorLook& look) {
  IndicatorColors c = indicator_colors(look);
  // Grown by 2 and stroked 2 wide, the ring lies outside the box, so the caller has to leave that
  // margin free.
  if (look.focused && look.enabled) draw_focus_ring(dc, inset(box, -2), 5);
  dc.round_rect(box, 3, Paint{.fill = c.fill, .stroke = c.border});
  if (look.check == 1) draw_glyph(dc, Glyph::check, inset(box, 1), c.mark);
  if (look.check == 2) draw_glyph(dc, Glyph::dash, inset(box, 1), c.mark);
}

void draw_radio_button(DeviceContext& dc, const RECT& circle, const IndicatorLook& look) {
  IndicatorColors c = indicator_colors(look);
  if (look.focused && look.enabled) dc.ellipse(inset(circle, -2), Paint{.stroke = colors().focus_ring, .stroke_width = 2});
  dc.ellipse(circle, Paint{.fill = c.fill, .stroke = c.border});
  if (look.check != 0) {
    // Three tenths off each side: a circle 14 wide is inset by 4 and gets a dot of 6.
    int d = std::max(2, circle.width() * 3 / 10);
    dc.ellipse(inset(circle, d), Paint{.fill = c.mark});
  }
}

COLORREF field_background(const FieldLook& look) {
  if (!look.enabled) return colors().view_disabled;
  return look.read_only ? colors().window : colors().view;
}

void draw_field_border(DeviceContext& dc, const RECT& rect, const FieldLook& look) {
  COLORREF border = !look.enabled ? colors().border_disabled : look.focused ? colors().focus_ring : colors().border;
  dc.round_rect(rect, kFieldRadius, Paint{.stroke = border});
}

// Example at scale 1: a vertical bar 16 by 200 has a track of 168. With page 10 of range 40 the
// thumb is 42 long; at pos 15 it starts at 16 + 126 * 15 / 30 = 79, and at pos 30 it ends at 184,
// against the lower arrow.
RECT scroll_thumb_rect(const RECT& bar, const ScrollBarLook& look) {
  const int length = look.vertical ? bar.height() : bar.width();
  const int thick = look.vertical ? bar.width() : bar.height();
  // The arrows take a square at each end.
  const int track = length - 2 * thick;
  // Past this test range exceeds page, so max_pos is at least 1 and can be divided by.
  if (track <= 0 || look.range <= look.page || look.range <= 0) return RECT{};
  // The product is taken in 64 bits, since a long range times the track can exceed an int.
  int size = std::max(scaled(kMinThumb), static_cast<int>(static_cast<long long>(track) * look.page / look.range));
  // On a short track the minimum length may not fit; the thumb then fills the track and stays put.
  size = std::min(size, track);
  const int max_pos = look.range - look.page;
  const int pos = std::clamp(look.pos, 0, max_pos);
  const int start = thick + static_cast<int>(static_cast<long long>(track - size) * pos / max_pos);
  // The thumb is a pill a little narrower than the bar.
  const int side = std::max(1, thick / 4);
  if (look.vertical) return {bar.left + side, bar.top + start, bar.right - side, bar.top + start + size};
  return {bar.left + start, bar.top + side, bar.left + start + size, bar.bottom - side};
}

void draw_scroll_bar(DeviceContext& dc, const RECT& rect, const ScrollBarLook& look) {
  dc.fill_rect(rect, colors().scroll_track);
  const int thick = look.vertical ? rect.width() : rect.height();
  COLORREF arrow = look.enabled && look.range > look.page ? colors().border_strong : colors().border_disabled;
  // These squares are the same 2 * thick that scroll_thumb_rect takes off the track; change both
  // together.
  RECT first = look.vertical ? RECT{rect.left, rect.top, rect.right, rect.top + thick}
                             : RECT{rect.left, rect.top, rect.left + thick, rect.bottom};
  RECT last = look.vertical ? RECT{rect.left, rect.bottom - thick, rect.right, rect.bottom}
                            : RECT{rect.right - thick, rect.top, rect.right, rect.bottom};
  draw_glyph(dc, look.vertical ? Glyph::chevron_up : Glyph::chevron_left, inset(first, scaled(3)), arrow);
  draw_glyph(dc, look.vertical ? Glyph::chevron_down : Glyph::chevron_right, inset(last, scaled(3)), arrow);
  if (!look.enabled) return;
  RECT thumb = scroll_thumb_rect(rect, look);
  // Besides the empty rectangle this catches a bar 2 pixels thick or less, where the side margins
  // use up the thumb.
  if (thumb.width() <= 0 || thumb.height() <= 0) return;
  int radius = std::min(thumb.width(), thumb.height()) / 2;
  dc.round_rect(thumb, radius, Paint{.fill = colors().scroll_thumb});
}

void draw_arrow_button(DeviceContext& dc, const RECT& rect, Glyph glyph, bool pressed, bool enabled) {
  if (pressed && enabled) dc.round_rect(rect, 3, Paint{.fill = colors().button_pressed});
  int side = std::min(rect.width(), rect.height());
  int pad = std::max(1, side / 5);
  // A chevron fills the middle of its square: in a flat part (an up-down's half) the square may
  // stand over the part's height by half, so that the arrow keeps up with the text.
  const int size = std::max(0, std::min<int>(rect.width() - 2 * pad, rect.height() * 3 / 2));
  // In a part 18 wide and 10 high the pad is 2 and the size min(14, 15) = 14, so y lies 2 above
  // the part's top.
  const int x = rect.left + (rect.width() - size) / 2, y = rect.top + (rect.height() - size) / 2;
  draw_glyph(dc, glyph, {x, y, x + size, y + size}, enabled ? colors().text : colors().text_disabled);
}

}  // namespace tvx::gdi::theme
