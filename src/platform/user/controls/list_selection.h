// The selection of a list box: the selected item of a single-selection list, the marks of a
// multiple-selection one, the caret (the item with the focus rectangle) and the anchor (where a
// Shift range starts). It follows the items as they are inserted and removed; the list box
// decides what the user's keys and clicks do with it and tells the parent.
#pragma once
#include <cstddef>

#include "platform/user/controls/list_items.h"

namespace tvx {

class ListSelection {
 public:
  explicit ListSelection(ListItems& items) : items_(items) {}

  int current() const { return current_; }
  int caret() const { return caret_; }
  int anchor() const { return anchor_; }
  void set_current(int index) { current_ = index; }
  void set_caret(int index) { caret_ = index; }
  void set_anchor(int index) { anchor_ = index; }
  // The single selection and the caret move together.
  void select(int index) { current_ = caret_ = index; }

  // Keeps the indexes on their items: call after an item went in at index, or came out of it.
  void inserted(int index);
  void erased(int index);
  void clear() { current_ = caret_ = anchor_ = -1; }

  // The marks of a multiple-selection list (the items' own flags).
  bool marked(std::size_t index) const { return items_[index].selected; }
  void mark(std::size_t index, bool selected) { items_[index].selected = selected; }
  void mark_all(bool selected);
  // Marks (or unmarks) first..last, both included; last is cut to the list.
  void mark_range(std::size_t first, std::size_t last, bool selected);
  // Exactly the items from..to (either order) marked; whether any mark changed.
  bool mark_only(int from, int to);
  void toggle(std::size_t index) { items_[index].selected = !items_[index].selected; }
  std::size_t marked_count() const;
  // The indexes of the marked items, at most max of them, in order; how many were written.
  std::size_t marked_items(int* out, std::size_t max) const;

 private:
  ListItems& items_;
  int current_ = -1;  // single selection: the selected item
  int caret_ = -1;    // the item with the focus rectangle
  int anchor_ = -1;   // where a Shift range starts; -1 until the user's first click or key
};

}  // namespace tvx
