/*
 * Tries the four sides in turn and returns at the first where the list's far edge stays on the
 * screen; the coordinate along the shared edge is clamped beforehand.
 */
#include "list_placement.h"

#include <algorithm>

namespace demo {
namespace {

// The start of a span of `size` at `wanted`, moved inside [low, low + room) where it fits.
int Within(int wanted, int size, int low, int room) { return std::max(low, std::min(wanted, low + room - size)); }

}  // namespace

Placement PlaceBeside(const Box& host, int list_width, int list_height, const Box& screen, int gap) {
  // The lower bound is applied last, so a list taller than the screen starts at its top.
  const int level = Within(host.y, list_height, screen.y, screen.height);
  const int centred = Within(host.x, list_width, screen.x, screen.width);
  const int right = host.x + host.width + gap, left = host.x - gap - list_width;
  const int below = host.y + host.height + gap, above = host.y - gap - list_height;
  // Host x 100, width 400, gap 10, list width 300: right is 510, the end 810.
  if (right + list_width <= screen.x + screen.width) return {right, level, "to the right of this window"};
  if (left >= screen.x) return {left, level, "to the left of this window"};
  if (below + list_height <= screen.y + screen.height) return {centred, below, "below this window"};
  if (above >= screen.y) return {centred, above, "above this window"};
  return {Within(right, list_width, screen.x, screen.width), level,
          "over this window's right side (the screen has no room beside it)"};
}

}  // namespace demo
