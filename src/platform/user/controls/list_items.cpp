// The items of a list box in blocks of pointers, each with a row of packed sort keys, under a tree
// whose nodes count the items below each child and hold its last item. An insert moves at most
// one block's pointers and keys and one node's entries per level; a split or a merge changes one
// node per level; comparisons and searches read the keys and touch an item only on a tie.
#include "platform/user/controls/list_items.h"

#include <algorithm>
#include <memory>
#include <new>
#include <tuple>

#include "common/collation.h"

namespace tvx {
namespace {

// Room for one more element, growing as the vector itself would.
template <class T>
void make_room(std::vector<T>& v) {
  if (v.size() == v.capacity()) v.reserve(std::max<size_t>(8, 2 * v.capacity()));
}

// The top `bytes` bytes of a 64-bit word (bytes 0 to 8).
std::uint64_t top_bytes(size_t bytes) { return bytes == 0 ? 0 : ~std::uint64_t{0} << (64 - 8 * bytes); }

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) { return CollateCompare(a, b); }

bool EqualsNoCase(std::string_view a, std::string_view b) { return CollateEqual(a, b); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) { return CollateStartsWith(text, prefix); }

std::string ListSortKey(std::string_view text) { return CollationKey(text); }

// ---- Keys ----

ListItems::Key ListItems::key_of(std::string_view text) { return packed(ListSortKey(text)); }

ListItems::Key ListItems::packed(std::string_view sort_key) {
  // The zero padding of a short key sorts before any byte, as the key's end does.
  Key k;
  for (size_t i = 0; i < kKeyBytes && i < sort_key.size(); ++i) {
    std::uint64_t byte = static_cast<unsigned char>(sort_key[i]);
    if (i < 8) k.hi |= byte << (56 - 8 * i);
    else k.lo |= byte << (56 - 8 * (i - 8));
  }
  return k;
}

ListItems::Key ListItems::masked(const Key& k, size_t bytes) {
  if (bytes >= kKeyBytes) return k;
  if (bytes <= 8) return Key{k.hi & top_bytes(bytes), 0};
  return Key{k.hi, k.lo & top_bytes(bytes - 8)};
}

int ListItems::compare(const Key& ka, std::string_view a, const Key& kb, const ListItem* b) {
  if (ka.hi != kb.hi) return ka.hi < kb.hi ? -1 : 1;
  if (ka.lo != kb.lo) return ka.lo < kb.lo ? -1 : 1;
  // Only a tie of the keys reads the item (or even its pointer).
  return CompareNoCase(a, b->text);
}

// ---- The tree ----

ListItems::Node* ListItems::new_node() {
  auto node = std::make_unique<Node>();
  node->children.reserve(kMaxChildren + 1);
  return node.release();
}

ListItems::Child ListItems::summary(Block* block) {
  Child c;
  c.count = block->items.size();
  c.block = block;
  refresh(c);
  return c;
}

ListItems::Child ListItems::summary(Node* node) {
  Child c;
  for (const Child& child : node->children) c.count += child.count;
  c.node = node;
  refresh(c);
  return c;
}

// The last item again, from the child itself (which is never empty).
void ListItems::refresh(Child& c) {
  if (c.block) {
    c.last = c.block->keys.back();
    c.last_item = c.block->items.back();
  } else {
    c.last = c.node->children.back().last;
    c.last_item = c.node->children.back().last_item;
  }
}

void ListItems::destroy(Node* node) {
  for (const Child& c : node->children)
    if (c.node) destroy(c.node);
  delete node;
}

std::pair<const ListItems::Block*, size_t> ListItems::locate(size_t index) const {
  const Node* n = root_;
  for (;;) {
    size_t i = 0;
    while (index >= n->children[i].count) index -= n->children[i++].count;
    const Child& c = n->children[i];
    if (c.block) return {c.block, index};
    n = c.node;
  }
}

size_t ListItems::descend(size_t index) {
  path_.clear();
  Node* n = root_;
  for (;;) {
    size_t i = 0;
    // An index at the end of one child is the start of the next; past the last, its end.
    while (i + 1 < n->children.size() && index >= n->children[i].count) index -= n->children[i++].count;
    path_.push_back({n, i});
    const Child& c = n->children[i];
    if (c.block) return index;
    n = c.node;
  }
}

// The block under path_[level] gives its second half to a new block after it.
void ListItems::split_block(size_t level) {
  Node* parent = path_[level].node;
  const size_t at = path_[level].child;
  Block* block = parent->children[at].block;
  const size_t half = block->items.size() / 2;
  auto tail = std::make_unique<Block>();
  tail->items.assign(block->items.begin() + static_cast<std::ptrdiff_t>(half), block->items.end());
  tail->keys.assign(block->keys.begin() + static_cast<std::ptrdiff_t>(half), block->keys.end());
  // Nothing below can fail: every node has room for one child more than it keeps.
  block->items.resize(half);
  block->keys.resize(half);
  Block* t = tail.release();
  t->prev = block;
  t->next = block->next;
  if (t->next) t->next->prev = t;
  block->next = t;
  parent->children[at] = summary(block);
  parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(at) + 1, summary(t));
}

