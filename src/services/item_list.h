// The storage behind list handles and CDLList/CStrList: items in a vector, so that reading by
// position is O(1); inserting or removing in the middle moves the items behind it.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tvx::lists {

class item_list {
 public:
  // Item values are kept as their 64-bit pattern; list handles read them signed, CStrList unsigned.
  struct item {
    std::unique_ptr<char[]> text;  // own heap block, so its address survives growth of the vector
    std::uint64_t value = 0;
  };

  std::size_t size() const { return items_.size(); }
  bool valid(std::int64_t position) const {
    return position >= 0 && static_cast<std::uint64_t>(position) < items_.size();
  }

  // Null when the position is outside the list.
  const item* at(std::int64_t position) const { return valid(position) ? &items_[position] : nullptr; }

  void append(std::string_view text, std::uint64_t value);
  // Positions outside [0, size] are clamped to it.
  void insert(std::int64_t position, std::string_view text, std::uint64_t value);
  bool erase(std::int64_t position);
  // Position of the first item with exactly this text, or -1.
  std::int64_t find(std::string_view text) const;
  void clear() { items_.clear(); }
  void truncate(std::size_t n) {
    if (n < items_.size()) items_.resize(n);
  }
  void reserve(std::size_t n) { items_.reserve(n); }

 private:
  static item make(std::string_view text, std::uint64_t value);
  std::vector<item> items_;
};

// A null C text is the empty text.
inline std::string_view text_or_empty(const char* text) { return text ? std::string_view(text) : std::string_view(); }

}  // namespace tvx::lists

// The opaque list of the C interface.
struct tvx_list2 {
  tvx::lists::item_list items;
};
