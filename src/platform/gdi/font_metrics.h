// Where the window system gets font measures that do not need a device context: the dialog base
// units that turn a template's dialog units into pixels. Real fonts by default; tests and
// deterministic runs plug in fixed numbers.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gdi/fixed_metrics.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/text_shaper.h"

namespace tvx::gdi {

class FontMetricsSource {
 public:
  virtual ~FontMetricsSource() = default;
  virtual TextMetrics text_metrics(const LogFont& font) const = 0;
  virtual SIZE text_extent(const LogFont& font, std::string_view text) const = 0;
  // The grapheme clusters of a line (no tab expanded) in logical order, where each stands as the
  // line is drawn: right-to-left runs run from right to left. Sources that do not shape lay the
  // clusters out left to right at their extents.
  virtual std::vector<ShapedCluster> clusters(const LogFont& font, std::string_view text) const;
};

// The fonts fontconfig finds, measured as a screen device context measures them.
class RealFontMetrics : public FontMetricsSource {
 public:
  TextMetrics text_metrics(const LogFont& font) const override;
  SIZE text_extent(const LogFont& font, std::string_view text) const override;
  std::vector<ShapedCluster> clusters(const LogFont& font, std::string_view text) const override;
};

// Every font measures the same known numbers.
class FixedFontMetrics : public FontMetricsSource {
 public:
  explicit FixedFontMetrics(FixedMetrics metrics = {});
  TextMetrics text_metrics(const LogFont& font) const override;
  SIZE text_extent(const LogFont& font, std::string_view text) const override;

 private:
  FixedMetrics metrics_;
};

// The source the window system uses; nullptr puts the real fonts back.
void set_font_metrics_source(std::shared_ptr<const FontMetricsSource> source);
const FontMetricsSource& font_metrics_source();

// Windows' dialog base units of a font: x = the average width of the 52 letters A-Z a-z
// (rounded), y = tmHeight.
SIZE dialog_base_units(const LogFont& font, const FontMetricsSource& source);
SIZE dialog_base_units(const LogFont& font);

}  // namespace tvx::gdi
