// Filling callers' C buffers: never more than the size given, terminator included.
#pragma once
#include <algorithm>
#include <cstring>
#include <string_view>

#include "common/code_page.h"

namespace tvx::buffers {

// Copies as many whole characters of the text as fit (never part of a UTF-8 character), then the
// terminator. Nothing for a null buffer or size <= 0.
inline void copy_cut(std::string_view text, char* buffer, long long size) {
  if (size > 0) chars::copy_to_buffer(text, buffer, static_cast<std::size_t>(size));
}

// Copies the whole text, or the empty string when it does not fit.
inline void copy_whole_or_empty(std::string_view text, char* buffer, long long size) {
  copy_cut(text.size() < static_cast<unsigned long long>(size > 0 ? size : 0) ? text : std::string_view(), buffer, size);
}

// Runs the filler; when it throws (memory exhausted), the buffer gets the empty string so that no
// exception crosses the C boundary.
template <typename F>
void guarded(char* buffer, long long size, F&& fill) noexcept {
  try {
    fill();
  } catch (...) {
    copy_cut({}, buffer, size);
  }
}

}  // namespace tvx::buffers
