// The items of a list box: an indexed sequence that stays fast to insert into at any position and
// to search, so that a sorted list of a hundred thousand names fills in milliseconds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace tvx {

struct ListItem {
  std::string text;       // fixed when the item is inserted
  LPARAM data = 0;        // the owner's value (LB_SETITEMDATA)
  int check = 0;          // check lists: 0 unmarked, 1 marked, 2 indeterminate
  bool enabled = true;    // check lists: whether the user may change the check
  bool selected = false;  // multiple-selection lists
};

// The order of sorted lists and of their searches: the locale's collation (common/collation.h)
// of texts in the code page, letters compared without regard to case. Every comparison of list
// texts goes through these, so that sorting and finding agree.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// The bytes whose order is CompareNoCase's (CollationKey of the text).
std::string ListSortKey(std::string_view text);

class ListItems {
 public:
  ListItems() = default;
  ~ListItems() { clear(); }
  ListItems(const ListItems&) = delete;
  ListItems& operator=(const ListItems&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const ListItem& operator[](size_t index) const;
  ListItem& operator[](size_t index);

  // index <= size().
  void insert(size_t index, ListItem item);
  void erase(size_t index);
  void clear();

  // Where a text goes in a list kept in CompareNoCase order: before the first item equal to it.
  size_t sorted_position(std::string_view text) const;

  // The first item from `first` to the end, then from the top up to `first`, whose text starts
  // with the prefix (or equals the text), ignoring case; nothing when there is none.
  std::optional<size_t> find_prefix(size_t first, std::string_view prefix) const;
  std::optional<size_t> find_exact(size_t first, std::string_view text) const;

  // The same order of visit for any test of the items.
  template <class Pred>
  std::optional<size_t> find_from(size_t first, Pred pred) const {
    return visit_from(first, [&](size_t b, size_t off) { return pred(*blocks_[b].items[off]); });
  }

 private:
  // The first bytes of a text's sort key, packed so that comparing keys compares those bytes.
  struct Key {
    std::uint64_t hi = 0, lo = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  static constexpr size_t kKeyBytes = 16;
  static Key key_of(std::string_view text);
  // The first kKeyBytes bytes of a sort key.
  static Key packed(std::string_view sort_key);
  static Key masked(const Key& k, size_t bytes);
  static int compare(const Key& ka, std::string_view a, const Key& kb, const ListItem* b);

  struct Block {
    // Owned; plain pointers so that an insert shifts them with one memmove.
    std::vector<ListItem*> items;
    std::vector<Key> keys;  // keys[i] belongs to items[i]: searches read these, not the items
    Key last;               // keys.back(), kept here so that finding a block reads only blocks_
  };
  // Blocks split when they grow past this; the moves of one insert stay within one block.
  static constexpr size_t kMaxBlock = 128;

  // The block holding an index and the offset in it (index < size()).
  std::pair<size_t, size_t> locate(size_t index) const;
  size_t start_of(size_t block) const;
  void count_change(size_t block, std::ptrdiff_t delta);
  void rebuild_counts(size_t from);

  template <class Visit>
  std::optional<size_t> visit_from(size_t first, Visit visit) const {
    if (size_ == 0) return std::nullopt;
    if (first >= size_) first = 0;
    auto [b, off] = locate(first);
    size_t index = first;
    for (size_t visited = 0; visited < size_; ++visited) {
      if (visit(b, off)) return index;
      ++index, ++off;
      if (off == blocks_[b].items.size()) {
        off = 0;
        if (++b == blocks_.size()) b = 0, index = 0;
      }
    }
    return std::nullopt;
  }

  std::vector<Block> blocks_;  // none empty
  std::vector<size_t> counts_;  // a Fenwick tree of the blocks' sizes (1-based)
  size_t size_ = 0;
};

}  // namespace tvx
