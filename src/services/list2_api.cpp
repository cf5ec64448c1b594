// The C interface of the host list library. No C++ exception leaves these functions: a failed
// allocation makes the operation fail as it would on a null list.
#include <new>

#include "services/item_list.h"
#include "tvx/lists.h"

using tvx::lists::text_or_empty;

namespace {

template <typename F>
int guarded(F&& f) noexcept {
  try {
    return f();
  } catch (...) {
    return 0;
  }
}

}  // namespace

extern "C" {

tvx_list2_handle list2_create(void) { return new (std::nothrow) tvx_list2; }

void list2_delete(tvx_list2_handle list) { delete list; }

int32_t list2_length(tvx_list2_handle list) {
  if (!list) return 0;
  // The count is 32-bit for callers; a list never grows past what that can say.
  return static_cast<int32_t>(list->items.size());
}

const char* list2_get_item(tvx_list2_handle list, int32_t position, long long* value) {
  if (!list) return nullptr;
  const auto* it = list->items.at(position);
  if (!it) return nullptr;
  if (value) *value = static_cast<long long>(it->value);
  return it->text.get();
}

int list2_append_to_end(tvx_list2_handle list, const char* text, long long value) {
  if (!list || list->items.size() >= INT32_MAX) return 0;
  return guarded([&] {
    list->items.append(text_or_empty(text), static_cast<uint64_t>(value));
    return 1;
  });
}

int list2_add_item(tvx_list2_handle list, const char* text, int32_t position, long long value) {
  if (!list || list->items.size() >= INT32_MAX) return 0;
  return guarded([&] {
    list->items.insert(position, text_or_empty(text), static_cast<uint64_t>(value));
    return 1;
  });
}

int list2_delete_item_location(tvx_list2_handle list, int32_t position) {
  return list && list->items.erase(position) ? 1 : 0;
}

int list2_delete_item(tvx_list2_handle list, const char* text) {
  if (!list) return 0;
  return list->items.erase(list->items.find(text_or_empty(text))) ? 1 : 0;
}

int list2_member(tvx_list2_handle list, const char* text) {
  return list && list->items.find(text_or_empty(text)) >= 0 ? 1 : 0;
}

int list2_add_slot_value(tvx_list2_handle slot_list, tvx_list2_handle value_list, const char* slot_text,
                         const char* value_text, long long value) {
  if (!slot_list || !value_list || slot_list->items.size() >= INT32_MAX ||
      value_list->items.size() >= INT32_MAX)
    return 0;
  return guarded([&] {
    slot_list->items.insert(0, text_or_empty(slot_text), static_cast<uint64_t>(value));
    try {
      value_list->items.insert(0, text_or_empty(value_text), static_cast<uint64_t>(value));
    } catch (...) {
      slot_list->items.erase(0);  // keep the pair together: neither list changes
      throw;
    }
    return 1;
  });
}

}  // extern "C"
