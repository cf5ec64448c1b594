// Help requests: where each one leads, and that the help-file path is the same afterwards.
#include <gtest/gtest.h>

#include "frame/context_help.h"
#include "frame/tracer_app.h"
#include "support/help_recorder.h"
#include "support/script_session.h"
#include "tvx/help.h"

namespace tvx {
namespace {

using testing::TestInstallation;

using testing::HelpRecorder;

TEST(InitTracerDll, SetsTheGeneralHelpPageAndReplacesItOnASecondCall) {
  TestInstallation first;
  EXPECT_EQ(TracerApp().HelpFilePath(), first.help_dir() + "/Tarvel_CSH.htm");
  TestInstallation second;
  EXPECT_EQ(TracerApp().HelpFilePath(), second.help_dir() + "/Tarvel_CSH.htm");
}

TEST(WinHelp, OpensTheAnchorOfTheContextOnTheGeneralPage) {
  TestInstallation inst;
  const std::string page = inst.help_dir() + "/Tarvel_CSH.htm";
  for (DWORD_PTR context : {0u, 11u, 17u, 29u, 34u, 50u}) {
    HelpRecorder help;
    TracerApp().WinHelp(context, HELP_CONTEXT);
    ASSERT_EQ(help.locations.size(), 1u);
    EXPECT_EQ(help.locations[0], "file://" + page + "#" + std::to_string(context));
  }
}

TEST(WinHelp, TheCommandDoesNotChangeTheLocation) {
  TestInstallation inst;
  HelpRecorder help;
  TracerApp().WinHelp(29, HELP_CONTEXT);
  TracerApp().WinHelp(29, HELP_FINDER);
  ASSERT_EQ(help.locations.size(), 2u);
  EXPECT_EQ(help.locations[0], help.locations[1]);
}

TEST(WinHelp, Context65OpensTheCostEstimatorPageAndRestoresThePath) {
  TestInstallation inst;
  const std::string before = TracerApp().HelpFilePath();
  HelpRecorder help;
  TracerApp().WinHelp(65, HELP_CONTEXT);
  ASSERT_EQ(help.locations.size(), 1u);
  EXPECT_EQ(help.locations[0], "file://" + inst.help_dir() + "/Subsystems/DWKB/DWKB_CSH.htm#65");
  EXPECT_EQ(TracerApp().HelpFilePath(), before);
}

TEST(WinHelp, ANegativeLookingContextIsPrintedAsASigned32BitNumber) {
  TestInstallation inst;
  HelpRecorder help;
  TracerApp().WinHelp(0xFFFFFFFFu, HELP_CONTEXT);
  ASSERT_EQ(help.locations.size(), 1u);
  EXPECT_EQ(help.locations[0].substr(help.locations[0].rfind('#')), "#-1");
}

TEST(WinHelp, AMissingHelpDirectoryStillFormsALocationAtTheRoot) {
  testing::ScratchDir dir;
  setenv("TVX_SETTINGS", dir.write("settings.ini", "[install]\n").c_str(), 1);
  InitTracerDLL(0);
  HelpRecorder help;
  TracerApp().WinHelp(29, HELP_CONTEXT);
  unsetenv("TVX_SETTINGS");
  ASSERT_EQ(help.locations.size(), 1u);
  EXPECT_EQ(help.locations[0], "file:///Tarvel_CSH.htm#29");
}

TEST(HelpExports, BothOpenAnchorZeroWhateverTheArgumentsAndReturnOne) {
  TestInstallation inst;
  HelpRecorder help;
  EXPECT_EQ(tvx_dlgs_help_context(7, 9), 1);
  EXPECT_EQ(tvx_dlgs_help_context_app("Any caption"), 1);
  EXPECT_EQ(tvx_dlgs_help_context_app(nullptr), 1);
  ASSERT_EQ(help.locations.size(), 3u);
  for (const auto& l : help.locations) EXPECT_EQ(l, "file://" + inst.help_dir() + "/Tarvel_CSH.htm#0");
}

TEST(HelpExports, GetDataSetsTheFinderCommandOnlyForContextZero) {
  struct Case {
    uintptr_t context;
    uint32_t command_before, command_after;
  };
  for (Case c : {Case{0, 1, HELP_FINDER}, Case{5, 1, 1}, Case{0, 77, HELP_FINDER}}) {
    uintptr_t context = c.context;
    uint32_t command = c.command_before;
    tvx_dlgs_help_context_get_data(&context, &command);
    EXPECT_EQ(command, c.command_after) << "context " << c.context;
    EXPECT_EQ(context, c.context);
  }
  uintptr_t zero = 0;
  uint32_t command = 3;
  tvx_dlgs_help_context_get_data(nullptr, &command);
  tvx_dlgs_help_context_get_data(&zero, nullptr);
  EXPECT_EQ(command, 3u);
}

TEST(HelpRequest, OnTheCostEstimatorPageRestoresTheGeneralPath) {
  TestInstallation inst;
  const std::string before = TracerApp().HelpFilePath();
  HelpRecorder help;
  EXPECT_EQ(AnswerHelpRequestOnCostEstimatorPage(102), TRUE);
  ASSERT_EQ(help.locations.size(), 1u);
  EXPECT_EQ(help.locations[0], "file://" + inst.help_dir() + "/Subsystems/DWKB/DWKB_CSH.htm#102");
  EXPECT_EQ(TracerApp().HelpFilePath(), before);
}

}  // namespace
}  // namespace tvx
