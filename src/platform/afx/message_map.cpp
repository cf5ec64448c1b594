/*
 * Copies each table's entries to the heap, since an initializer_list's storage doesn't outlast the
 * constructor call, and looks entries up along the chain of base tables.
 */
#include "platform/afx/message_map.h"

#include <algorithm>

namespace tvx {

MessageMap::MessageMap(const MessageMap* base, std::initializer_list<MessageMapEntry> entries)
    : base_(base), entries_(nullptr), count_(entries.size()) {
  auto* copy = new MessageMapEntry[entries.size() ? entries.size() : 1];
  std::copy(entries.begin(), entries.end(), copy);
  entries_ = copy;
}

const MessageMapEntry* MessageMap::find(UINT message, UINT id, UINT code) const {
  const bool by_control = message == WM_COMMAND || message == WM_NOTIFY;
  for (const MessageMap* map = this; map; map = map->base_) {
    for (std::size_t i = 0; i < map->count_; ++i) {
      const MessageMapEntry& e = map->entries_[i];
      if (e.message != message) continue;
      // Both ends of the id range count: 10 to 12 matches 10, 11 and 12.
      if (by_control && (e.code != code || id < e.first_id || id > e.last_id)) continue;
      return &e;
    }
  }
  return nullptr;
}

}  // namespace tvx
