/*
 * Converts paper sizes from millimetres to device units and picks a default paper from the locale
 * variables. The printable area is the paper less the margin on both sides, all at the setup's
 * dpi.
 */
#include "platform/gdi/page_setup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tvx::gdi {
namespace {

// Rounds to the nearest unit: 210 mm at 600 dpi is 4960.6, so 4961.
int mm_to_device(double mm, int dpi) { return static_cast<int>(std::lround(mm * dpi / 25.4)); }

// Territories whose locales print on Letter paper.
constexpr std::string_view kLetterTerritories[] = {"US", "CA", "MX", "CL", "CO", "CR", "DO", "GT",
                                                   "NI", "PA", "PH", "PR", "SV", "VE"};

}  // namespace

PaperSize paper_a4() { return {"A4", 210.0, 297.0}; }
PaperSize paper_letter() { return {"Letter", 215.9, 279.4}; }

PaperSize paper_for_locale(std::string_view locale_name) {
  // language[_TERRITORY][.codeset][@modifier]
  std::size_t underscore = locale_name.find('_');
  if (underscore == std::string_view::npos) return paper_a4();
  std::string_view territory = locale_name.substr(underscore + 1);
  // Without a codeset or modifier the search gives npos and substr keeps the rest; "en_US.UTF-8"
  // leaves "US".
  territory = territory.substr(0, territory.find_first_of(".@"));
  for (std::string_view t : kLetterTerritories)
    if (territory == t) return paper_letter();
  return paper_a4();
}

PaperSize default_paper() {
  for (const char* var : {"LC_ALL", "LC_PAPER", "LANG"}) {
    const char* value = std::getenv(var);
    // An empty variable counts as unset. The first one with a value decides, even a name without a
    // territory such as "C", which means A4.
    if (value != nullptr && *value != '\0') return paper_for_locale(value);
  }
  return paper_a4();
}

SIZE PageSetup::paper_device() const {
  return {mm_to_device(paper.width_mm, dpi), mm_to_device(paper.height_mm, dpi)};
}

POINT PageSetup::offset_device() const {
  const int m = mm_to_device(margin_mm, dpi);
  return {m, m};
}

SIZE PageSetup::printable_device() const {
  const SIZE p = paper_device();
  const POINT o = offset_device();
  // A4 at the default margin is 4961 - 2 * 150 = 4661 wide; margins that eat the whole paper still
  // leave one unit.
  return {std::max(1, p.cx - 2 * o.x), std::max(1, p.cy - 2 * o.y)};
}

}  // namespace tvx::gdi
