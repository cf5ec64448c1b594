/*
 * Holds the process's one screen scale and derives dots per inch and font heights from it. The
 * scale is read from the environment or the settings on first use; after that only
 * set_screen_scale changes it.
 */
#include "platform/gdi/screen.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/platform_settings.h"
#include "common/diagnostics.h"

namespace tvx::gdi {
namespace {

// Not-a-number fails both comparisons, so it is refused too.
bool acceptable(double scale) { return scale >= 0.5 && scale <= 8.0; }

// The scale asked for before anything sets one: TVX_SCALE, else the setting [display] scale. A
// value that is no number or out of range is reported once and gives 1.
double configured_scale() {
  const char* env = std::getenv("TVX_SCALE");
  const bool from_env = env && *env;
  std::string text = from_env ? env : platform_settings::value("display", "scale");
  if (text.empty()) return 1.0;
  const std::string name = from_env ? "TVX_SCALE=" + text : "setting [display] scale=" + text;
  char* end = nullptr;
  double scale = std::strtod(text.c_str(), &end);
  while (end && (*end == ' ' || *end == '\t')) ++end;
  // Rejects text with no leading number and text with anything but blanks after it: "1.5x" fails,
  // "1.5 " passes.
  if (end == text.c_str() || (end && *end)) {
    diagnostics::report_once("scale", name + " is not a number; using 1");
    return 1.0;
  }
  if (!acceptable(scale)) {
    diagnostics::report_once("scale", name + " is out of range 0.5 to 8; using 1");
    return 1.0;
  }
  return scale;
}

double& scale_slot() {
  static double scale = configured_scale();
  return scale;
}

}  // namespace

void set_screen_scale(double scale) {
  if (acceptable(scale)) scale_slot() = scale;
}

double screen_scale() { return scale_slot(); }

bool screen_scale_configured() {
  // Tells whether a value is present, even one that configured_scale turned down.
  const char* env = std::getenv("TVX_SCALE");
  return (env && *env) || !platform_settings::value("display", "scale").empty();
}

int screen_dpi() { return static_cast<int>(96.0 * screen_scale() + 0.5); }

int mul_div(int a, int b, int c) {
  if (c == 0) return -1;
  // The product is taken in 64 bits, since it can exceed an int before the division.
  std::int64_t n = static_cast<std::int64_t>(a) * b;
  std::int64_t half = (c < 0 ? -c : c) / 2;
  bool negative = (n < 0) != (c < 0);
  std::int64_t an = n < 0 ? -n : n, ac = c < 0 ? -c : c;
  // Adding half the divisor to magnitudes rounds halves outward: 5 / 2 gives 3 and -5 / 2 gives
  // -3.
  std::int64_t q = (an + half) / ac;
  return static_cast<int>(negative ? -q : q);
}

LogFont log_font_for_points(std::string_view face, int points, int dpi) {
  LogFont f;
  // Negative asks for character height: 9 points at 96 dpi give -12.
  f.height = -mul_div(points, dpi, 72);
  f.face_name = std::string(face);
  return f;
}

}  // namespace tvx::gdi
