// What every device context does the same way, whatever it draws on: the selected font and
// colours, the viewport origin, the clip region, saved states, the order of the printing calls,
// and the measuring and layout of text. A backend supplies font facts and paints in device
// coordinates; measuring and drawing therefore agree to the unit on every backend.
#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/clip_region.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/text_shaper.h"

namespace tvx::gdi {

class TabStops;

// What a device answers through get_device_caps.
struct DeviceInfo {
  SIZE size{};          // HORZRES, VERTRES: the drawable (printable) area in device units
  int dpi = 96;         // LOGPIXELSX, LOGPIXELSY
  bool printer = false;  // TECHNOLOGY: printers accept drawing only between start_page and end_page
  SIZE paper{};         // PHYSICALWIDTH, PHYSICALHEIGHT (0 on displays)
  POINT paper_offset{};  // PHYSICALOFFSETX, PHYSICALOFFSETY
  int bits_per_pixel = 24;
  LogFont default_font;  // what select_font(nullptr) selects
};

class BasicDC : public DeviceContext {
 public:
  explicit BasicDC(DeviceInfo info);

  HFONT select_font(HFONT font) override;
  BOOL get_text_metrics(TextMetrics* metrics) override;
  BOOL get_char_width(UINT first, UINT last, int* widths) override;
  SIZE get_text_extent(std::string_view text) override;
  DWORD get_tabbed_text_extent(std::string_view text, int n_tabs, const int* tabs) override;

  BOOL text_out(int x, int y, std::string_view text) override;
  LONG tabbed_text_out(int x, int y, std::string_view text, int n_tabs, const int* tabs,
                       int tab_origin) override;
  int draw_text(std::string_view text, RECT* rect, UINT format) override;
  COLORREF set_text_color(COLORREF color) override;
  COLORREF set_bk_color(COLORREF color) override;
  int set_bk_mode(int mode) override;

  BOOL fill_rect(const RECT& rect, COLORREF color) override;
  BOOL frame_rect(const RECT& rect, COLORREF color) override;
  BOOL line(POINT from, POINT to, COLORREF color, int width) override;
  BOOL round_rect(const RECT& rect, int radius, const Paint& paint) override;
  BOOL ellipse(const RECT& rect, const Paint& paint) override;
  BOOL draw_image(const Image& image, const RECT& rect) override;

  int intersect_clip_rect(int left, int top, int right, int bottom) override;
  int exclude_clip_rect(int left, int top, int right, int bottom) override;
  int get_clip_box(RECT* rect) override;
  BOOL rect_visible(const RECT& rect) override;

  int save_dc() override;
  BOOL restore_dc(int level) override;
  int get_device_caps(int index) override;

  POINT set_viewport_org(int x, int y) override;
  POINT offset_viewport_org(int dx, int dy) override;
  POINT get_viewport_org() override { return state_.viewport; }

  int start_doc(std::string_view document_name) override;
  int start_page() override;
  int end_page() override;
  int end_doc() override;
  int abort_doc() override;

  // Pages ended in the current (or last) document.
  int pages_printed() const { return pages_; }

 protected:
  // A realized font as the backend measures it.
  struct FontFacts {
    TextMetrics metrics;
    // Advance of each byte taken as a character of its own in the current code page; in UTF-8
    // the bytes >= 0x80 (parts of multibyte characters) answer tmAveCharWidth.
    std::array<int, 256> byte_advance{};
  };
  struct PlacedChar {
    int x = 0;  // device x of the character's left edge
    char32_t code_point = 0;
  };
  // A piece of a line that the backend shapes itself (UTF-8, no tab in it).
  struct ShapedPiece {
    int x = 0;  // device x of its left edge
    std::string_view text;
    Direction direction = Direction::Auto;  // of the paragraph it belongs to
  };
  // One run of text to paint, all in device coordinates.
  struct TextPaint {
    POINT origin{};  // top-left of the text cell
    int baseline = 0;
    int width = 0;
    std::string_view text;               // the bytes as given (tabs included)
    std::span<const PlacedChar> chars;   // every character but tabs, placed
    std::span<const ShapedPiece> shaped;  // instead of chars, when the line needs shaping
    COLORREF color = 0;
  };

