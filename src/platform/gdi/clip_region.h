// A clip region as GDI keeps one: a set of disjoint rectangles in device coordinates, changed by
// intersecting with or excluding rectangles, answering its type (NULLREGION, SIMPLEREGION,
// COMPLEXREGION).
#pragma once
#include <vector>

#include "platform/types.h"

namespace tvx::gdi {

class ClipRegion {
 public:
  ClipRegion() = default;
  explicit ClipRegion(const RECT& rect);

  void intersect(const RECT& rect);
  void exclude(const RECT& rect);
  int type() const;
  RECT bounds() const;  // empty rectangle for an empty region
  bool intersects(const RECT& rect) const;
  const std::vector<RECT>& rects() const { return rects_; }
  friend bool operator==(const ClipRegion&, const ClipRegion&) = default;

 private:
  void coalesce();
  std::vector<RECT> rects_;  // disjoint, none empty
};

// The overlap of two rectangles (empty when they do not meet).
RECT intersect_rects(const RECT& a, const RECT& b);

}  // namespace tvx::gdi
