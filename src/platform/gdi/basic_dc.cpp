#include "platform/gdi/basic_dc.h"

#include <algorithm>
#include <utility>

#include "common/code_page.h"
#include "platform/gdi/draw_text_layout.h"
#include "platform/gdi/tab_stops.h"
#include "platform/gdi/text_shaper.h"

namespace tvx::gdi {
namespace {

// Shared by all contexts; a number is used up only when begin_document has succeeded.
int g_next_job_id = 1;

RECT normalized(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// Width goes in the low word and height in the high word: 100 by 16 gives 0x00100064. Clamping
// makes a width of 70000 read as 65535, where plain truncation would give 4464.
DWORD pack_extent(int width, int height) {
  return MAKELONG(static_cast<WORD>(std::clamp(width, 0, 0xFFFF)),
                  static_cast<WORD>(std::clamp(height, 0, 0xFFFF)));
}

}  // namespace

// Measures DrawText lines with the selected font; tabs expand only under DT_EXPANDTABS.
class BasicDC::Measure : public LineMeasure {
 public:
  Measure(BasicDC& dc, const TabStops* stops) : dc_(dc), stops_(stops) {}
  // Tab positions count from 0, the start of the line. draw_text passes the line's x as tab origin
  // when it paints, so the tabs land where they were measured.
  int advance(std::string_view text, std::size_t& i, int x) const override {
    return dc_.advance(text, i, x, stops_, 0);
  }

