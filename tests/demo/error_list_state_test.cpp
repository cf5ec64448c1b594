// The demo host's calls of the error list's exports through the library it loads (headless):
// a second show_errors while one is open answers 0 and the demo says a list is open.
#include <gtest/gtest.h>

#include <cstring>

#include "error_list_state.h"
#include "host_library.h"
#include "sample_calls.h"
#include "support/scoped_env.h"

namespace demo {
namespace {

const SampleRow& Row(const char* name) {
  for (const SampleRow& r : SampleRows())
    if (!std::strcmp(r.name, name)) return r;
  ADD_FAILURE() << name << " is not a row of the demo";
  return SampleRows().front();
}

struct Step {
  const char* call;
  std::int64_t result;
  bool open_after;
  const char* says;  // a part of the line the demo shows, or "" for none
};

TEST(ErrorListState, ASecondListWhileOneIsOpenIsAnsweredZeroAndSaidSo) {
  tvx::testing::scoped_env library("TVX_LIBRARY", TVX_BINARY_DIR "/libtvxdlg32.so.1");
  tvx::testing::scoped_env presenter("TVX_PRESENTER", "headless");
  HostLibrary host;
  ASSERT_TRUE(host.loaded()) << host.error();
  const Step steps[] = {
      {"tvx_dlgs_close_errors", 0, false, "no error list was open"},
      {"tvx_dlgs_show_errors", 1, true, ""},
      {"tvx_dlgs_show_errors", 0, true, "an error list is already open"},
      {"tvx_dlgs_show_errors", 0, true, "tvx_dlgs_close_errors closes it"},
      {"tvx_dlgs_close_errors", 1, false, ""},
      {"tvx_dlgs_show_errors", 1, true, ""},
      {"tvx_dlgs_close_errors", 1, false, ""},
  };
  ErrorListState state;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.call);
    const SampleRow& row = Row(s.call);
    SampleCall call(host, row.name, nullptr);
    const std::optional<std::int64_t> result = row.run(call);
    host.pump_messages();
    EXPECT_EQ(result, s.result);
    const std::vector<std::string> lines = state.after(row.modeless, result);
    EXPECT_EQ(state.open(), s.open_after);
    if (*s.says) {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_NE(lines[0].find(s.says), std::string::npos) << lines[0];
    } else {
      EXPECT_TRUE(lines.empty()) << lines.front();
    }
  }
}

TEST(ErrorListState, AListThatCannotBeMadeIsNotTakenForAnOpenOne) {
  ErrorListState state;
  const std::vector<std::string> lines = state.after(Modeless::opens, 0);
  EXPECT_FALSE(state.open());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no error list could be made"), std::string::npos);
  EXPECT_TRUE(state.after(Modeless::none, 1).empty());
  EXPECT_FALSE(state.open());
}

}  // namespace
}  // namespace demo
