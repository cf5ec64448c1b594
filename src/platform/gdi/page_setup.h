// Paper and printable area of a printer device context. Device units are 600 per inch; the
// paper comes from the printer when it says, else from the locale (Letter in the Americas' letter
// countries, A4 elsewhere).
#pragma once
#include <string>
#include <string_view>

#include "platform/types.h"

namespace tvx::gdi {

struct PaperSize {
  std::string name;  // "A4", "Letter", or the printer's media name
  double width_mm = 0;
  double height_mm = 0;
  friend bool operator==(const PaperSize&, const PaperSize&) = default;
};

PaperSize paper_a4();
PaperSize paper_letter();
// The paper a locale name ("en_US.UTF-8", "fr_CA", "de_DE@euro") uses.
PaperSize paper_for_locale(std::string_view locale_name);
// The paper of this process's locale: LC_ALL, else LC_PAPER, else LANG.
PaperSize default_paper();

struct PageSetup {
  PaperSize paper = paper_a4();
  // The unprintable border a printer keeps; a PDF file keeps a quarter inch.
  double margin_mm = 6.35;
  int dpi = 600;

  SIZE paper_device() const;      // PHYSICALWIDTH, PHYSICALHEIGHT
  POINT offset_device() const;    // PHYSICALOFFSETX, PHYSICALOFFSETY
  SIZE printable_device() const;  // HORZRES, VERTRES
  double width_points() const { return paper.width_mm * 72.0 / 25.4; }
  double height_points() const { return paper.height_mm * 72.0 / 25.4; }
};

}  // namespace tvx::gdi