  // The backend's part. Fonts: realize the request (the answer stays valid until the next call).
  virtual const FontFacts& realize_font(const LogFont& font) = 0;
  // Advance of a multibyte character of the font realized last.
  virtual int multibyte_advance(std::string_view character, char32_t code_point) = 0;
  // Backends that shape text (real fonts) measure a UTF-8 piece with no tab in it that
  // needs_shaping; the others answer -1 and text is measured character by character everywhere.
  virtual int shaped_width(std::string_view utf8, Direction direction) {
    (void)utf8, (void)direction;
    return -1;
  }
  // Painting, in device coordinates, already clipped by the backend to the region it was told.
  virtual void paint_text(const TextPaint& text) = 0;
  virtual void paint_rect(const RECT& rect, COLORREF color) = 0;
  virtual void paint_frame(const RECT& rect, COLORREF color) = 0;
  virtual void paint_line(POINT from, POINT to, COLORREF color, int width) = 0;
  virtual void paint_round_rect(const RECT& rect, int radius, const Paint& paint) = 0;
  virtual void paint_ellipse(const RECT& rect, const Paint& paint) = 0;
  virtual void paint_image(const Image& image, const RECT& rect) = 0;
  // The clip region changed (nullptr: no clipping beyond the device).
  virtual void clip_changed(const ClipRegion* region) = 0;
  // Printing steps; a false answer makes the GDI call fail.
  virtual bool begin_document(std::string_view name) = 0;
  virtual bool begin_page() = 0;
  virtual bool finish_page() = 0;
  virtual bool finish_document() = 0;
  virtual void cancel_document() = 0;

  const DeviceInfo& info() const { return info_; }
  void set_device_size(SIZE size) { info_.size = size; }
  // Whether a device rectangle meets the clip region (or the device when there is none).
  bool visible_on_device(const RECT& device_rect) const;
  bool drawing_allowed() const { return !info_.printer || doc_ == Doc::Page; }
  RECT to_device(const RECT& r) const;
  int current_page() const { return doc_ == Doc::Page ? pages_ + 1 : 0; }

 private:
  enum class Doc { None, Open, Page };
  struct State {
    HFONT font = nullptr;
    LogFont log_font;
    COLORREF text_color = RGB(0, 0, 0);
    COLORREF bk_color = RGB(255, 255, 255);
    int bk_mode = OPAQUE;
    POINT viewport{};
    std::optional<ClipRegion> clip;  // none: the whole device
  };
  class Measure;

  const FontFacts& facts();
  // The x reached after the character at text[i]; tabs expand through stops when given.
  int advance(std::string_view text, std::size_t& i, int x, const TabStops* stops, int tab_origin);
  // Whether the text is measured and drawn by the backend's shaping (UTF-8 text only).
  bool shaped(std::string_view text);
  // The x reached after a piece of a line with no tab in it.
  int piece_advance(std::string_view piece, int x);
  // The width of a line, tabs through stops when given.
  int line_width(std::string_view text, const TabStops* stops, int tab_origin);
  // Measures text at logical (x, y) and, when drawing is allowed, paints it. Answers the width.
  int output_text(int x, int y, std::string_view text, const TabStops* stops, int tab_origin,
                  bool paint_glyphs = true);
  void underline(int device_x, int device_y, int width);
  void set_clip(std::optional<ClipRegion> clip);
  int combine_clip(const RECT& logical, bool exclude);
  RECT device_bounds() const { return {0, 0, info_.size.cx, info_.size.cy}; }

  DeviceInfo info_;
  State state_;
  std::vector<State> saved_;
  const FontFacts* facts_ = nullptr;
  bool font_dirty_ = true;
  Doc doc_ = Doc::None;
  int pages_ = 0;
  std::vector<PlacedChar> placed_;  // reused by every text output
  std::vector<ShapedPiece> pieces_;
  bool backend_shapes_ = true;  // until the backend answers -1
  Direction paragraph_ = Direction::Auto;  // while DrawText draws the lines of one text
};

}  // namespace tvx::gdi
