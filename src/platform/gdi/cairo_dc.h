// The device context over a cairo surface: an image (PNG snapshots, measuring), an X11 drawable
// (the X11 presenter's windows), or a printer's PDF pages (600 device units per inch).
// Text is placed glyph by glyph at the integer advances the context measures with, so a layout
// computed with get_text_extent is exactly what appears.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/basic_dc.h"
#include "platform/gdi/document_sink.h"
#include "platform/gdi/page_setup.h"

struct _XDisplay;

namespace tvx::gdi {

class RealFont;

class CairoDC : public BasicDC {
 public:
  // A new ARGB image of width x height pixels at the screen's resolution, fully transparent.
  static std::unique_ptr<CairoDC> create_image(int width, int height);
  // A printer context whose documents become PDF files at path (the default paper: the locale's).
  static std::unique_ptr<CairoDC> create_pdf(std::string path, PageSetup setup = {.paper = default_paper()});
  // A printer context whose documents go to a sink (the printing code's CUPS jobs).
  static std::unique_ptr<CairoDC> create_printer(std::unique_ptr<DocumentSink> sink, PageSetup setup);
  // A context drawing on an X11 window or pixmap; visual is the drawable's Visual*.
  static std::unique_ptr<CairoDC> create_xlib(_XDisplay* display, unsigned long drawable, void* visual,
                                              int width, int height);

  // Draws on an existing surface (a reference is taken) of size device units at dpi.
  CairoDC(cairo_surface_t* surface, SIZE size, int dpi);
  ~CairoDC() override;

  // The X11 drawable (or image) changed size.
  void resize(int width, int height);
  // Writes what the surface shows as a PNG (through a temporary file renamed over path).
  bool write_png(const std::string& path);
  cairo_t* cairo() const { return cr_; }
  // How many boxes (glyph 0: a character no installed face has) every context of the process has
  // drawn so far; tests check that a character some face has never comes out as one.
  static std::uint64_t boxes_drawn();
  cairo_surface_t* surface() const { return surface_; }

 protected:
  const FontFacts& realize_font(const LogFont& font) override;
  int multibyte_advance(std::string_view character, char32_t code_point) override;
  int shaped_width(std::string_view utf8, Direction direction) override;
  void paint_text(const TextPaint& text) override;
  void paint_rect(const RECT& rect, COLORREF color) override;
  void paint_frame(const RECT& rect, COLORREF color) override;
  void paint_line(POINT from, POINT to, COLORREF color, int width) override;
  void paint_round_rect(const RECT& rect, int radius, const Paint& paint) override;
  void paint_ellipse(const RECT& rect, const Paint& paint) override;
  void paint_image(const Image& image, const RECT& rect) override;
  void clip_changed(const ClipRegion* region) override;
  bool begin_document(std::string_view name) override;
  bool begin_page() override;
  bool finish_page() override;
  bool finish_document() override;
  void cancel_document() override;

 private:
  CairoDC(std::unique_ptr<DocumentSink> sink, const PageSetup& setup);
  void attach(cairo_surface_t* surface);
  void detach();
  void resize_drawable(int width, int height);  // X11 surfaces
  void apply_clip();
  void set_color(COLORREF color);
  void use_font(std::uint16_t face = 0);
  // Shows the glyphs gathered in glyphs_ (from one face of the font).
  void show_glyphs(std::uint16_t face);
  double ux(double device_x) const { return device_x * scale_ + offset_x_; }
  double uy(double device_y) const { return device_y * scale_ + offset_y_; }
  void rect_path(const RECT& r);
  void fill_and_stroke(const Paint& paint);
  // Printers only: what this page has painted so far, so that white backgrounds over untouched
  // paper can be left out (they would not change the page).
  bool covers_painted(const RECT& rect) const;
  void note_painted(const RECT& rect);

  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  cairo_font_options_t* font_options_ = nullptr;
  std::unique_ptr<DocumentSink> sink_;
  // User space of the surface = device units * scale + offset (PDF: points and the margin).
  double scale_ = 1.0, offset_x_ = 0, offset_y_ = 0;
  const RealFont* font_ = nullptr;
  const RealFont* font_on_cr_ = nullptr;
  std::uint16_t face_on_cr_ = 0;
  FontFacts facts_;
  std::optional<ClipRegion> clip_;
  std::optional<COLORREF> color_on_cr_;
  std::vector<RECT> painted_;
  std::vector<cairo_glyph_t> glyphs_;  // scratch for glyph runs
  std::vector<std::uint16_t> faces_;   // the face of each glyph in glyphs_
};

}  // namespace tvx::gdi
