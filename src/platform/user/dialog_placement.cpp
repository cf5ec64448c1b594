/*
 * Chooses a monitor's work area for a rectangle and places a window in such an area. It is
 * arithmetic on its arguments alone, with no state between calls. WorkAreaFor compares overlaps
 * first and falls back on distances; KeepInside and CentreIn work out a new top-left corner and
 * leave the size to moved_to.
 */
#include "platform/user/dialog_placement.h"

#include <algorithm>
#include <climits>

namespace tvx {
namespace {

// Both sides are checked before multiplying, as two negative ones would give a positive area.
long long overlap(const RECT& a, const RECT& b) {
  long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
  long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return (w > 0 && h > 0) ? w * h : 0;
}

// Squared distance between the two rectangles (0 when they touch or overlap).
long long distance(const RECT& a, const RECT& b) {
  long long dx = std::max<long long>({0, static_cast<long long>(b.left) - a.right, static_cast<long long>(a.left) - b.right});
  long long dy = std::max<long long>({0, static_cast<long long>(b.top) - a.bottom, static_cast<long long>(a.top) - b.bottom});
  return dx * dx + dy * dy;
}

RECT moved_to(const RECT& r, LONG x, LONG y) { return RECT{x, y, x + r.width(), y + r.height()}; }

}  // namespace

std::optional<RECT> WorkAreaFor(const RECT& reference, const std::vector<RECT>& work_areas) {
  if (work_areas.empty()) return std::nullopt;
  // An empty reference (a point) is a one-pixel rectangle, so that it can overlap.
  RECT ref = reference;
  if (ref.right <= ref.left) ref.right = ref.left + 1;
  if (ref.bottom <= ref.top) ref.bottom = ref.top + 1;
  const RECT* best = nullptr;
  long long best_overlap = 0;
  for (const RECT& area : work_areas)
    if (long long o = overlap(ref, area); o > best_overlap) best = &area, best_overlap = o;
  if (best) return *best;
  long long nearest = LLONG_MAX;
  for (const RECT& area : work_areas)
    if (long long d = distance(ref, area); d < nearest) best = &area, nearest = d;
  return *best;
}

RECT KeepInside(const RECT& window, const RECT& work_area) {
  LONG x = window.left, y = window.top;
  if (x + window.width() > work_area.right) x = work_area.right - window.width();
  if (y + window.height() > work_area.bottom) y = work_area.bottom - window.height();
  // The left and top edges are applied last so that they win for an oversized window: 1200 wide in
  // an area from 0 to 1000, x becomes -200 above and 0 here.
  x = std::max(x, work_area.left);
  y = std::max(y, work_area.top);
  return moved_to(window, x, y);
}

RECT CentreIn(const RECT& window, const RECT& work_area) {
  // A window wider than the area would get a negative offset; the floor of 0 puts it at the area's
  // left edge instead.
  LONG x = work_area.left + std::max<LONG>(0, (work_area.width() - window.width()) / 2);
  LONG y = work_area.top + std::max<LONG>(0, (work_area.height() - window.height()) / 2);
  return moved_to(window, x, y);
}

}  // namespace tvx
