// Tab stops as TabbedTextOut and GetTabbedTextExtent expand them: none given = every 8 average
// character widths, one = its multiples, several = those positions, all counted from the tab origin.
// A negative position of several is a right-aligned stop: the text after the tab ends there.
#pragma once
#include <vector>

namespace tvx::gdi {

class TabStops {
 public:
  TabStops(int n_tabs, const int* tabs, int ave_char_width);
  struct Stop {
    int position = 0;
    bool right = false;  // the text after the tab ends at the stop
  };
  // The first stop after x (x counted from the tab origin).
  Stop next(int x) const;

 private:
  int interval_ = 0;         // stops at multiples of this when no explicit list applies
  std::vector<Stop> stops_;  // explicit stops, increasing
};

}  // namespace tvx::gdi
