// How the controls read the arguments their messages carry.
#pragma once
#include <cstdint>
#include <string>

#include "platform/types.h"

namespace tvx::control_args {

// A text argument; a null pointer is the empty text.
inline const char* text(LPARAM lp) { return lp ? reinterpret_cast<const char*>(lp) : ""; }

// An index argument, where -1 has a meaning of its own.
inline int index(WPARAM wp) { return static_cast<int>(static_cast<std::intptr_t>(wp)); }

// A mouse message's client position (signed: a captured mouse may lie outside the window).
inline POINT point(LPARAM lp) {
  auto v = static_cast<std::uintptr_t>(lp);
  return POINT{static_cast<short>(LOWORD(v)), static_cast<short>(HIWORD(v))};
}

// The bytes a WM_CHAR carries, first byte lowest.
inline std::string typed_bytes(WPARAM ch) {
  std::string s;
  for (auto v = static_cast<std::uint32_t>(ch); v != 0; v >>= 8) s.push_back(static_cast<char>(v & 0xFF));
  return s;
}

}  // namespace tvx::control_args