 private:
  BasicDC& dc_;
  const TabStops* stops_;
};

BasicDC::BasicDC(DeviceInfo info) : info_(std::move(info)) { state_.log_font = info_.default_font; }

// Realizes the font only when something needs its measurements, so changing fonts repeatedly costs
// nothing by itself. The address is kept, so the object realize_font returns has to stay alive
// until the next realization.
const BasicDC::FontFacts& BasicDC::facts() {
  if (font_dirty_ || facts_ == nullptr) {
    facts_ = &realize_font(state_.log_font);
    font_dirty_ = false;
  }
  return *facts_;
}

// A null font selects the device's default. The description is copied into the state, so save_dc
// and restore_dc carry it along, and the previous handle is returned for the caller to select
// again.
HFONT BasicDC::select_font(HFONT font) {
  HFONT previous = state_.font;
  state_.font = font;
  state_.log_font = font ? font->log_font() : info_.default_font;
  // Height 0 asks for the default size, which depends on the device's resolution.
  if (state_.log_font.height == 0) state_.log_font.height = info_.default_font.height;
  font_dirty_ = true;
  return previous;
}

BOOL BasicDC::get_text_metrics(TextMetrics* metrics) {
  if (metrics == nullptr) return FALSE;
  *metrics = facts().metrics;
  return TRUE;
}

// The caller provides last - first + 1 entries: 65 to 67 fills widths[0] to widths[2]. The table
// has one entry per byte value, hence the limit of 255.
BOOL BasicDC::get_char_width(UINT first, UINT last, int* widths) {
  if (widths == nullptr || first > last || last > 255) return FALSE;
  const FontFacts& f = facts();
  for (UINT b = first; b <= last; ++b) widths[b - first] = f.byte_advance[b];
  return TRUE;
}

int BasicDC::advance(std::string_view text, std::size_t& i, int x, const TabStops* stops, int tab_origin) {
  auto byte = static_cast<unsigned char>(text[i]);
  if (byte == '\t' && stops != nullptr) {
    ++i;
    const TabStops::Stop stop = stops->next(x - tab_origin);
    if (!stop.right) return tab_origin + stop.position;
    // A right-aligned stop: the text up to the next tab ends at it (never over what came before).
    const std::size_t end = text.find('\t', i);
    const int w = piece_advance(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i), 0);
    return std::max(x, tab_origin + stop.position - w);
  }
  const FontFacts& f = facts();
  if (byte < 0x80 || chars::code_page() != chars::CodePage::Utf8) {
    ++i;
    return x + f.byte_advance[byte];
  }
  std::size_t start = i;
  char32_t cp = chars::decode_char(text, i);
  if (i - start == 1) return x + f.metrics.tmAveCharWidth;  // a stray byte of no character
  return x + multibyte_advance(text.substr(start, i - start), cp);
}

bool BasicDC::shaped(std::string_view text) {
  if (!backend_shapes_ || chars::code_page() != chars::CodePage::Utf8 || !needs_shaping(text)) return false;
  facts();
  if (shaped_width({}, Direction::Auto) < 0) backend_shapes_ = false;
  return backend_shapes_;
}

// Tabs are not expanded here, so callers that expand them split the text at tabs first.
int BasicDC::piece_advance(std::string_view piece, int x) {
  if (needs_shaping(piece)) return x + shaped_width(piece, paragraph_);
  for (std::size_t i = 0; i < piece.size();) x = advance(piece, i, x, nullptr, 0);
  return x;
}

int BasicDC::line_width(std::string_view text, const TabStops* stops, int tab_origin) {
  int x = 0;
  if (shaped(text)) {
    for (;;) {
      // With stops, "ab\tcd" is measured as "ab", then the tab, then "cd". Without them the whole
      // text is one piece. A text that ends in a tab leaves an empty last piece, which ends the
      // loop.
      const std::size_t tab = stops != nullptr ? text.find('\t') : std::string_view::npos;
      x = piece_advance(text.substr(0, tab), x);
      if (tab == std::string_view::npos) return x;
      std::size_t i = tab;
      x = advance(text, i, x, stops, tab_origin);
      text.remove_prefix(tab + 1);
    }
  }
  for (std::size_t i = 0; i < text.size();) x = advance(text, i, x, stops, tab_origin);
  return x;
}

SIZE BasicDC::get_text_extent(std::string_view text) {
  return {line_width(text, nullptr, 0), facts().metrics.tmHeight};
}

DWORD BasicDC::get_tabbed_text_extent(std::string_view text, int n_tabs, const int* tabs) {
  if (text.empty()) return 0;  // no width and no height, as the platform answers
  const TabStops stops(n_tabs, tabs, facts().metrics.tmAveCharWidth);
  return pack_extent(line_width(text, &stops, 0), facts().metrics.tmHeight);
}

int BasicDC::output_text(int x, int y, std::string_view text, const TabStops* stops, int tab_origin,
                         bool paint_glyphs) {
  const FontFacts& f = facts();
  const int dx = state_.viewport.x;
  placed_.clear();
  pieces_.clear();
  int cx = x;
  const bool shaping = shaped(text);
  for (std::size_t i = 0; shaping && i <= text.size();) {
    // Pieces between tabs are shaped whole; tabs move to their stops.
    const std::size_t tab = stops != nullptr ? text.find('\t', i) : std::string_view::npos;
    const std::string_view piece = text.substr(i, tab == std::string_view::npos ? std::string_view::npos : tab - i);
    pieces_.push_back({cx + dx, piece, paragraph_});
    cx = piece_advance(piece, cx);
    if (tab == std::string_view::npos) break;
    i = tab;
    cx = advance(text, i, cx, stops, tab_origin);
  }
  for (std::size_t i = 0; !shaping && i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80 && !(byte == '\t' && stops != nullptr)) {  // the common case, kept short
      placed_.push_back({cx + dx, byte});
      cx += f.byte_advance[byte];
      ++i;
      continue;
    }
    std::size_t at = i;
    int nx = advance(text, i, cx, stops, tab_origin);
    if (!(byte == '\t' && stops != nullptr)) placed_.push_back({cx + dx, chars::decode_char(text, at)});
    cx = nx;
  }
  const int width = cx - x;
  if (!drawing_allowed()) return width;
  const POINT origin{x + dx, y + state_.viewport.y};
  if (state_.bk_mode == OPAQUE && width > 0)
    paint_rect({origin.x, origin.y, origin.x + width, origin.y + f.metrics.tmHeight}, state_.bk_color);
  if (paint_glyphs) {
    TextPaint paint;
    paint.origin = origin;
    paint.baseline = origin.y + f.metrics.tmAscent;
    paint.width = width;
    paint.text = text;
    paint.chars = placed_;
    paint.shaped = pieces_;
    paint.color = state_.text_color;
    paint_text(paint);
  }
  if (state_.log_font.underline) underline(origin.x, origin.y, width);
  return width;
}

