// Runs one export against a script that must run to its end without an error.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/script_session.h"

namespace tvx::testing {

// The export's result; a script error fails the test with the script and the error.
template <class Call>
auto RunScripted(std::string_view script, Call&& call) {
  ScriptSession s(script);
  auto result = call();
  EXPECT_EQ(s.end(), 0) << script << "\n" << ScriptSession::last_error();
  return result;
}

// The first trace line of a kind that holds the fragment, or "" when none does.
inline std::string FindEvent(const ScriptSession& s, std::string_view kind, std::string_view fragment) {
  for (const std::string& line : s.events(kind))
    if (line.find(fragment) != std::string::npos) return line;
  return {};
}

}  // namespace tvx::testing
