/*
 * Paints onto a cairo surface the text and shapes that BasicDC hands over in device units, turning
 * coordinates into the surface's user space with ux, uy and scale_. An image or window context
 * holds its surface from construction on; a printer context gets one from its sink in
 * begin_document and gives it up when the document ends, and painting without a cairo context does
 * nothing. The colour and font last set on the context are cached, so whatever replaces or
 * disturbs the context must reset those caches. Measuring and painting text use the font of the
 * last realize_font call, which must therefore come first.
 */
#include "platform/gdi/cairo_dc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/atomic_file.h"
#include "platform/gdi/cairo_paths.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/pdf_file_sink.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/text_shaper.h"

namespace tvx::gdi {
namespace {

std::uint64_t g_boxes_drawn = 0;

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr std::size_t kPaintedLimit = 64;  // beyond this the painted areas merge into one box

// A COLORREF keeps red in its low byte, so shifts of 0, 8 and 16 give red, green and blue; a byte
// of 128 becomes about 0.502.
double channel(COLORREF c, int shift) { return ((c >> shift) & 0xFF) / 255.0; }

// A short write is reported to cairo as an error, which makes write_png fail before it commits the
// file.
cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
  auto* file = static_cast<std::FILE*>(closure);
  return std::fwrite(data, 1, length, file) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

// Right and bottom edges are exclusive: a rectangle ending at x = 10 does not meet one starting at
// x = 10.
bool meets(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

std::unique_ptr<CairoDC> CairoDC::create_image(int width, int height) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height));
  auto dc = std::make_unique<CairoDC>(s, SIZE{std::max(1, width), std::max(1, height)}, screen_dpi());
  // The context took its own reference in attach, so this drops only the local one.
  cairo_surface_destroy(s);
  return dc;
}

std::unique_ptr<CairoDC> CairoDC::create_pdf(std::string path, PageSetup setup) {
  return create_printer(std::make_unique<PdfFileSink>(std::move(path), setup), setup);
}

// The constructor taking a sink is private, out of reach of std::make_unique, hence the plain new.
std::unique_ptr<CairoDC> CairoDC::create_printer(std::unique_ptr<DocumentSink> sink, PageSetup setup) {
  return std::unique_ptr<CairoDC>(new CairoDC(std::move(sink), setup));
}

CairoDC::CairoDC(cairo_surface_t* surface, SIZE size, int dpi)
    : BasicDC(DeviceInfo{.size = size, .dpi = dpi, .bits_per_pixel = 32,
                         .default_font = log_font_for_points("System", 10, dpi)}) {
  font_options_ = cairo_font_options_create();
  cairo_font_options_set_antialias(font_options_, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(font_options_, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(font_options_, CAIRO_HINT_METRICS_OFF);
  // Comes last because attach hands font_options_ to the new cairo context.
  attach(surface);
}

CairoDC::CairoDC(std::unique_ptr<DocumentSink> sink, const PageSetup& setup)
    : BasicDC(DeviceInfo{.size = setup.printable_device(), .dpi = setup.dpi, .printer = true,
                         .paper = setup.paper_device(), .paper_offset = setup.offset_device(),
                         .bits_per_pixel = 24,
                         .default_font = log_font_for_points("Courier New", 10, setup.dpi)}),
      sink_(std::move(sink)) {
  // PDF user space is in points: device units are scaled by hand rather than through the
  // transformation matrix, which keeps cairo on its fast path for glyphs.
  scale_ = 72.0 / setup.dpi;
  // At 600 dpi scale_ is 0.12, so an offset of 100 device units becomes 12 points.
  offset_x_ = setup.offset_device().x * scale_;
  offset_y_ = setup.offset_device().y * scale_;
  font_options_ = cairo_font_options_create();
  cairo_font_options_set_hint_style(font_options_, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(font_options_, CAIRO_HINT_METRICS_OFF);
}

CairoDC::~CairoDC() {
  // A live cairo context beside a sink means a document was begun but neither finished nor
  // cancelled, so its output is discarded. The second detach then finds null pointers and does
  // nothing.
  if (sink_ && cr_ != nullptr) {
    detach();
    sink_->discard();
  }
  detach();
  cairo_font_options_destroy(font_options_);
}

// Takes its own reference, so the caller still has to release the one it holds. A new cairo
// context knows nothing of earlier settings: the font and colour caches are emptied and the clip
// is applied again.
void CairoDC::attach(cairo_surface_t* surface) {
  detach();
  surface_ = cairo_surface_reference(surface);
  cr_ = cairo_create(surface_);
  cairo_set_font_options(cr_, font_options_);
  font_on_cr_ = nullptr;
  color_on_cr_.reset();
  apply_clip();
}

void CairoDC::detach() {
  if (cr_ != nullptr) cairo_destroy(cr_);
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
  cr_ = nullptr;
  surface_ = nullptr;
}

// An image is replaced by a new blank one, so its old content is lost and must be redrawn. Either
// way the clip region survives and is applied again. Printer contexts keep their size.
void CairoDC::resize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (surface_ == nullptr || info().printer) return;
  set_device_size({width, height});
  if (cairo_surface_get_type(surface_) == CAIRO_SURFACE_TYPE_IMAGE) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    attach(s);
    cairo_surface_destroy(s);
  } else {
    resize_drawable(width, height);
    apply_clip();
  }
}

bool CairoDC::write_png(const std::string& path) {
  if (surface_ == nullptr) return false;
  cairo_surface_flush(surface_);
  cairo_surface_t* image = surface_;
  bool made = false;
  // Any other kind of surface is first copied into an image of the device size, which is released
  // below; surface_ itself stays with the context.
  if (cairo_surface_get_type(surface_) != CAIRO_SURFACE_TYPE_IMAGE) {
    image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, info().size.cx, info().size.cy);
    cairo_t* copy = cairo_create(image);
    cairo_set_source_surface(copy, surface_, 0, 0);
    cairo_paint(copy);
    cairo_destroy(copy);
    made = true;
  }
  files::AtomicFile file(path);
  bool ok = file.open() &&
            cairo_surface_write_to_png_stream(image, write_to_file, file.stream()) == CAIRO_STATUS_SUCCESS &&
            file.commit();
  if (made) cairo_surface_destroy(image);
  return ok;
}

