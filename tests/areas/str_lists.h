// CStrList values for the tests: built from texts and item values, read back as texts.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tvx/lists.h"

namespace tvx::testing {

// Builds CStrList values from plain texts, with or without item values, and reads them back as
// vectors, so tests can compare whole lists with ==. Order and duplicates are kept.
inline CStrList MakeStrList(const std::vector<std::pair<std::string, unsigned long long>>& items) {
  CStrList list;
  for (const auto& [text, value] : items) list.AddItem(text.c_str(), value);
  return list;
}

// Each item gets the same value, 0 unless the caller gives one.
inline CStrList MakeTextList(const std::vector<std::string>& texts, unsigned long long value = 0) {
  CStrList list;
  for (const std::string& t : texts) list.AddItem(t.c_str(), value);
  return list;
}

inline std::vector<std::string> TextsOf(const CStrList& list) {
  std::vector<std::string> out;
  for (unsigned i = 0; i < list.GetLength(); ++i) out.emplace_back(list.GetTextAt(static_cast<int>(i), nullptr));
  return out;
}

inline std::vector<unsigned long long> ValuesOf(const CStrList& list) {
  std::vector<unsigned long long> out;
  for (unsigned i = 0; i < list.GetLength(); ++i) {
    // Reset for each item, so a value left over from the previous one cannot be reported again.
    unsigned long long v = 0;
    list.GetTextAt(static_cast<int>(i), &v);
    out.push_back(v);
  }
  return out;
}

// "S1", "S2", ... "Sn".
inline std::vector<std::string> Numbered(const char* prefix, int n) {
  // Counts from 1, and an n of 0 or less gives an empty vector.
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back(prefix + std::to_string(i));
  return out;
}

}  // namespace tvx::testing
