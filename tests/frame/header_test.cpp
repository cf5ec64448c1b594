#include "tvxdlg32.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "frame/record_layout.h"

extern "C" const std::size_t tvx_test_c_layout[];
extern "C" const std::size_t tvx_test_c_layout_size;
extern "C" int16_t tvx_test_c_version_info(VersionInfoRecord* record);

namespace {

TEST(PublicHeader, CAndCppSeeTheSameRecords) {
  const std::vector<std::size_t> cpp = {TVX_RECORD_LAYOUT(TVX_LAYOUT_ITEM)};
  const std::vector<std::size_t> c(tvx_test_c_layout, tvx_test_c_layout + tvx_test_c_layout_size);
  EXPECT_EQ(c, cpp);
}

// A C host passes its record through tvx/host.h's helper, and the export fills it.
TEST(PublicHeader, ACHostPassesTheVersionRecordWithoutACast) {
  VersionInfoRecord record;
  std::memset(&record, 'x', sizeof record);
  const int16_t result = tvx_test_c_version_info(&record);
  EXPECT_TRUE(result == 0 || result == 1);
  // Filled either way: every field ends within it (empty when no version file was read).
  EXPECT_NE(std::memchr(record.version, '\0', sizeof record.version), nullptr);
  EXPECT_NE(std::memchr(record.updateNumber, '\0', sizeof record.updateNumber), nullptr);
  if (result == 0) EXPECT_EQ(record.version[0], '\0');
}

}  // namespace
