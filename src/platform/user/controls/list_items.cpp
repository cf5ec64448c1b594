// The items of a list box in blocks of pointers, each with a row of packed sort keys. An insert
// moves at most one block's pointers and keys; a Fenwick tree over the block sizes turns indexes
// into blocks; comparisons and searches read the keys and touch an item only on a tie.
#include "platform/user/controls/list_items.h"

#include <algorithm>
#include <bit>
#include <tuple>

#include "common/collation.h"
#include "platform/gdi/code_page.h"

namespace tvx {
namespace {

char32_t code_page_char(std::string_view text, std::size_t& i) { return gdi::decode_char(text, i); }

// Room for one more element, growing as the vector itself would.
template <class T>
void make_room(std::vector<T>& v) {
  if (v.size() == v.capacity()) v.reserve(std::max<size_t>(8, 2 * v.capacity()));
}

// The top `bytes` bytes of a 64-bit word (bytes 0 to 8).
std::uint64_t top_bytes(size_t bytes) { return bytes == 0 ? 0 : ~std::uint64_t{0} << (64 - 8 * bytes); }

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) { return CollateCompare(a, b, code_page_char); }

bool EqualsNoCase(std::string_view a, std::string_view b) { return CollateEqual(a, b, code_page_char); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return CollateStartsWith(text, prefix, code_page_char);
}

std::string ListSortKey(std::string_view text) { return CollationKey(text, code_page_char); }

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

// ---- Block counts ----

// Entries from `from` (1-based) on are built again from the block sizes; those before it cover
// only blocks before it and stay. A split or an emptied block changes the blocks from there on
// only, so one near the end (every split of a list filled in order) costs little.
void ListItems::rebuild_counts(size_t from) {
  size_t n = blocks_.size();
  // Entries past the old end are new and are built too.
  from = std::max<size_t>(1, std::min(from, counts_.size()));
  counts_.resize(n + 1);
  if (from > n) return;
  std::fill(counts_.begin() + static_cast<std::ptrdiff_t>(from), counts_.end(), 0);
  // The entries before `from` whose range ends inside a rebuilt parent: the chain of prefix(from - 1).
  for (size_t j = from - 1; j > 0; j -= j & (~j + 1)) {
    size_t parent = j + (j & (~j + 1));
    if (parent <= n) counts_[parent] += counts_[j];
  }
  for (size_t i = from; i <= n; ++i) {
    counts_[i] += blocks_[i - 1].items.size();
    size_t parent = i + (i & (~i + 1));
    if (parent <= n) counts_[parent] += counts_[i];
  }
}

void ListItems::count_change(size_t block, std::ptrdiff_t delta) {
  for (size_t i = block + 1; i < counts_.size(); i += i & (~i + 1))
    counts_[i] = static_cast<size_t>(static_cast<std::ptrdiff_t>(counts_[i]) + delta);
}

size_t ListItems::start_of(size_t block) const {
  size_t s = 0;
  for (size_t i = block; i > 0; i -= i & (~i + 1)) s += counts_[i];
  return s;
}

std::pair<size_t, size_t> ListItems::locate(size_t index) const {
  size_t n = blocks_.size(), pos = 0, rest = index;
  for (size_t step = std::bit_floor(n); step != 0; step >>= 1) {
    if (pos + step <= n && counts_[pos + step] <= rest) {
      pos += step;
      rest -= counts_[pos];
    }
  }
  return {pos, rest};
}

// ---- Items ----

const ListItem& ListItems::operator[](size_t index) const {
  auto [b, off] = locate(index);
  return *blocks_[b].items[off];
}

ListItem& ListItems::operator[](size_t index) {
  auto [b, off] = locate(index);
  return *blocks_[b].items[off];
}

void ListItems::insert(size_t index, ListItem item) {
  if (blocks_.empty()) {
    blocks_.emplace_back();
    rebuild_counts(1);
  }
  size_t b, off;
  if (index >= size_) b = blocks_.size() - 1, off = blocks_[b].items.size();
  else std::tie(b, off) = locate(index);
  Block& block = blocks_[b];
  auto at = static_cast<std::ptrdiff_t>(off);
  // Room first, so that the inserts below cannot fail halfway.
  make_room(block.items);
  make_room(block.keys);
  Key key = key_of(item.text);
  auto* owned = new ListItem(std::move(item));
  block.keys.insert(block.keys.begin() + at, key);
  block.items.insert(block.items.begin() + at, owned);
  ++size_;
  block.last = block.keys.back();
  if (block.items.size() <= kMaxBlock) {
    count_change(b, 1);
    return;
  }
  auto half = static_cast<std::ptrdiff_t>(kMaxBlock / 2);
  Block tail;
  tail.items.assign(block.items.begin() + half, block.items.end());
  tail.keys.assign(block.keys.begin() + half, block.keys.end());
  tail.last = tail.keys.back();
  block.items.resize(kMaxBlock / 2);
  block.keys.resize(kMaxBlock / 2);
  block.last = block.keys.back();
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(tail));
  // Block b (entry b + 1) shrank and everything after it moved up one.
  rebuild_counts(b + 1);
}