// The answer refers to facts_, which the next call overwrites. font_ is kept for the measuring and
// painting calls that follow.
const BasicDC::FontFacts& CairoDC::realize_font(const LogFont& font) {
  font_ = &FontCatalog::instance().realize(font);
  facts_.metrics = font_->metrics;
  facts_.byte_advance = font_->byte_advance;
  return facts_;
}

int CairoDC::multibyte_advance(std::string_view, char32_t code_point) { return font_->advance(code_point); }

std::uint64_t CairoDC::boxes_drawn() { return g_boxes_drawn; }

int CairoDC::shaped_width(std::string_view utf8, Direction direction) {
  if (utf8.empty()) return 0;
  static ShapedText shaped;
  shape_text(*font_, utf8, ShapeFor::Width, shaped, direction);
  return shaped.width;
}

void CairoDC::set_color(COLORREF color) {
  // After a reset the empty optional equals no colour, so the next call sets the source again.
  if (color_on_cr_ == color) return;
  cairo_set_source_rgb(cr_, channel(color, 0), channel(color, 8), channel(color, 16));
  color_on_cr_ = color;
}

void CairoDC::use_font(std::uint16_t face) {
  // scale_ stays the same after construction, so font and face are enough to identify the scaled
  // font.
  if (font_on_cr_ == font_ && face_on_cr_ == face) return;
  cairo_set_scaled_font(cr_, font_->scaled_font(scale_, font_options_, face));
  font_on_cr_ = font_;
  face_on_cr_ = face;
}

// Empties glyphs_ after drawing, so a caller that needs the glyphs again must keep a copy.
void CairoDC::show_glyphs(std::uint16_t face) {
  if (glyphs_.empty()) return;
  use_font(face);
  cairo_show_glyphs(cr_, glyphs_.data(), static_cast<int>(glyphs_.size()));
  glyphs_.clear();
}

