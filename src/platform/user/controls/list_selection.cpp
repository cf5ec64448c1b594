/*
 * Keeps a list box's three indexes (current, caret, anchor) on their items as the list changes,
 * and reads and writes the selected flags stored in the items. The index updates rely on the list
 * having been changed already, while the marks travel inside the items and need no shifting.
 */
#include "platform/user/controls/list_selection.h"

#include <algorithm>

namespace tvx {

// An unset index (-1) is below any position, so it stays unset.
void ListSelection::inserted(int index) {
  if (current_ >= index) ++current_;
  if (caret_ >= index) ++caret_;
  if (anchor_ >= index) ++anchor_;
}

void ListSelection::erased(int index) {
  int n = static_cast<int>(items_.size());
  auto shift = [&](int& v, bool drop_when_removed) {
    // n is the count after the removal. Removing item 2 of three moves a caret at 2 to min(2, 1) =
    // 1; emptying the list gives -1.
    if (v == index) v = drop_when_removed ? -1 : std::min(index, n - 1);
    else if (v > index) --v;
  };
  shift(current_, true);
  shift(caret_, false);
  shift(anchor_, false);
}

void ListSelection::mark_all(bool selected) {
  for (std::size_t k = 0; k < items_.size(); ++k) items_[k].selected = selected;
}

void ListSelection::mark_range(std::size_t first, std::size_t last, bool selected) {
  // Without this, size() - 1 would wrap round on an empty list.
  if (items_.empty()) return;
  last = std::min(last, items_.size() - 1);
  for (std::size_t k = first; k <= last; ++k) items_[k].selected = selected;
}

bool ListSelection::mark_only(int from, int to) {
  int lo = std::min(from, to), hi = std::max(from, to);
  bool changed = false;
  for (std::size_t k = 0; k < items_.size(); ++k) {
    bool want = static_cast<int>(k) >= lo && static_cast<int>(k) <= hi;
    if (items_[k].selected != want) items_[k].selected = want, changed = true;
  }
  return changed;
}

std::size_t ListSelection::marked_count() const {
  std::size_t n = 0;
  for (std::size_t k = 0; k < items_.size(); ++k) n += items_[k].selected ? 1 : 0;
  return n;
}

std::size_t ListSelection::marked_items(int* out, std::size_t max) const {
  std::size_t n = 0;
  for (std::size_t k = 0; k < items_.size() && n < max; ++k)
    if (items_[k].selected) out[n++] = static_cast<int>(k);
  return n;
}

}  // namespace tvx
