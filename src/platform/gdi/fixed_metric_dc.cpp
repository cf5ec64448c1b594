/*
 * Measures text from the numbers in FixedMetrics and turns each paint, clip and printing hook it
 * overrides into a DrawCall appended to calls_, so nothing is drawn. record() makes the entry with
 * its kind, page, rectangle and visibility, and the hook then adds what its kind needs.
 * visible_text() later picks from that list the texts the clip region let through.
 */
#include "platform/gdi/fixed_metric_dc.h"

#include <algorithm>

#include "common/code_page.h"

namespace tvx::gdi {
namespace {

DeviceInfo fixed_device(const FixedMetrics& m) {
  DeviceInfo info;
  info.size = m.page;
  info.dpi = m.dpi;
  info.printer = m.printer;
  // Both sides must be positive, otherwise the page size is the paper: the default {0, 0} with a
  // 4800 x 6600 page gives 4800 x 6600.
  info.paper = (m.paper.cx > 0 && m.paper.cy > 0) ? m.paper : m.page;
  info.paper_offset = m.paper_offset;
  info.default_font = {.height = -m.height, .face_name = "Fixed"};
  return info;
}

}  // namespace

FixedMetricDC::FixedMetricDC(FixedMetrics metrics) : BasicDC(fixed_device(metrics)), metrics_(std::move(metrics)) {}

// Only the weight is taken from the font. The same facts_ is refilled and returned on each call,
// so a reference kept from an earlier call shows the latest font's weight.
const BasicDC::FontFacts& FixedMetricDC::realize_font(const LogFont& font) {
  TextMetrics& tm = facts_.metrics;
  tm.tmHeight = metrics_.height;
  tm.tmAscent = metrics_.ascent;
  tm.tmDescent = metrics_.height - metrics_.ascent;
  tm.tmInternalLeading = metrics_.internal_leading;
  tm.tmExternalLeading = metrics_.external_leading;
  tm.tmAveCharWidth = metrics_.average();
  tm.tmWeight = font.weight == 0 ? 400 : font.weight;
  const bool utf8 = chars::code_page() == chars::CodePage::Utf8;
  int widest = 0;
  for (int b = 0; b < 256; ++b) {
    int w = (utf8 && b >= 0x80) ? metrics_.average() : metrics_.width_of(static_cast<unsigned char>(b));
    facts_.byte_advance[static_cast<std::size_t>(b)] = w;
    widest = std::max(widest, w);
  }
  tm.tmMaxCharWidth = std::max(widest, metrics_.multibyte_width);
  return facts_;
}

int FixedMetricDC::multibyte_advance(std::string_view, char32_t) {
  return metrics_.multibyte_width > 0 ? metrics_.multibyte_width : metrics_.average();
}

// The reference points into calls_ and holds only until the next record() or clear_calls(), so
// callers fill in their fields at once.
DrawCall& FixedMetricDC::record(DrawCall::Kind kind, const RECT& rect) {
  DrawCall& call = calls_.emplace_back();
  call.kind = kind;
  call.page = current_page();
  call.rect = rect;
  // Entries without area, such as printing steps, count as visible instead of being tested against
  // the clip region.
  call.visible = rect.empty() || visible_on_device(rect);
  return call;
}

void FixedMetricDC::paint_text(const TextPaint& text) {
  // At least one unit wide: an empty cell would count as visible even outside the clip region.
  const RECT cell{text.origin.x, text.origin.y, text.origin.x + std::max(1, text.width),
                  text.origin.y + metrics_.height};
  DrawCall& call = record(DrawCall::Kind::Text, cell);
  call.at = text.origin;
  call.text = std::string(text.text);
  call.color = text.color;
}

void FixedMetricDC::paint_rect(const RECT& rect, COLORREF color) { record(DrawCall::Kind::Rect, rect).color = color; }
void FixedMetricDC::paint_frame(const RECT& rect, COLORREF color) { record(DrawCall::Kind::Frame, rect).color = color; }

void FixedMetricDC::paint_line(POINT from, POINT to, COLORREF color, int width) {
  // The pen width is added right and below, so a level line has area: (10, 20) to (50, 20) at
  // width 1 gives 10, 20, 51, 21.
  RECT box{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + width,
           std::max(from.y, to.y) + width};
  DrawCall& call = record(DrawCall::Kind::Line, box);
  call.at = from;
  call.to = to;
  call.color = color;
}

void FixedMetricDC::paint_round_rect(const RECT& rect, int, const Paint& paint) {
  // One colour is recorded: the fill if there is one, else the stroke, else 0.
  record(DrawCall::Kind::RoundRect, rect).color = paint.fill.value_or(paint.stroke.value_or(0));
}

void FixedMetricDC::paint_ellipse(const RECT& rect, const Paint& paint) {
  record(DrawCall::Kind::Ellipse, rect).color = paint.fill.value_or(paint.stroke.value_or(0));
}

void FixedMetricDC::paint_image(const Image& image, const RECT& rect) {
  record(DrawCall::Kind::Image, rect).text = std::string(image.name());
}

void FixedMetricDC::clip_changed(const ClipRegion* region) {
  // A null region leaves the rectangle empty and region_type 0, which marks clipping as removed.
  DrawCall& call = record(DrawCall::Kind::Clip);
  if (region != nullptr) {
    call.rect = region->bounds();
    call.region_type = region->type();
  }
}

bool FixedMetricDC::begin_document(std::string_view name) {
  // A rehearsed failure leaves no StartDoc entry.
  if (fail_start_doc_) return false;
  record(DrawCall::Kind::StartDoc).text = std::string(name);
  return true;
}

bool FixedMetricDC::begin_page() {
  record(DrawCall::Kind::StartPage);
  return true;
}

bool FixedMetricDC::finish_page() {
  // The page is recorded even when its end is made to fail; the default fail_end_page_at_ of 0
  // matches no page.
  record(DrawCall::Kind::EndPage).page = pages_printed() + 1;
  return fail_end_page_at_ != pages_printed() + 1;
}

bool FixedMetricDC::finish_document() {
  record(DrawCall::Kind::EndDoc);
  return true;
}

void FixedMetricDC::cancel_document() { record(DrawCall::Kind::AbortDoc); }

std::vector<TextOut> FixedMetricDC::visible_text() const {
  std::vector<TextOut> out;
  for (const DrawCall& c : calls_)
    if (c.kind == DrawCall::Kind::Text && c.visible) out.push_back({c.at, c.text, c.page});
  return out;
}

}  // namespace tvx::gdi
