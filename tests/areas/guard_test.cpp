// A class-library exception while an area or component dialog waits gives each export's guard
// value, and the caller's buffers and lists are left as they were.
#include <gtest/gtest.h>

#include <cstring>

#include "areas/str_lists.h"
#include "prompts/failing_watcher.h"
#include "support/script_session.h"

namespace tvx {
namespace {

using testing::MakeTextList;
using testing::RunWithFailingWatcher;
using testing::TestInstallation;
using testing::TextsOf;

TEST(AreaExportsGuard, AnExceptionGivesZeroAndLeavesTheBuffers) {
  TestInstallation inst;
  inst.dir().write("costcoa.dat", "COA  100 PUMPS\n");
  char name[26] = "N", type[26] = "UNIT", length[128] = "1", width[128] = "2", height[128] = "3";
  char description[26] = "D", tag[13] = "T", area[8] = "U";
  EXPECT_EQ(RunWithFailingWatcher("key Enter\n", [&] {
              return tvx_dlgs_area_info(nullptr, name, "UNIT", type, length, width, height, "m", 1);
            }),
            0);
  EXPECT_EQ(RunWithFailingWatcher("key Enter\n", [&] { return tvx_dlgs_areaname(nullptr, name); }), 0);
  EXPECT_EQ(RunWithFailingWatcher("key Enter\n",
                                  [&] { return tvx_dlgs_comp_name(nullptr, description, "", "", tag); }),
            0);
  CStrList areas = MakeTextList({"U"});
  EXPECT_EQ(RunWithFailingWatcher("key Enter\n",
                                  [&] { return tvx_dlgs_drop_comp(nullptr, "P", description, tag, &areas, area); }),
            0);
  CStrList items = MakeTextList({"A"}, 1), selected = MakeTextList({"before"});
  EXPECT_EQ(RunWithFailingWatcher("key Enter\n", [&] {
              return tvx_dlgs_show_list_merge(nullptr, CtvString("P"), CtvString("S"), &items, &selected, 37);
            }),
            0);
  // The category's guard value is 0 too, which is also the code of a category 000.
  EXPECT_EQ(RunWithFailingWatcher("key Enter\n", [] { return tvx_dlgs_select_coa(nullptr, "Pump"); }), 0);
  EXPECT_STREQ(name, "N");
  EXPECT_STREQ(length, "1");
  EXPECT_STREQ(description, "D");
  EXPECT_STREQ(area, "U");
  EXPECT_EQ(TextsOf(selected), std::vector<std::string>{"before"});
}

}  // namespace
}  // namespace tvx