// The underline of underlined fonts and of mnemonics: a band just below the baseline.
void BasicDC::underline(int device_x, int device_y, int width) {
  // Takes device coordinates, so callers add the viewport. With height 32, ascent 25 and descent 7
  // the band is 2 pixels thick and starts 27 below the top of the line.
  const TextMetrics& m = facts().metrics;
  const int thickness = std::max<LONG>(1, m.tmHeight / 16);
  const int top = device_y + m.tmAscent + std::max<LONG>(1, m.tmDescent / 3);
  paint_rect({device_x, top, device_x + width, top + thickness}, state_.text_color);
}

BOOL BasicDC::text_out(int x, int y, std::string_view text) {
  output_text(x, y, text, nullptr, 0);
  return TRUE;
}

LONG BasicDC::tabbed_text_out(int x, int y, std::string_view text, int n_tabs, const int* tabs,
                              int tab_origin) {
  const TabStops stops(n_tabs, tabs, facts().metrics.tmAveCharWidth);
  int width = output_text(x, y, text, &stops, tab_origin);
  return static_cast<LONG>(pack_extent(width, facts().metrics.tmHeight));
}

int BasicDC::draw_text(std::string_view text, RECT* rect, UINT format) {
  if (rect == nullptr) return 0;
  const TextMetrics m = facts().metrics;
  std::optional<TabStops> stops;
  if (format & DT_EXPANDTABS) {
    // DT_TABSTOP puts the tab width, in average characters, in the format's second byte.
    int chars = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    int interval = std::max(1, chars) * m.tmAveCharWidth;
    stops.emplace(1, &interval, m.tmAveCharWidth);
  }
  // Those bits held the tab width, not flags; DT_CALCRECT still calculates, as on the platform.
  if (format & DT_TABSTOP) format &= ~(0xFF00u & ~static_cast<UINT>(DT_CALCRECT));
  const Measure measure(*this, stops ? &*stops : nullptr);
  const int width = rect->right - rect->left;
  std::vector<TextLine> lines = layout_draw_text(text, width, format, measure);
  // The lines of a wrapped text read in the direction of the text they come from.
  paragraph_ = shaped(text) ? paragraph_direction(text) : Direction::Auto;
  // Lines that are shaped are as wide as they are drawn, not as their characters one by one.
  for (TextLine& l : lines)
    if (shaped(l.text)) l.width = line_width(l.text, stops ? &*stops : nullptr, 0);
  const int line_height = m.tmHeight + ((format & DT_EXTERNALLEADING) ? m.tmExternalLeading : 0);
  // An empty text is one empty line high.
  if (lines.empty()) lines.emplace_back();
  const int total = static_cast<int>(lines.size()) * line_height;

  if (format & DT_CALCRECT) {
    paragraph_ = Direction::Auto;
    int widest = 0;
    for (const TextLine& l : lines) widest = std::max(widest, l.width);
    rect->right = rect->left + widest;
    rect->bottom = rect->top + total;
    return total;
  }

  int y = rect->top;
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = rect->top + (rect->bottom - rect->top - line_height) / 2;
    else if (format & DT_BOTTOM)
      y = rect->bottom - line_height;
  }
  const int first_y = y;

  std::optional<ClipRegion> kept;
  const bool clip = !(format & DT_NOCLIP);
  if (clip) {
    kept = state_.clip;
    intersect_clip_rect(rect->left, rect->top, rect->right, rect->bottom);
  }
  for (const TextLine& l : lines) {
    int x = rect->left;
    if (format & DT_CENTER)
      x = rect->left + (width - l.width) / 2;
    else if (format & DT_RIGHT)
      x = rect->right - l.width;
    if (!l.text.empty()) output_text(x, y, l.text, stops ? &*stops : nullptr, x, !(format & DT_PREFIXONLY));
    if (l.mnemonic >= 0 && drawing_allowed()) {
      auto at = static_cast<std::size_t>(l.mnemonic);
      int before = measure.width(std::string_view(l.text).substr(0, at));
      std::size_t next = at;
      int after = measure.advance(l.text, next, before);
      underline(x + before + state_.viewport.x, y + state_.viewport.y, after - before);
    }
    y += line_height;
  }
  if (clip) set_clip(kept);
  paragraph_ = Direction::Auto;

  if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return first_y + total - rect->top;
  return total;
}