// Gathers glyphs_ and faces_ in step, entry i of one belonging to entry i of the other, and then
// draws them face by face.
void CairoDC::paint_text(const TextPaint& text) {
  if (cr_ == nullptr || font_ == nullptr || font_->face == nullptr) return;
  glyphs_.clear();
  faces_.clear();
  const double y = uy(text.baseline);
  static ShapedText shaped;
  for (const ShapedPiece& piece : text.shaped) {
    shape_text(*font_, piece.text, ShapeFor::Drawing, shaped, piece.direction);
    for (const ShapedGlyph& g : shaped.glyphs) {
      // y is already in user space, so only the glyph's own vertical offset is scaled; the
      // horizontal one is added in device units before ux converts the sum.
      glyphs_.push_back({g.index, ux(piece.x + g.x), y + g.y * scale_});
      faces_.push_back(g.face);
    }
  }
  for (const PlacedChar& c : text.chars) {
    // Blanks and controls leave no ink.
    if (c.code_point <= 0x20 || c.code_point == 0xA0) continue;
    if (c.code_point < 0x80) {
      glyphs_.push_back({font_->byte_glyph[c.code_point], ux(c.x), y});
      faces_.push_back(0);
      continue;
    }
    const RealFont::Glyph g = font_->glyph_of(c.code_point);
    glyphs_.push_back({g.index, ux(c.x), y});
    faces_.push_back(g.face);
  }
  // Notes the whole cell before the return for text without glyphs, so even a run of blanks counts
  // as painted.
  if (info().printer) note_painted({text.origin.x, text.origin.y, text.origin.x + text.width,
                                    text.origin.y + font_->metrics.tmHeight});
  if (glyphs_.empty()) return;
  g_boxes_drawn += static_cast<std::uint64_t>(
      std::count_if(glyphs_.begin(), glyphs_.end(), [](const cairo_glyph_t& g) { return g.index == 0; }));
  set_color(text.color);
  if (std::all_of(faces_.begin(), faces_.end(), [](std::uint16_t f) { return f == 0; })) {
    show_glyphs(0);
    return;
  }
  // One cairo run per face, each glyph at its own place.
  const std::vector<cairo_glyph_t> all = glyphs_;
  // Faces 0, 2, 0, 2 reduce to 0 and 2, giving two runs. Each run refills glyphs_ from the copy,
  // because show_glyphs empties it.
  std::vector<std::uint16_t> used(faces_.begin(), faces_.end());
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  for (std::uint16_t face : used) {
    glyphs_.clear();
    for (std::size_t i = 0; i < all.size(); ++i)
      if (faces_[i] == face) glyphs_.push_back(all[i]);
    show_glyphs(face);
  }
}

// Adds to the current path without starting a new one, which lets apply_clip collect several
// rectangles. Only the corner takes the offset: with scale 0.12 and offset 12, left 600 and right
// 1200 give x = 84 and width 72.
void CairoDC::rect_path(const RECT& r) {
  cairo_rectangle(cr_, ux(r.left), uy(r.top), r.width() * scale_, r.height() * scale_);
}

bool CairoDC::covers_painted(const RECT& rect) const {
  return std::any_of(painted_.begin(), painted_.end(), [&](const RECT& p) { return meets(p, rect); });
}

// The 65th rectangle merges all of them into their bounding box. The box may take in untouched
// paper, which at worst lets a needless white rectangle through, but it never loses a painted
// area.
void CairoDC::note_painted(const RECT& rect) {
  if (rect.empty()) return;
  painted_.push_back(rect);
  if (painted_.size() <= kPaintedLimit) return;
  RECT box = painted_.front();
  for (const RECT& r : painted_)
    box = {std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
           std::max(box.bottom, r.bottom)};
  painted_.assign(1, box);
}

void CairoDC::paint_rect(const RECT& rect, COLORREF color) {
  if (cr_ == nullptr) return;
  if (info().printer) {
    if (color == kPaper && !covers_painted(rect)) return;  // white on untouched paper changes nothing
    note_painted(rect);
  }
  set_color(color);
  rect_path(rect);
  cairo_fill(cr_);
}

void CairoDC::paint_frame(const RECT& r, COLORREF color) {
  // Top and bottom rows take the full width and the sides run between them, so corners are painted
  // once: for a frame from 0,0 to 10,5 the sides cover y from 1 to 4.
  paint_rect({r.left, r.top, r.right, std::min(r.bottom, r.top + 1)}, color);
  paint_rect({r.left, std::max(r.top, r.bottom - 1), r.right, r.bottom}, color);
  paint_rect({r.left, r.top + 1, std::min(r.right, r.left + 1), r.bottom - 1}, color);
  paint_rect({std::max(r.left, r.right - 1), r.top + 1, r.right, r.bottom - 1}, color);
}

void CairoDC::paint_line(POINT from, POINT to, COLORREF color, int width) {
  if (cr_ == nullptr) return;
  // Odd widths sit on pixel centres across the line so that straight lines stay crisp.
  const double half = (width % 2) ? 0.5 : 0.0;
  double fx = from.x, fy = from.y, tx = to.x, ty = to.y;
  // A straight line moves only across its direction, since a shift along it would leave
  // half-covered pixels at both ends. With width 1, a horizontal line at y = 10 is centred on 10.5
  // and fills 10 to 11.
  if (from.y == to.y) {
    fy += half, ty += half;
  } else if (from.x == to.x) {
    fx += half, tx += half;
  } else {
    fx += half, fy += half, tx += half, ty += half;
  }
  set_color(color);
  cairo_set_line_width(cr_, width * scale_);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr_, ux(fx), uy(fy));
  cairo_line_to(cr_, ux(tx), uy(ty));
  cairo_stroke(cr_);
  // Growing the box by the width covers the stroke and keeps a straight line's box from being
  // empty, which note_painted would ignore.
  if (info().printer)
    note_painted({std::min(from.x, to.x) - width, std::min(from.y, to.y) - width, std::max(from.x, to.x) + width,
                  std::max(from.y, to.y) + width});
}

