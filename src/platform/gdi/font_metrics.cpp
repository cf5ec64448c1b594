/*
 * Answers font measurements from one replaceable source: real fonts, realized by FontCatalog and
 * measured through a CairoDC, or fixed numbers from a FixedMetricDC. Callers reach the installed
 * source through font_metrics_source(), and dialog_base_units combines its text extent and height.
 * The returned reference does not keep its source alive, so fetch it again after a swap.
 */
#include "platform/gdi/font_metrics.h"

#include "platform/gdi/cairo_dc.h"
#include "platform/gdi/fixed_metric_dc.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/grapheme.h"

namespace tvx::gdi {
namespace {

// A function-local static is built on first use, whatever the initialization order of other files.
std::shared_ptr<const FontMetricsSource>& current_source() {
  static std::shared_ptr<const FontMetricsSource> source;
  return source;
}

const RealFontMetrics& real_metrics() {
  static const RealFontMetrics real;
  return real;
}

}  // namespace

TextMetrics RealFontMetrics::text_metrics(const LogFont& font) const {
  return FontCatalog::instance().realize(font).metrics;
}

// Measured by a screen context over a one-pixel image, so that these numbers are the ones
// the controls will draw with.
SIZE RealFontMetrics::text_extent(const LogFont& font, std::string_view text) const {
  static const std::unique_ptr<CairoDC> dc = CairoDC::create_image(1, 1);
  const Font f(font);
  HFONT old = dc->select_font(&f);
  SIZE extent = dc->get_text_extent(text);
  // The context outlives f, so the earlier font goes back before f is destroyed.
  dc->select_font(old);
  return extent;
}

// Each cluster is measured alone and placed where the last one ended: widths 7 and 5 give 0-7 and
// 7-12. Empty text gives no clusters.
std::vector<ShapedCluster> FontMetricsSource::clusters(const LogFont& font, std::string_view text) const {
  std::vector<ShapedCluster> out;
  int x = 0;
  for (std::size_t p = 0; p < text.size();) {
    const std::size_t q = next_grapheme(text, p);
    const int w = text_extent(font, text.substr(p, q - p)).cx;
    out.push_back({p, q, x, x + w, false});
    x += w;
    p = q;
  }
  return out;
}

std::vector<ShapedCluster> RealFontMetrics::clusters(const LogFont& font, std::string_view text) const {
  // The qualified call bypasses the virtual override, which would otherwise call itself endlessly.
  if (chars::code_page() != chars::CodePage::Utf8 || !needs_shaping(text)) return FontMetricsSource::clusters(font, text);
  ShapedText shaped;
  shape_text(FontCatalog::instance().realize(font), text, ShapeFor::Carets, shaped);
  // A member of a local is not moved implicitly; without std::move the vector would be copied.
  return std::move(shaped.clusters);
}

FixedFontMetrics::FixedFontMetrics(FixedMetrics metrics) : metrics_(std::move(metrics)) {}

TextMetrics FixedFontMetrics::text_metrics(const LogFont& font) const {
  FixedMetricDC dc(metrics_);
  Font f(font);
  dc.select_font(&f);
  TextMetrics tm;
  dc.get_text_metrics(&tm);
  return tm;
}

SIZE FixedFontMetrics::text_extent(const LogFont& font, std::string_view text) const {
  FixedMetricDC dc(metrics_);
  Font f(font);
  dc.select_font(&f);
  return dc.get_text_extent(text);
}

void set_font_metrics_source(std::shared_ptr<const FontMetricsSource> source) { current_source() = std::move(source); }

const FontMetricsSource& font_metrics_source() {
  const auto& source = current_source();
  return source ? *source : static_cast<const FontMetricsSource&>(real_metrics());
}

// cx / 26 is twice the average of 52 letters, so adding 1 before halving rounds: cx 390 gives 15,
// then 8.
SIZE dialog_base_units(const LogFont& font, const FontMetricsSource& source) {
  const SIZE letters = source.text_extent(font, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The rounding Windows documents for dialog base units: (cx / 26 + 1) / 2.
  return {(letters.cx / 26 + 1) / 2, source.text_metrics(font).tmHeight};
}

SIZE dialog_base_units(const LogFont& font) { return dialog_base_units(font, font_metrics_source()); }

}  // namespace tvx::gdi

