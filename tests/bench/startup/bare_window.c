/*
 * bare_window: the floor of the start-up benchmark. A question window drawn with nothing but
 * Xlib and cairo (its toy text API, so fontconfig is loaded as any text drawing loads it): the
 * text, two buttons, closed by WM_DELETE_WINDOW or any key.
 */
#include <cairo-xlib.h>
#include <cairo.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

enum { kWidth = 300, kHeight = 120 };

static void button(cairo_t* cr, double x, double y, const char* label) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, x, y, 80, 26);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.75, 0.75, 0.74);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.14, 0.12, 0.19);
  cairo_move_to(cr, x + 20, y + 18);
  cairo_show_text(cr, label);
}

static void draw(cairo_surface_t* surface) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.965, 0.961, 0.957);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 13);
  cairo_set_source_rgb(cr, 0.14, 0.12, 0.19);
  cairo_move_to(cr, 16, 32);
  cairo_show_text(cr, "Delete the unit?");
  button(cr, 110, 80, "OK");
  button(cr, 200, 80, "Cancel");
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

int main(void) {
  Display* d = XOpenDisplay(NULL);
  if (!d) return 1;
  const int screen = DefaultScreen(d);
  Window w = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, kWidth, kHeight, 0, 0, 0);
  XSelectInput(d, w, ExposureMask | KeyPressMask);
  Atom close_box = XInternAtom(d, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(d, w, &close_box, 1);
  XStoreName(d, w, "Delete");
  XMapWindow(d, w);
  cairo_surface_t* surface = cairo_xlib_surface_create(d, w, DefaultVisual(d, screen), kWidth, kHeight);
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == Expose && e.xexpose.count == 0) draw(surface), XFlush(d);
    else if (e.type == KeyPress || (e.type == ClientMessage && (Atom)e.xclient.data.l[0] == close_box)) break;
  }
  cairo_surface_destroy(surface);
  XCloseDisplay(d);
  return 0;
}
