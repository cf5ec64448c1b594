/*
 * Keeps text and value pairs in order, with the text copied into each item, so callers may free
 * theirs after the call.
 */
#include "services/item_list.h"

#include <algorithm>
#include <cstring>

namespace tvx::lists {

item_list::item item_list::make(std::string_view text, std::uint64_t value) {
  item it;
  it.text = std::make_unique_for_overwrite<char[]>(text.size() + 1);
  if (!text.empty()) std::memcpy(it.text.get(), text.data(), text.size());
  it.text[text.size()] = '\0';
  it.value = value;
  return it;
}

void item_list::append(std::string_view text, std::uint64_t value) { items_.push_back(make(text, value)); }

void item_list::insert(std::int64_t position, std::string_view text, std::uint64_t value) {
  const auto count = static_cast<std::int64_t>(items_.size());
  // In a list of 3, position -5 becomes 0 and 99 becomes 3, the end, where inserting still works.
  position = std::clamp<std::int64_t>(position, 0, count);
  items_.insert(items_.begin() + position, make(text, value));
}

bool item_list::erase(std::int64_t position) {
  // The -1 that find gives is refused here, so erasing a missing text changes nothing.
  if (!valid(position)) return false;
  items_.erase(items_.begin() + position);
  return true;
}

std::int64_t item_list::find(std::string_view text) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (text == items_[i].text.get()) return static_cast<std::int64_t>(i);
  return -1;
}

}  // namespace tvx::lists
