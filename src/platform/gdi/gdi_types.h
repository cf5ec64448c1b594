// Values of the drawing layer: logical fonts, text metrics, and the constants of the GDI calls
// the device context stands for, with the numbers Windows gives them.
#pragma once
#include <optional>
#include <string>

#include "platform/types.h"

namespace tvx::gdi {

// A font request as a dialog makes it. Heights are in device units: negative = character (em)
// height, positive = cell height (ascent + descent), 0 = the default size.
struct LogFont {
  LONG height = 0;
  LONG width = 0;   // average character width; 0 keeps the face's proportions
  LONG weight = 0;  // FW_*; 0 = regular
  bool italic = false;
  bool underline = false;
  std::string face_name;
  friend bool operator==(const LogFont&, const LogFont&) = default;
};

struct TextMetrics {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
  friend bool operator==(const TextMetrics&, const TextMetrics&) = default;
};

// How a shape is painted: a fill, an outline, or both. Colours carry no alpha.
struct Paint {
  std::optional<COLORREF> fill;
  std::optional<COLORREF> stroke;
  int stroke_width = 1;
};

constexpr LONG FW_DONTCARE = 0, FW_NORMAL = 400, FW_SEMIBOLD = 600, FW_BOLD = 700;

// DrawText formats.
constexpr UINT DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
               DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40,
               DT_TABSTOP = 0x80, DT_NOCLIP = 0x100, DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400,
               DT_NOPREFIX = 0x800, DT_EDITCONTROL = 0x2000, DT_END_ELLIPSIS = 0x8000,
               DT_HIDEPREFIX = 0x100000, DT_PREFIXONLY = 0x200000;

// Background modes.
constexpr int TRANSPARENT = 1, OPAQUE = 2;

// Region types answered by the clipping calls.
constexpr int RGN_ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3;

// GetDeviceCaps indexes and TECHNOLOGY answers.
constexpr int TECHNOLOGY = 2, HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12,
              LOGPIXELSX = 88, LOGPIXELSY = 90, PHYSICALWIDTH = 110, PHYSICALHEIGHT = 111,
              PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113;
constexpr int DT_RASDISPLAY = 1, DT_RASPRINTER = 2;

// Printing results: StartDoc gives a job id > 0, the page and document calls a value > 0.
constexpr int SP_ERROR = -1;

}  // namespace tvx::gdi