void ListItems::erase(size_t index) {
  if (index >= size_) return;
  auto [b, off] = locate(index);
  Block& block = blocks_[b];
  delete block.items[off];
  block.items.erase(block.items.begin() + static_cast<std::ptrdiff_t>(off));
  block.keys.erase(block.keys.begin() + static_cast<std::ptrdiff_t>(off));
  --size_;
  if (!block.items.empty()) {
    block.last = block.keys.back();
    count_change(b, -1);
    return;
  }
  blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
  rebuild_counts(b + 1);
}

void ListItems::clear() {
  for (Block& block : blocks_)
    for (ListItem* item : block.items) delete item;
  blocks_.clear();
  counts_.clear();
  size_ = 0;
}

// ---- Order and searches ----

size_t ListItems::sorted_position(std::string_view text) const {
  if (blocks_.empty()) return 0;
  Key k = key_of(text);
  // A new item goes before the first item it equals ignoring case, as the platform places it.
  auto goes_before = [&](const Block& block, size_t i) { return compare(k, text, block.keys[i], block.items[i]) <= 0; };
  auto goes_before_end = [&](const Block& block) { return compare(k, text, block.last, block.items.back()) <= 0; };
  // Items that come in order go to the end at once.
  if (!goes_before_end(blocks_.back())) return size_;
  // The first block whose last item sorts after the text holds the place.
  size_t lo = 0, hi = blocks_.size() - 1;
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (goes_before_end(blocks_[mid])) hi = mid;
    else lo = mid + 1;
  }
  const Block& block = blocks_[lo];
  size_t first = 0, last = block.items.size();
  while (first < last) {
    size_t mid = (first + last) / 2;
    if (goes_before(block, mid)) last = mid;
    else first = mid + 1;
  }
  return start_of(lo) + first;
}

std::optional<size_t> ListItems::find_prefix(size_t first, std::string_view prefix) const {
  // An item that starts with the prefix has a key that starts with the prefix's base letters:
  // the keys sort out the rest, and only those items are compared in full.
  std::string sort_key = ListSortKey(prefix);
  std::string_view base_letters(sort_key.data(), sort_key.find('\0'));
  size_t keyed = std::min(base_letters.size(), kKeyBytes);
  Key wanted = packed(base_letters);
  return visit_from(first, [&](size_t b, size_t off) {
    const Block& block = blocks_[b];
    if (!(masked(block.keys[off], keyed) == wanted)) return false;
    return StartsWithNoCase(block.items[off]->text, prefix);
  });
}

std::optional<size_t> ListItems::find_exact(size_t first, std::string_view text) const {
  std::string sort_key = ListSortKey(text);
  Key wanted = packed(sort_key);
  // A sort key shorter than the packed key is all in it, padding included.
  bool keyed_whole = sort_key.size() < kKeyBytes;
  return visit_from(first, [&](size_t b, size_t off) {
    const Block& block = blocks_[b];
    if (!(block.keys[off] == wanted)) return false;
    return keyed_whole || EqualsNoCase(block.items[off]->text, text);
  });
}

}  // namespace tvx
