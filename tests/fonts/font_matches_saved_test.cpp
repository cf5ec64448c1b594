// fontconfig's answers reach the cache kept between runs once the dialog that needed them has
// ended, never on its way to the first frame: a run with a cold cache must not wait for a file
// to be written and synced before it shows anything. Its own test program, so that no earlier
// test has realized a font in the process.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/user/dialog_manager.h"
#include "support/script_session.h"

namespace tvx {
namespace {

TEST(FontMatches, AreWrittenWhenTheDialogEndsNotBeforeIt) {
  testing::TestInstallation inst;
  const std::string cache = inst.dir().file("font-matches");
  setenv("TVX_FONT_CACHE", cache.c_str(), 1);
  testing::ScriptSession s("");
  DialogTemplate t;
  t.caption = "Fonts";
  t.cx = 120, t.cy = 40;
  t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE;
  t.items = {DialogItemTemplate{10, "Static", "Delete the unit?", 4, 4, 100, 10}};
  HWND dialog = CreateDialogIndirectParam(t, nullptr, nullptr, 0);
  ASSERT_NE(dialog, nullptr);
  bool idled = false, written_while_shown = true;
  ModalLoopHooks hooks;
  hooks.on_idle = [&](long) {
    if (!idled) {
      idled = true;
      written_while_shown = std::filesystem::exists(cache);
      EndDialog(dialog, 1);
    }
    return false;
  };
  EXPECT_EQ(RunModalLoop(dialog, hooks), 1);
  s.end();
  unsetenv("TVX_FONT_CACHE");
  EXPECT_TRUE(idled);
  EXPECT_FALSE(written_while_shown);
  EXPECT_EQ(testing::ScratchDir::read(cache).rfind("tvxdlg32 font matches 1\t", 0), 0u) << cache;
}

}  // namespace
}  // namespace tvx
