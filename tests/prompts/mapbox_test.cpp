// The box of mapping commands.
#include <gtest/gtest.h>

#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::RunScripted;
using testing::ScriptSession;
using testing::TestInstallation;

TEST(Mapbox, EachButtonEndsTheBoxWithItsCode) {
  TestInstallation inst;
  struct Case {
    const char* script;
    int16_t result;
  };
  const Case cases[] = {
      {"dialog #111\nexpect 1005 text \"Map and Size All Items\"\nclick 1005\n", 4},
      {"expect 1006 text \"Map and Size One Item\"\nclick 1006\n", 3},
      {"expect 1002 text \"Map All Items\"\nclick 1002\n", 2},
      {"expect 1003 text \"Map One Item\"\nclick 1003\n", 1},
      {"expect 1004 text \"Cancel\"\nclick 1004\n", 0},
      // Esc is the Cancel command, IDCANCEL, which is the code of "Map All Items".
      {"key Esc\n", 2},
      {"click 1003\n", 1},
      // The focus starts on the first button, so Enter presses it; Tab moves on to the next.
      {"key Enter\n", 4},
      {"key Tab\nkey Tab\nkey Space\n", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(RunScripted(c.script, [] { return tvx_dlgs_mapbox(nullptr); }), c.result) << c.script;
}

TEST(Mapbox, HasNoCaptionAndNoCloseBox) {
  TestInstallation inst;
  ScriptSession s("dialog \"\"\nclose\n");
  tvx_dlgs_mapbox(nullptr);
  EXPECT_GT(s.end(), 0);
  EXPECT_NE(ScriptSession::last_error().find("close box"), std::string::npos) << ScriptSession::last_error();
}

}  // namespace
}  // namespace tvx
