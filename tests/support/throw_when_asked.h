// Runs an export under a script while whatever watches the trace fails with a class-library
// exception as soon as the dialog waits for the user's first action: the export's guard must turn
// it into its guard value.
#pragma once
#include <string_view>

#include "platform/afx/exception.h"
#include "tvx/automation.h"

namespace tvx::testing {

template <class Call>
auto CallThrowingWhenAsked(std::string_view script, Call&& call) {
  tvx_auto_set_trace_callback(
      [](const char* line, size_t length, void*) {
        if (std::string_view(line, length).find("\"event\":\"ask\"") != std::string_view::npos)
          throw new CInvalidArgException();
      },
      nullptr);
  tvx_auto_begin(script.data(), script.size());
  auto result = call();
  tvx_auto_set_trace_callback(nullptr, nullptr);
  tvx_auto_end();
  return result;
}

}  // namespace tvx::testing