// The node at path_[level] gives its second half of children to a new node after it; a root
// that splits gets a new root above the two.
void ListItems::split_node(size_t level) {
  Node* node = path_[level].node;
  std::unique_ptr<Node> tail(new_node());
  std::unique_ptr<Node> root(level == 0 ? new_node() : nullptr);
  const size_t half = node->children.size() / 2;
  tail->children.assign(node->children.begin() + static_cast<std::ptrdiff_t>(half), node->children.end());
  node->children.resize(half);
  if (root) {
    root->children.push_back(summary(node));
    root->children.push_back(summary(tail.release()));
    root_ = root.release();
    return;
  }
  Node* parent = path_[level - 1].node;
  const size_t at = path_[level - 1].child;
  parent->children[at] = summary(node);
  parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(at) + 1, summary(tail.release()));
}

// A node child grown too small takes its neighbour's children, or shares them evenly when the
// two together would be too many for one node.
void ListItems::merge_children(Node* parent, size_t child) {
  if (parent->children.size() < 2) {
    refresh(parent->children[child]);
    return;
  }
  const size_t left = child + 1 < parent->children.size() ? child : child - 1;
  Node* a = parent->children[left].node;
  Node* b = parent->children[left + 1].node;
  auto& ac = a->children;
  auto& bc = b->children;
  if (ac.size() + bc.size() <= kMaxChildren) {
    ac.insert(ac.end(), bc.begin(), bc.end());
    delete b;
    parent->children.erase(parent->children.begin() + static_cast<std::ptrdiff_t>(left) + 1);
    parent->children[left] = summary(a);
    return;
  }
  const size_t want = (ac.size() + bc.size()) / 2;
  if (ac.size() < want) {
    auto move = static_cast<std::ptrdiff_t>(want - ac.size());
    ac.insert(ac.end(), bc.begin(), bc.begin() + move);
    bc.erase(bc.begin(), bc.begin() + move);
  } else {
    auto move = static_cast<std::ptrdiff_t>(ac.size() - want);
    bc.insert(bc.begin(), ac.end() - move, ac.end());
    ac.resize(want);
  }
  parent->children[left] = summary(a);
  parent->children[left + 1] = summary(b);
}

// ---- Items ----

const ListItem& ListItems::operator[](size_t index) const {
  auto [b, off] = locate(index);
  return *b->items[off];
}

ListItem& ListItems::operator[](size_t index) {
  auto [b, off] = locate(index);
  return *b->items[off];
}

void ListItems::insert(size_t index, ListItem item) {
  auto owned = std::make_unique<ListItem>(std::move(item));
  const Key key = key_of(owned->text);
  if (!root_) {
    auto block = std::make_unique<Block>();
    block->items.reserve(8);
    block->keys.push_back(key);
    std::unique_ptr<Node> root(new_node());
    block->items.push_back(owned.release());
    first_ = block.release();
    root->children.push_back(summary(first_));
    root_ = root.release();
    size_ = 1;
    return;
  }
  const size_t off = descend(std::min(index, size_));
  Block* block = path_.back().node->children[path_.back().child].block;
  const auto at = static_cast<std::ptrdiff_t>(off);
  // Room first, so that the inserts below cannot fail halfway.
  make_room(block->items);
  make_room(block->keys);
  block->keys.insert(block->keys.begin() + at, key);
  block->items.insert(block->items.begin() + at, owned.release());
  ++size_;
  for (size_t level = path_.size(); level-- > 0;) {
    Child& c = path_[level].node->children[path_[level].child];
    ++c.count;
    refresh(c);
  }
  // The item is in and every count is right: a split that finds no memory leaves a block or a
  // node larger than usual, which is still in order, and the next insert there splits it.
  try {
    if (block->items.size() <= kMaxBlock) return;
    size_t level = path_.size() - 1;
    split_block(level);
    for (; path_[level].node->children.size() > kMaxChildren; --level) {
      split_node(level);
      if (level == 0) break;
    }
  } catch (const std::bad_alloc&) {
  }
}

