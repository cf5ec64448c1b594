// A host's password buffer for the tests: TVX_PASSWORD_SIZE bytes and some after them, holding a
// marker text until an export writes into it.
#pragma once
#include <cstring>
#include <string>

#include "tvxdlg32.h"

namespace tvx::testing {

inline constexpr char kUntouched[] = "untouched";

struct PasswordBuffer {
  PasswordBuffer() { std::memcpy(bytes, kUntouched, sizeof kUntouched); }
  char bytes[TVX_PASSWORD_SIZE + 64];
  std::string text() const { return bytes; }
};

}  // namespace tvx::testing
