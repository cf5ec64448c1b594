#include "platform/gdi/screen.h"

#include <cstdint>

namespace tvx::gdi {
namespace {
double g_scale = 1.0;
}

void set_screen_scale(double scale) {
  if (scale >= 0.5 && scale <= 8.0) g_scale = scale;
}

double screen_scale() { return g_scale; }

int screen_dpi() { return static_cast<int>(96.0 * g_scale + 0.5); }

int mul_div(int a, int b, int c) {
  if (c == 0) return -1;
  std::int64_t n = static_cast<std::int64_t>(a) * b;
  std::int64_t half = (c < 0 ? -c : c) / 2;
  bool negative = (n < 0) != (c < 0);
  std::int64_t an = n < 0 ? -n : n, ac = c < 0 ? -c : c;
  std::int64_t q = (an + half) / ac;
  return static_cast<int>(negative ? -q : q);
}

LogFont log_font_for_points(std::string_view face, int points, int dpi) {
  LogFont f;
  f.height = -mul_div(points, dpi, 72);
  f.face_name = std::string(face);
  return f;
}

}  // namespace tvx::gdi
