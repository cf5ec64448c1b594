// A device context whose every measure is a known number (FixedMetrics) and which records every
// drawing call, clip change and printing step, so that tests check layout and pagination exactly.
#pragma once
#include <string>
#include <vector>

#include "platform/gdi/basic_dc.h"
#include "platform/gdi/fixed_metrics.h"

namespace tvx::gdi {

struct DrawCall {
  enum class Kind {
    Text, Rect, Frame, Line, RoundRect, Ellipse, Image, Clip,
    StartDoc, StartPage, EndPage, EndDoc, AbortDoc
  };
  Kind kind = Kind::Text;
  int page = 0;          // 1-based page being drawn on a printer, 0 elsewhere
  POINT at{};            // Text: device top-left of the text; Line: start
  POINT to{};            // Line: end
  RECT rect{};           // the device rectangle drawn (Text: its cell); Clip: the region's bounds
  std::string text;      // Text: the bytes; Image: the image's name; StartDoc: the document name
  COLORREF color = 0;
  bool visible = true;   // whether any of it lies inside the clip region
  int region_type = 0;   // Clip: NULLREGION, SIMPLEREGION or COMPLEXREGION (0: clipping removed)
};

// A text output as tests compare them.
struct TextOut {
  POINT at{};
  std::string text;
  int page = 0;
  friend bool operator==(const TextOut&, const TextOut&) = default;
};

class FixedMetricDC : public BasicDC {
 public:
  explicit FixedMetricDC(FixedMetrics metrics = {});

  const std::vector<DrawCall>& calls() const { return calls_; }
  // The text outputs that reach the page (inside the clip region), in order.
  std::vector<TextOut> visible_text() const;
  void clear_calls() { calls_.clear(); }

  // Failures to rehearse: start_doc fails; end_page of that page number (1-based) fails.
  void fail_start_doc(bool fail) { fail_start_doc_ = fail; }
  void fail_end_page_at(int page) { fail_end_page_at_ = page; }

 protected:
  const FontFacts& realize_font(const LogFont& font) override;
  int multibyte_advance(std::string_view character, char32_t code_point) override;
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
  DrawCall& record(DrawCall::Kind kind, const RECT& rect = {});

  FixedMetrics metrics_;
  FontFacts facts_;
  std::vector<DrawCall> calls_;
  bool fail_start_doc_ = false;
  int fail_end_page_at_ = 0;
};

}  // namespace tvx::gdi
