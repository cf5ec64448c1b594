// Comparing names the way the installation's files and settings are matched: ASCII letters
// ignoring case, every other byte as it is (multibyte text compares byte for byte).
#pragma once
#include <algorithm>
#include <string_view>

namespace tvx {

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace tvx
