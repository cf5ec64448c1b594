/*
 * Sets up a fake installation for each case, calls the exported function with a caller's buffer
 * and compares the name with the brand word followed by the stored title. The first test also asks
 * VisibleProgramName for the same string, so the two entry points must agree. Every settings
 * object has to be installed before the call, because the name is read from the installation in
 * force.
 */
#include "product/visible_program_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "product/installation.h"
#include "tvxdlg32.h"

namespace tvx {
namespace {

struct NameCase {
  const char* name;
  testing::Installation::Settings settings;
  std::string expected;
};

TEST(GetVisibleProgramName, BrandWordAndTheUsersTitle) {
  const std::string long_title(200, 't');
  const NameCase cases[] = {
      {"title of the product", {.product_name = "TVX", .title = "Estimator 12"}, "Zemral Estimator 12"},
      {"no title stored", {.product_name = "TVX"}, "Zemral "},
      {"title of another product", {.product_name = "TVR", .title = "x", .title_for = "TVX"}, "Zemral "},
      {"no product name and no title", {.product_name = std::nullopt}, "Zemral "},
      // The title is read into 128 bytes, and the name is cut to 127 characters.
      {"long title", {.product_name = "TVX", .title = long_title}, "Zemral " + long_title.substr(0, 120)},
  };
  for (const NameCase& c : cases) {
    testing::Installation install(c.settings);
    // The buffer is larger than the 128 bytes the export may use, and the '#' filling makes a
    // write into the last 72 bytes visible.
    char buffer[200];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(tvx_dlgs_GetVisibleProgramName(buffer), 1) << c.name;
    EXPECT_EQ(std::string(buffer), c.expected) << c.name;
    EXPECT_EQ(std::string(buffer + 128, 72), std::string(72, '#')) << c.name << ": wrote past 128 bytes";
    EXPECT_EQ(VisibleProgramName(), c.expected) << c.name;
  }
}

// The title is cut to its 128-byte buffer and the name to 127 bytes, each between characters.
TEST(GetVisibleProgramName, CutsKeepWholeUtf8Characters) {
  const std::string e_acute = "\xC3\xA9";
  struct Case {
    const char* name;
    std::string title;
    std::string expected;
  };
  std::string title_cut;  // 126 bytes of "é" and one "x": the 128-byte buffer holds 127 bytes
  for (int i = 0; i < 63; ++i) title_cut += e_acute;
  // "Zemral " takes 7 of the 127 bytes and leaves 120. In the first case x and 59 whole characters
  // make 119 bytes, and half a character would follow, so it is dropped. In the second 7 + 119 + 2
  // = 128 is one too many; in the third 7 + 118 + 2 = 127 just fits.
  const Case cases[] = {
      {"a long title of two-byte characters", "x" + title_cut + e_acute, "Zemral x" + title_cut.substr(0, 118)},
      {"the name's limit ends inside a character", std::string(119, 't') + e_acute, "Zemral " + std::string(119, 't')},
      {"a name that fits keeps its last character", std::string(118, 't') + e_acute,
       "Zemral " + std::string(118, 't') + e_acute},
  };
  for (const Case& c : cases) {
    testing::Installation install({.product_name = "TVX", .title = c.title});
    char buffer[200];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(tvx_dlgs_GetVisibleProgramName(buffer), 1) << c.name;
    EXPECT_EQ(std::string(buffer), c.expected) << c.name;
  }
}

TEST(GetVisibleProgramName, NullBufferGivesZero) {
  testing::Installation install({.title = "Estimator"});
  EXPECT_EQ(tvx_dlgs_GetVisibleProgramName(nullptr), 0);
}

}  // namespace
}  // namespace tvx
