/*
 * Evaluates the record sizes and offsets as C++ and requires them to equal the array that the C
 * unit fills from the same list.
 */
#include "tvxdlg32.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "frame/record_layout.h"

extern "C" const std::size_t tvx_test_c_layout[];
extern "C" const std::size_t tvx_test_c_layout_size;

namespace {

TEST(PublicHeader, CAndCppSeeTheSameRecords) {
  const std::vector<std::size_t> cpp = {TVX_RECORD_LAYOUT(TVX_LAYOUT_ITEM)};
  const std::vector<std::size_t> c(tvx_test_c_layout, tvx_test_c_layout + tvx_test_c_layout_size);
  EXPECT_EQ(c, cpp);
}

}  // namespace