COLORREF BasicDC::set_text_color(COLORREF color) { return std::exchange(state_.text_color, color); }
COLORREF BasicDC::set_bk_color(COLORREF color) { return std::exchange(state_.bk_color, color); }

int BasicDC::set_bk_mode(int mode) {
  // 0 reports an unknown mode, and the current one stays.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return std::exchange(state_.bk_mode, mode);
}

RECT BasicDC::to_device(const RECT& r) const {
  return {r.left + state_.viewport.x, r.top + state_.viewport.y, r.right + state_.viewport.x,
          r.bottom + state_.viewport.y};
}

// An empty rectangle counts as success without painting; FALSE means that drawing is not allowed.
// The other shapes below follow the same rule.
BOOL BasicDC::fill_rect(const RECT& rect, COLORREF color) {
  if (!drawing_allowed()) return FALSE;
  if (!rect.empty()) paint_rect(to_device(rect), color);
  return TRUE;
}

BOOL BasicDC::frame_rect(const RECT& rect, COLORREF color) {
  if (!drawing_allowed()) return FALSE;
  if (!rect.empty()) paint_frame(to_device(rect), color);
  return TRUE;
}

BOOL BasicDC::line(POINT from, POINT to, COLORREF color, int width) {
  if (!drawing_allowed()) return FALSE;
  const POINT v = state_.viewport;
  paint_line({from.x + v.x, from.y + v.y}, {to.x + v.x, to.y + v.y}, color, std::max(1, width));
  return TRUE;
}

BOOL BasicDC::round_rect(const RECT& rect, int radius, const Paint& paint) {
  if (!drawing_allowed()) return FALSE;
  if (!rect.empty()) paint_round_rect(to_device(rect), std::max(0, radius), paint);
  return TRUE;
}

BOOL BasicDC::ellipse(const RECT& rect, const Paint& paint) {
  if (!drawing_allowed()) return FALSE;
  if (!rect.empty()) paint_ellipse(to_device(rect), paint);
  return TRUE;
}

BOOL BasicDC::draw_image(const Image& image, const RECT& rect) {
  if (!drawing_allowed()) return FALSE;
  if (!rect.empty()) paint_image(image, to_device(rect));
  return TRUE;
}

// The state is set before the backend is told, because the pointer passed refers to the stored
// region. Null means no clipping.
void BasicDC::set_clip(std::optional<ClipRegion> clip) {
  state_.clip = std::move(clip);
  clip_changed(state_.clip ? &*state_.clip : nullptr);
}

int BasicDC::combine_clip(const RECT& logical, bool exclude) {
  // Without a clip the region starts as the whole device area, so that an exclusion has something
  // to cut from.
  ClipRegion region = state_.clip.value_or(ClipRegion(device_bounds()));
  const RECT device = to_device(logical);
  if (exclude)
    region.exclude(device);
  else
    region.intersect(device);
  // Read before the region is moved away.
  const int type = region.type();
  set_clip(std::move(region));
  return type;
}

int BasicDC::intersect_clip_rect(int left, int top, int right, int bottom) {
  return combine_clip(normalized(left, top, right, bottom), false);
}

int BasicDC::exclude_clip_rect(int left, int top, int right, int bottom) {
  return combine_clip(normalized(left, top, right, bottom), true);
}

int BasicDC::get_clip_box(RECT* rect) {
  if (rect == nullptr) return RGN_ERROR;
  const ClipRegion region = state_.clip.value_or(ClipRegion(device_bounds()));
  RECT b = region.bounds();
  // The box is returned in logical coordinates, but an empty region's bounds are passed on
  // unshifted.
  if (region.type() != NULLREGION)
    b = {b.left - state_.viewport.x, b.top - state_.viewport.y, b.right - state_.viewport.x,
         b.bottom - state_.viewport.y};
  *rect = b;
  return region.type();
}

bool BasicDC::visible_on_device(const RECT& device_rect) const {
  if (state_.clip) return state_.clip->intersects(device_rect);
  return !intersect_rects(device_rect, device_bounds()).empty();
}

BOOL BasicDC::rect_visible(const RECT& rect) {
  return visible_on_device(to_device(normalized(rect.left, rect.top, rect.right, rect.bottom))) ? TRUE
                                                                                                : FALSE;
}

