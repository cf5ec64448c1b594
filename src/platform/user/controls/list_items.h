// The items of a list box: an indexed sequence that stays fast to insert into at any position and
// to search, so that a sorted list of millions of names filled in any order grows as n log n.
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
    return visit_from(first, [&](const Block& b, size_t off) { return pred(*b.items[off]); });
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
  // The one order of the items: a text (and its key) against an item (and its key).
  static int compare(const Key& ka, std::string_view a, const Key& kb, const ListItem* b);

  // A run of items in order; the runs are chained in order for searches that walk the items.
  struct Block {
    // Owned; plain pointers so that an insert shifts them with one memmove.
    std::vector<ListItem*> items;
    std::vector<Key> keys;  // keys[i] belongs to items[i]: searches read these, not the items
    Block* prev = nullptr;
    Block* next = nullptr;
  };
  struct Node;
  // What a node holds of one child (a node, or a block at the bottom): its number of items and its
  // last item, so that an index or a sorted place is found from the top in a few steps.
  struct Child {
    size_t count = 0;
    Key last;
    const ListItem* last_item = nullptr;
    Node* node = nullptr;  // exactly one of the two
    Block* block = nullptr;
  };
  // A node of the tree over the blocks, all its children of one kind. Splits and merges change one
  // node per level, so no insert or erase moves more than a few dozen entries.
  struct Node {
    std::vector<Child> children;  // room for kMaxChildren + 1 from the start
  };
  static constexpr size_t kMaxBlock = 128;  // a block splits past this
  static constexpr size_t kMaxChildren = 16;  // a node splits past this
  static constexpr size_t kMinChildren = 4;   // a node other than the root merges below this
  struct Step {
    Node* node;
    size_t child;
  };

  // The block holding an index and the offset in it (index < size()).
  std::pair<const Block*, size_t> locate(size_t index) const;
  // Fills path_ from the root to the block where an index is, or where an item inserted there goes
  // (index <= size()); the offset in that block.
  size_t descend(size_t index);
  static Node* new_node();
  static Child summary(Block* block);
  static Child summary(Node* node);
  static void refresh(Child& c);
  void split_block(size_t level);
  void split_node(size_t level);
  void merge_children(Node* parent, size_t child);
  static void destroy(Node* node);

  template <class Visit>
  std::optional<size_t> visit_from(size_t first, Visit visit) const {
    if (size_ == 0) return std::nullopt;
    if (first >= size_) first = 0;
    auto [b, off] = locate(first);
    size_t index = first;
    for (size_t visited = 0; visited < size_; ++visited) {
      if (visit(*b, off)) return index;
      ++index, ++off;
      if (off == b->items.size()) {
        off = 0;
        b = b->next;
        if (!b) b = first_, index = 0;
      }
    }
    return std::nullopt;
  }

  Node* root_ = nullptr;    // none while empty; never a node with one node for its child
  Block* first_ = nullptr;  // the first block of the chain
  std::vector<Step> path_;  // the last descent of an insert or erase, root first
  size_t size_ = 0;
};

}  // namespace tvx