void ListItems::erase(size_t index) {
  if (index >= size_) return;
  if (size_ == 1) {
    clear();
    return;
  }
  const size_t off = descend(index);
  Node* bottom = path_.back().node;
  const size_t at = path_.back().child;
  Block* block = bottom->children[at].block;
  delete block->items[off];
  block->items.erase(block->items.begin() + static_cast<std::ptrdiff_t>(off));
  block->keys.erase(block->keys.begin() + static_cast<std::ptrdiff_t>(off));
  --size_;
  for (const Step& s : path_) --s.node->children[s.child].count;
  if (block->items.empty()) {
    (block->prev ? block->prev->next : first_) = block->next;
    if (block->next) block->next->prev = block->prev;
    delete block;
    bottom->children.erase(bottom->children.begin() + static_cast<std::ptrdiff_t>(at));
  } else {
    refresh(bottom->children[at]);
  }
  // From the bottom up: a node left empty goes, one left too small merges with a neighbour, so
  // that the tree stays as shallow as its size allows.
  for (size_t level = path_.size() - 1; level > 0; --level) {
    Node* node = path_[level].node;
    Node* parent = path_[level - 1].node;
    const size_t child = path_[level - 1].child;
    if (node->children.empty()) {
      delete node;
      parent->children.erase(parent->children.begin() + static_cast<std::ptrdiff_t>(child));
    } else if (node->children.size() < kMinChildren) {
      merge_children(parent, child);
    } else {
      refresh(parent->children[child]);
    }
  }
  while (root_->children.size() == 1 && root_->children[0].node) {
    Node* old = root_;
    root_ = old->children[0].node;
    delete old;
  }
}

void ListItems::clear() {
  for (Block* b = first_; b;) {
    for (ListItem* item : b->items) delete item;
    Block* next = b->next;
    delete b;
    b = next;
  }
  if (root_) destroy(root_);
  root_ = nullptr;
  first_ = nullptr;
  path_.clear();
  size_ = 0;
}

// ---- Order and searches ----

size_t ListItems::sorted_position(std::string_view text) const {
  if (!root_) return 0;
  const Key k = key_of(text);
  // A new item goes before the first item it equals ignoring case, as the platform places it.
  auto goes_before_end = [&](const Child& c) { return compare(k, text, c.last, c.last_item) <= 0; };
  // Items that come in order go to the end at once.
  if (!goes_before_end(root_->children.back())) return size_;
  size_t start = 0;
  const Node* n = root_;
  for (;;) {
    // The first child whose last item sorts after the text holds the place.
    const auto& children = n->children;
    size_t lo = 0, hi = children.size() - 1;
    while (lo < hi) {
      size_t mid = (lo + hi) / 2;
      if (goes_before_end(children[mid])) hi = mid;
      else lo = mid + 1;
    }
    for (size_t i = 0; i < lo; ++i) start += children[i].count;
    if (const Block* block = children[lo].block) {
      size_t first = 0, last = block->items.size();
      while (first < last) {
        size_t mid = (first + last) / 2;
        if (compare(k, text, block->keys[mid], block->items[mid]) <= 0) last = mid;
        else first = mid + 1;
      }
      return start + first;
    }
    n = children[lo].node;
  }
}

std::optional<size_t> ListItems::find_prefix(size_t first, std::string_view prefix) const {
  // An item that starts with the prefix has a key that starts with the prefix's base letters:
  // the keys sort out the rest, and only those items are compared in full.
  std::string sort_key = ListSortKey(prefix);
  std::string_view base_letters(sort_key.data(), sort_key.find('\0'));
  size_t keyed = std::min(base_letters.size(), kKeyBytes);
  Key wanted = packed(base_letters);
  return visit_from(first, [&](const Block& block, size_t off) {
    if (!(masked(block.keys[off], keyed) == wanted)) return false;
    return StartsWithNoCase(block.items[off]->text, prefix);
  });
}

std::optional<size_t> ListItems::find_exact(size_t first, std::string_view text) const {
  std::string sort_key = ListSortKey(text);
  Key wanted = packed(sort_key);
  // A sort key shorter than the packed key is all in it, padding included.
  bool keyed_whole = sort_key.size() < kKeyBytes;
  return visit_from(first, [&](const Block& block, size_t off) {
    if (!(block.keys[off] == wanted)) return false;
    return keyed_whole || EqualsNoCase(block.items[off]->text, text);
  });
}

}  // namespace tvx