// The returned level is the new depth, starting at 1, and can be given to restore_dc.
int BasicDC::save_dc() {
  saved_.push_back(state_);
  return static_cast<int>(saved_.size());
}

BOOL BasicDC::restore_dc(int level) {
  const int depth = static_cast<int>(saved_.size());
  // Negative levels count back from the latest save: at depth 3, -1 means level 3 and -3 means
  // level 1, while -4 gives 0 and is refused.
  const int target = level < 0 ? depth + level + 1 : level;
  if (level == 0 || target < 1 || target > depth) return FALSE;
  State restored = saved_[static_cast<std::size_t>(target - 1)];
  // Drops the restored level and those saved after it, so a level can be restored once.
  saved_.resize(static_cast<std::size_t>(target - 1));
  // Compared before the state is overwritten, so that the font is realized again and the backend's
  // clip set only when they differ.
  const bool font_changed = !(restored.log_font == state_.log_font);
  const bool clip_differs = restored.clip != state_.clip;
  state_ = std::move(restored);
  if (font_changed) font_dirty_ = true;
  if (clip_differs) clip_changed(state_.clip ? &*state_.clip : nullptr);
  return TRUE;
}

int BasicDC::get_device_caps(int index) {
  switch (index) {
    case TECHNOLOGY: return info_.printer ? DT_RASPRINTER : DT_RASDISPLAY;
    // Millimetres in integer arithmetic, 25.4 to the inch, rounded down: 2480 pixels at 300 dpi
    // give 629920 / 3000 = 209.
    case HORZSIZE: return info_.size.cx * 254 / (info_.dpi * 10);
    case VERTSIZE: return info_.size.cy * 254 / (info_.dpi * 10);
    case HORZRES: return info_.size.cx;
    case VERTRES: return info_.size.cy;
    case BITSPIXEL: return info_.bits_per_pixel;
    case LOGPIXELSX:
    case LOGPIXELSY: return info_.dpi;
    case PHYSICALWIDTH: return info_.paper.cx;
    case PHYSICALHEIGHT: return info_.paper.cy;
    case PHYSICALOFFSETX: return info_.paper_offset.x;
    case PHYSICALOFFSETY: return info_.paper_offset.y;
    default: return 0;
  }
}

// An existing clip is stored in device coordinates and does not move with the origin.
POINT BasicDC::set_viewport_org(int x, int y) { return std::exchange(state_.viewport, POINT{x, y}); }

POINT BasicDC::offset_viewport_org(int dx, int dy) {
  POINT previous = state_.viewport;
  state_.viewport = {previous.x + dx, previous.y + dy};
  return previous;
}

// Needs a printer and no document in progress. When begin_document fails the state stays None, so
// the call can be repeated.
int BasicDC::start_doc(std::string_view document_name) {
  if (!info_.printer || doc_ != Doc::None) return SP_ERROR;
  if (!begin_document(document_name)) return SP_ERROR;
  doc_ = Doc::Open;
  pages_ = 0;
  return g_next_job_id++;
}

int BasicDC::start_page() {
  // Pages do not nest: a page must be ended before the next one starts.
  if (doc_ != Doc::Open) return SP_ERROR;
  if (!begin_page()) return SP_ERROR;
  doc_ = Doc::Page;
  return 1;
}

int BasicDC::end_page() {
  if (doc_ != Doc::Page) return SP_ERROR;
  // Set before finish_page, so that after a failure the document is still open and can be ended or
  // aborted. Only finished pages are counted.
  doc_ = Doc::Open;
  if (!finish_page()) return SP_ERROR;
  ++pages_;
  return 1;
}

int BasicDC::end_doc() {
  // Refused while a page is open; end_page has to come first. The document counts as closed even
  // when finishing it fails.
  if (doc_ != Doc::Open) return SP_ERROR;
  doc_ = Doc::None;
  return finish_document() ? 1 : SP_ERROR;
}

// Unlike end_doc, this also works in the middle of a page.
int BasicDC::abort_doc() {
  if (doc_ == Doc::None) return SP_ERROR;
  doc_ = Doc::None;
  cancel_document();
  return 1;
}

}  // namespace tvx::gdi
