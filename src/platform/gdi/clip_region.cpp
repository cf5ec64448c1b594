/*
 * Keeps a clip area as a list of rectangles that do not overlap. Intersecting and excluding both
 * rebuild the list piece by piece through intersect_rects, drop empty pieces and then coalesce,
 * and the queries read the result. The region can only shrink after construction, and once empty
 * it stays empty.
 */
#include "platform/gdi/clip_region.h"

#include <algorithm>

#include "platform/gdi/gdi_types.h"

namespace tvx::gdi {

RECT intersect_rects(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Rectangles that miss each other give inverted edges; these become the one zero rectangle.
  return r.empty() ? RECT{} : r;
}

ClipRegion::ClipRegion(const RECT& rect) {
  if (!rect.empty()) rects_.push_back(rect);
}

void ClipRegion::intersect(const RECT& rect) {
  std::vector<RECT> out;
  for (const RECT& r : rects_) {
    RECT i = intersect_rects(r, rect);
    if (!i.empty()) out.push_back(i);
  }
  rects_ = std::move(out);
  coalesce();
}

void ClipRegion::exclude(const RECT& rect) {
  std::vector<RECT> out;
  for (const RECT& r : rects_) {
    RECT cut = intersect_rects(r, rect);
    if (cut.empty()) {
      out.push_back(r);
      continue;
    }
    // What is left of r around the cut: a band above, a band below, and the two sides between.
    const RECT pieces[] = {{r.left, r.top, r.right, cut.top},
                           {r.left, cut.bottom, r.right, r.bottom},
                           {r.left, cut.top, cut.left, cut.bottom},
                           {cut.right, cut.top, r.right, cut.bottom}};
    // The bands take the full width and the sides only the cut's height, so the pieces never
    // overlap. Cutting {2,3,5,6} from {0,0,10,10} leaves {0,0,10,3}, {0,6,10,10}, {0,3,2,6} and
    // {5,3,10,6}.
    for (const RECT& p : pieces)
      if (!p.empty()) out.push_back(p);
  }
  rects_ = std::move(out);
  coalesce();
}

// Merges rectangles that share a whole edge, so that a region whose area is one rectangle is
// kept as one and answers SIMPLEREGION.
void ClipRegion::coalesce() {
  // The scan restarts after each merge, since the grown rectangle may now match one already
  // passed. Each merge removes one entry, so the loop ends.
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < rects_.size() && !merged; ++j) {
        RECT& a = rects_[i];
        const RECT& b = rects_[j];
        if (a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top)) {
          a = {a.left, std::min(a.top, b.top), a.right, std::max(a.bottom, b.bottom)};
          merged = true;
        } else if (a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left)) {
          a = {std::min(a.left, b.left), a.top, std::max(a.right, b.right), a.bottom};
          merged = true;
        }
        // The union is already stored at i, and j > i, so erasing j leaves it in place.
        if (merged) rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
      }
    }
  }
}

int ClipRegion::type() const {
  if (rects_.empty()) return NULLREGION;
  return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT ClipRegion::bounds() const {
  if (rects_.empty()) return {};
  // Starting from a zero rectangle instead would pull the origin into the bounds.
  RECT b = rects_.front();
  for (const RECT& r : rects_) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

bool ClipRegion::intersects(const RECT& rect) const {
  return std::any_of(rects_.begin(), rects_.end(),
                     [&](const RECT& r) { return !intersect_rects(r, rect).empty(); });
}

}  // namespace tvx::gdi