// Fills first so that the outline lies on top. The preserving calls keep the path for the second
// step, and the final cairo_new_path stops it from joining the next shape.
void CairoDC::fill_and_stroke(const Paint& paint) {
  if (paint.fill) {
    set_color(*paint.fill);
    cairo_fill_preserve(cr_);
  }
  if (paint.stroke) {
    set_color(*paint.stroke);
    cairo_set_line_width(cr_, std::max(1, paint.stroke_width) * scale_);
    cairo_stroke_preserve(cr_);
  }
  cairo_new_path(cr_);
}

void CairoDC::paint_round_rect(const RECT& r, int radius, const Paint& paint) {
  if (cr_ == nullptr) return;
  // The outline lies inside the rectangle, as a GDI pen inside a frame does.
  const double inset = paint.stroke ? std::max(1, paint.stroke_width) / 2.0 : 0.0;
  // With a stroke of 3 the inset is 1.5: a rectangle 100 wide gets a path 97 wide, and its ink
  // spans exactly the 100.
  rounded_rect_path(cr_, ux(r.left + inset), uy(r.top + inset), (r.width() - 2 * inset) * scale_,
                    (r.height() - 2 * inset) * scale_, radius * scale_);
  fill_and_stroke(paint);
  if (info().printer) note_painted(r);
}

void CairoDC::paint_ellipse(const RECT& r, const Paint& paint) {
  if (cr_ == nullptr) return;
  const double inset = paint.stroke ? std::max(1, paint.stroke_width) / 2.0 : 0.0;
  const double rx = (r.width() / 2.0 - inset) * scale_, ry = (r.height() / 2.0 - inset) * scale_;
  // A rectangle no larger than its stroke leaves no radius, as with width 2 and stroke 2 (1 - 1 =
  // 0), and nothing is drawn.
  if (rx <= 0 || ry <= 0) return;
  cairo_new_path(cr_);
  ellipse_path(cr_, ux(r.left + r.width() / 2.0), uy(r.top + r.height() / 2.0), rx, ry);
  fill_and_stroke(paint);
  if (info().printer) note_painted(r);
}

void CairoDC::paint_image(const Image& image, const RECT& r) {
  if (cr_ == nullptr) return;
  cairo_save(cr_);
  image.render(cr_, ux(r.left), uy(r.top), r.width() * scale_, r.height() * scale_);
  cairo_restore(cr_);
  // Forgetting both caches makes the next drawing set colour and font afresh, whatever render did
  // with the context.
  color_on_cr_.reset();
  font_on_cr_ = nullptr;
  if (info().printer) note_painted(r);
}

void CairoDC::clip_changed(const ClipRegion* region) {
  // Keeps a copy because a printer may have no cairo context yet; attach applies it once there is
  // one.
  clip_ = region ? std::optional<ClipRegion>(*region) : std::nullopt;
  apply_clip();
}

void CairoDC::apply_clip() {
  if (cr_ == nullptr) return;
  cairo_new_path(cr_);
  // cairo_clip can only narrow the current clip, so the old one must go before a new one is set.
  cairo_reset_clip(cr_);
  if (clip_) {
    // All rectangles go into one path and are clipped once, giving their union; clipping one by
    // one would leave only their intersection. A region without rectangles hides everything,
    // unlike an absent clip_.
    for (const RECT& r : clip_->rects()) rect_path(r);
    if (clip_->rects().empty()) cairo_rectangle(cr_, 0, 0, 0, 0);
    cairo_clip(cr_);
  } else if (info().printer) {
    // Nothing reaches the unprintable border.
    rect_path({0, 0, info().size.cx, info().size.cy});
    cairo_clip(cr_);
  }
}

bool CairoDC::begin_document(std::string_view name) {
  if (!sink_) return false;
  cairo_surface_t* s = sink_->begin(name);
  if (s == nullptr) return false;
  attach(s);
  return true;
}

bool CairoDC::begin_page() {
  // A new page is untouched paper, so white rectangles can be left out again.
  painted_.clear();
  return cr_ != nullptr;
}

bool CairoDC::finish_page() {
  if (cr_ == nullptr) return false;
  cairo_show_page(cr_);
  // A cairo context stays in its error state, so a failure while drawing the page also shows up
  // here.
  return cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

bool CairoDC::finish_document() {
  // Drops the context and its surface reference before the sink completes the document. sink_ is
  // set here, since begin_document fails without one.
  detach();
  return sink_->commit(pages_printed());
}

void CairoDC::cancel_document() {
  detach();
  sink_->discard();
}

}  // namespace tvx::gdi
