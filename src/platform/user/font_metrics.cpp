// The window system's font measures, from the drawing layer's fonts.
#include "platform/user/font_metrics.h"

#include <map>
#include <memory>
#include <string>

#include "platform/gdi/font.h"
#include "platform/gdi/font_metrics.h"
#include "common/code_page.h"
#include "platform/gdi/screen.h"

namespace tvx {
namespace {

// One font object per face and size, alive as long as the process: windows keep HFONTs.
std::map<std::pair<std::string, int>, std::unique_ptr<gdi::Font>>& fonts() {
  static std::map<std::pair<std::string, int>, std::unique_ptr<gdi::Font>> f;
  return f;
}

const gdi::LogFont& log_font_of(HFONT font) {
  // An HFONT is used here as a pointer to the font object, so it must still be alive. The
  // reference returned for a null font stays valid because the fonts in the map are not freed.
  return (font ? font : FontFor("MS Sans Serif", 8))->log_font();
}

}  // namespace

FontMetrics MetricsOf(HFONT font) {
  const gdi::TextMetrics tm = gdi::font_metrics_source().text_metrics(log_font_of(font));
  return FontMetrics{tm.tmHeight, tm.tmAscent, tm.tmExternalLeading, tm.tmAveCharWidth};
}

int TextWidth(HFONT font, std::string_view text) {
  return gdi::font_metrics_source().text_extent(log_font_of(font), text).cx;
}

bool TextIsShaped(std::string_view text) {
  // In any code page but UTF-8 the answer is false without a look at the text.
  return chars::code_page() == chars::CodePage::Utf8 && gdi::needs_shaping(text);
}

std::vector<gdi::ShapedCluster> TextClusters(HFONT font, std::string_view text) {
  return gdi::font_metrics_source().clusters(log_font_of(font), text);
}

HFONT FontFor(std::string_view face, int points) {
  auto key = std::make_pair(std::string(face), points);
  // A new key gets an empty slot, filled on the next line; later requests for that key get the
  // same pointer.
  auto& slot = fonts()[key];
  if (!slot) slot = std::make_unique<gdi::Font>(gdi::log_font_for_points(face, points));
  return slot.get();
}

SIZE DialogBaseUnits(HFONT font) { return gdi::dialog_base_units(log_font_of(font)); }

DWORD GetDialogBaseUnits() {
  const SIZE units = DialogBaseUnits(FontFor("System", 10));
  // Units of 8 by 16, for instance, are packed as 0x00100008.
  return MAKELONG(static_cast<WORD>(units.cx), static_cast<WORD>(units.cy));
}

}  // namespace tvx
