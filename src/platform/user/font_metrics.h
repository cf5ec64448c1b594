// What the window system needs to know of fonts: the measures that place text in controls and
// turn dialog units into pixels. Drawing itself is platform/gdi's.
#pragma once
#include <string_view>
#include <vector>

#include "platform/gdi/text_shaper.h"

#include "platform/user/window_system.h"

namespace tvx {

struct FontMetrics {
  int height = 13;          // cell height (ascent + descent) in pixels
  int ascent = 10;
  int external_leading = 0;
  int ave_char_width = 6;
};

// The font's measures; a null font is the dialog's default font ("MS Sans Serif" 8).
FontMetrics MetricsOf(HFONT font);
// Width in pixels of the bytes of text drawn in the font (no tabs expanded).
int TextWidth(HFONT font, std::string_view text);
// Whether a line's characters may be reordered or shaped together, so that positions in it are
// found through TextClusters rather than by adding widths.
bool TextIsShaped(std::string_view text);
// The grapheme clusters of a line (no tabs expanded) in logical order, each where it is drawn.
std::vector<gdi::ShapedCluster> TextClusters(HFONT font, std::string_view text);
// The font for a face name and point size (and weight), shared by every window that asks for the same.
HFONT FontFor(std::string_view face, int points, bool bold = false);
// Base units of a dialog whose template names this font: the average width of the letters
// A-Z a-z and the cell height, as Windows computes them.
SIZE DialogBaseUnits(HFONT font);
// The system's dialog base units, width in the low word and height in the high word: those of the
// system font ("System" 10), in which dialogs without a font of their own are laid out.
DWORD GetDialogBaseUnits();

}  // namespace tvx
