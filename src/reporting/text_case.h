// ASCII comparisons without regard to case, whatever the process's locale: bytes above 127 are
// compared as they are, so multibyte text is never folded (common/ascii_case.h), and prefixes.
#pragma once
#include <string_view>

#include "common/ascii_case.h"

namespace tvx {

inline bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace tvx
