// The measures of one popup menu's items, made once when its window opens: each item's top, the
// width of the widest, the height of them all. An item's place is then a look-up and the item
// at a point a binary search, whatever the number of items.
#pragma once
#include <cstddef>
#include <vector>

#include "platform/user/menu_items.h"

namespace tvx {

class MenuGeometry {
 public:
  MenuGeometry() = default;
  explicit MenuGeometry(const MenuHandle& menu);

  std::size_t count() const { return tops_.size() - 1; }
  // Width of the items (check column, text, arrow column), at least the menu's minimum.
  int width() const { return width_; }
  // Height of all the items, one above the other.
  int height() const { return tops_.back(); }
  // Item i with the first item's top at y 0.
  RECT item(std::size_t i) const { return RECT{0, tops_[i], width_, tops_[i + 1]}; }
  // The item at height y (from the first item's top), -1 above or below them all.
  int item_at(int y) const;

 private:
  std::vector<int> tops_{0};  // count + 1 entries: each item's top, then the bottom of the last
  int width_ = 0;
};

}  // namespace tvx
