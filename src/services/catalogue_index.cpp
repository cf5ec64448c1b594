/*
 * Parses a catalogue once into nested maps keyed by folded text, so storing and looking up must
 * fold alike.
 */
#include "services/catalogue_index.h"

#include "services/catalogue_text.h"
#include "services/ini_text.h"

namespace tvx::catalogue {

index::index(std::string_view text) {
  for (auto& e : parse(text).entries)
    kinds_[ini::fold(e.kind)].try_emplace(ini::fold(e.name), std::move(e.description));  // the first one stays
}

// The pointer leads into the index's own map and ends with it.
const std::string* index::find(std::string_view kind, std::string_view name) const {
  const auto k = kinds_.find(ini::fold(kind));
  if (k == kinds_.end()) return nullptr;
  const auto n = k->second.find(ini::fold(name));
  return n == k->second.end() ? nullptr : &n->second;
}

}  // namespace tvx::catalogue
