// Interim measures until the drawing layer's fonts are wired in: Windows' figures at 96 DPI.
#include "platform/user/font_metrics.h"

#include <algorithm>
#include <map>
#include <string>

namespace tvx {
namespace {

struct FixedFont {
  std::string face;
  int points;
  FontMetrics m;
};

std::map<std::pair<std::string, int>, FixedFont>& fonts() {
  static std::map<std::pair<std::string, int>, FixedFont> f;
  return f;
}

const FixedFont& as_fixed(HFONT font) {
  static const FixedFont dflt{"MS Sans Serif", 8, FontMetrics{13, 10, 0, 6}};
  return font ? *reinterpret_cast<const FixedFont*>(font) : dflt;
}

}  // namespace

FontMetrics MetricsOf(HFONT font) { return as_fixed(font).m; }

int TextWidth(HFONT font, std::string_view text) {
  return static_cast<int>(text.size()) * as_fixed(font).m.ave_char_width;
}

HFONT FontFor(std::string_view face, int points) {
  auto key = std::make_pair(std::string(face), points);
  auto it = fonts().find(key);
  if (it == fonts().end()) {
    int px = std::max(1, (points * 96 + 36) / 72);
    FontMetrics m{px + 2, px, 0, std::max(1, (px * 6 + 5) / 11)};
    if (face == "System") m = FontMetrics{16, 13, 0, 8};
    it = fonts().emplace(key, FixedFont{std::string(face), points, m}).first;
  }
  return reinterpret_cast<HFONT>(&it->second);
}

SIZE DialogBaseUnits(HFONT font) {
  FontMetrics m = MetricsOf(font);
  return SIZE{m.ave_char_width, m.height};
}

}  // namespace tvx
