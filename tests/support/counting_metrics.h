// Font measures that count how much text was measured: tests of layouts that must stay linear
// (each character measured once, a layout kept rather than made again) check the count.
#pragma once
#include <atomic>
#include <memory>

#include "platform/gdi/font_metrics.h"

namespace tvx::testing {

class CountingMetrics : public gdi::FontMetricsSource {
 public:
  gdi::TextMetrics text_metrics(const gdi::LogFont& font) const override { return fixed_.text_metrics(font); }
  SIZE text_extent(const gdi::LogFont& font, std::string_view text) const override {
    bytes_ += text.size();
    return fixed_.text_extent(font, text);
  }
  std::size_t bytes() const { return bytes_; }
  void reset() { bytes_ = 0; }

 private:
  gdi::FixedFontMetrics fixed_;
  mutable std::atomic<std::size_t> bytes_{0};
};

// Installs a counting source for the scope and puts the previous real fonts back after it.
class CountingMetricsScope {
 public:
  CountingMetricsScope() : metrics_(std::make_shared<CountingMetrics>()) { gdi::set_font_metrics_source(metrics_); }
  ~CountingMetricsScope() { gdi::set_font_metrics_source(nullptr); }
  CountingMetrics& operator*() const { return *metrics_; }
  CountingMetrics* operator->() const { return metrics_.get(); }

 private:
  std::shared_ptr<CountingMetrics> metrics_;
};

}  // namespace tvx::testing
