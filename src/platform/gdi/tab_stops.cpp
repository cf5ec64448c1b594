#include "platform/gdi/tab_stops.h"

#include <algorithm>
#include <cstdlib>

namespace tvx::gdi {

TabStops::TabStops(int n_tabs, const int* tabs, int ave_char_width) {
  interval_ = std::max(1, 8 * ave_char_width);
  if (n_tabs <= 0 || tabs == nullptr) return;
  if (n_tabs == 1) {
    // A non-positive single interval would never advance: keep the default stops.
    if (std::abs(tabs[0]) > 0) interval_ = std::abs(tabs[0]);
    return;
  }
  for (int i = 0; i < n_tabs; ++i) stops_.push_back(Stop{std::abs(tabs[i]), tabs[i] < 0});
  std::sort(stops_.begin(), stops_.end(), [](const Stop& a, const Stop& b) { return a.position < b.position; });
}

TabStops::Stop TabStops::next(int x) const {
  auto it = std::upper_bound(stops_.begin(), stops_.end(), x, [](int v, const Stop& s) { return v < s.position; });
  if (it != stops_.end()) return *it;
  // Past the last explicit stop the default spacing goes on.
  if (x < 0) return Stop{0, false};
  return Stop{(x / interval_ + 1) * interval_, false};
}

}  // namespace tvx::gdi
