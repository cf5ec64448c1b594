/*
 * Checks that the public header gives C and C++ the same record layouts, and that callers in both
 * languages can hand over their version record uncast. The C results arrive through three extern
 * "C" symbols, while the C++ side evaluates the same layout macro and calls the same helper here.
 */
#include "tvxdlg32.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "frame/record_layout.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"

// Declared without a bound, so sizeof cannot count the elements here; the length needs a symbol of
// its own.
extern "C" const std::size_t tvx_test_c_layout[];
extern "C" const std::size_t tvx_test_c_layout_size;
extern "C" int16_t tvx_test_c_get_version(VersionInfoRecord* record);

namespace {

TEST(PublicHeader, CAndCppSeeTheSameRecords) {
  const std::vector<std::size_t> cpp = {TVX_RECORD_LAYOUT(TVX_LAYOUT_ITEM)};
  const std::vector<std::size_t> c(tvx_test_c_layout, tvx_test_c_layout + tvx_test_c_layout_size);
  EXPECT_EQ(c, cpp);
}

// A host holding a VersionInfoRecord passes it to the header's helper as it is, from C and C++.
TEST(PublicHeader, TheVersionRecordIsPassedWithoutTheHostsCast) {
  tvx::testing::ScratchDir dir;
  dir.write("Version.txt", "Version=12.1\r\nBuild Number=0457\r\nUpdate Number=3\r\n");
  const std::string ini = "[product]\nname = TVX\n[install]\nSourceDir = " + dir.path() + "\n";
  tvx::testing::scoped_env settings("TVX_SETTINGS", dir.write("settings.ini", ini));
  struct Host {
    const char* language;
    int16_t (*get)(VersionInfoRecord*);
  };
  const Host hosts[] = {{"C", &tvx_test_c_get_version},
                        {"C++", [](VersionInfoRecord* r) { return tvx_dlgs_GetVersionInfoRecord(r); }}};
  for (const Host& host : hosts) {
    SCOPED_TRACE(host.language);
    VersionInfoRecord record;
    // The fill leaves no terminator, so the exact strings and the empty suite below must come from
    // the call.
    std::memset(&record, 'x', sizeof record);
    EXPECT_EQ(host.get(&record), 1);
    EXPECT_STREQ(record.version, "12.1");
    EXPECT_STREQ(record.buildNumber, "0457");
    EXPECT_STREQ(record.updateNumber, "3");
    EXPECT_STREQ(record.suite, "");
    EXPECT_EQ(host.get(nullptr), 0);  // as the export answers a null record
  }
}

}  // namespace
