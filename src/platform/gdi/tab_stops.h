// Tab stops as TabbedTextOut and GetTabbedTextExtent expand them: none given = every 8 average
// character widths, one = its multiples, several = those positions, all counted from the tab origin.
#pragma once
#include <vector>

namespace tvx::gdi {

class TabStops {
 public:
  TabStops(int n_tabs, const int* tabs, int ave_char_width);
  // The first stop after x (x counted from the tab origin).
  int next(int x) const;

 private:
  int interval_ = 0;        // stops at multiples of this when no explicit list applies
  std::vector<int> stops_;  // explicit stops, increasing
};

}  // namespace tvx::gdi
