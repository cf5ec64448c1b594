// The choice of the standard-basis table to develop.
#include <gtest/gtest.h>

#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::RunScripted;
using testing::ScriptSession;
using testing::TestInstallation;

int16_t develop(std::string_view script) { return RunScripted(script, [] { return tvx_dlgs_develop_std_basis(); }); }

TEST(DevelopStdBasis, OkAnswersWithTheNumberOfTheOptionChecked) {
  TestInstallation inst;
  struct Case {
    const char* script;
    int16_t result;
  };
  const Case cases[] = {
      {"dialog \"Develop Standard Basis\"\nexpect 1146 checked 1\nexpect 1150 checked 0\nkey Enter\n", 1},
      {"click 1147\nclick 1\n", 2},
      {"click 1148\nclick 1\n", 3},  // "Craft Wage Rate"
      {"click 1149\nkey Enter\n", 4},
      {"click 1150\nkey Enter\n", 5},
      {"click 1150\nclick 1146\nclick 1\n", 1},
      // The options are one group: the arrow keys move through it, checking as they go.
      {"click 1147\nkey Down\nkey Down\nkey Enter\n", 4},
  };
  for (const Case& c : cases) EXPECT_EQ(develop(c.script), c.result) << c.script;
}

TEST(DevelopStdBasis, CancelGivesZeroWhateverWasChecked) {
  TestInstallation inst;
  for (const char* script : {"click 1148\nclick 2\n", "click 1150\nkey Esc\n", "click 1149\nclose\n"})
    EXPECT_EQ(develop(script), 0) << script;
}

TEST(DevelopStdBasis, HelpOpensTheContentsAndLeavesTheDialogOpen) {
  TestInstallation inst;
  ScriptSession s("click 1151\ndialog \"Develop Standard Basis\"\nclick 1148\nclick 1\n");
  EXPECT_EQ(tvx_dlgs_develop_std_basis(), 3);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  auto help = s.events("help");
  ASSERT_EQ(help.size(), 1u);
  EXPECT_NE(help[0].find("Tarvel_CSH.htm#0\""), std::string::npos) << help[0];
}

TEST(DevelopStdBasis, TheCaptionHelpButtonOpensNoHelpAndChangesNothing) {
  TestInstallation inst;
  // In help mode the click asks for help about the button instead of pressing it.
  ScriptSession s("help\nclick 1149\ndialog \"Develop Standard Basis\"\nexpect 1149 checked 0\nclick 1\n");
  EXPECT_EQ(tvx_dlgs_develop_std_basis(), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_TRUE(s.events("help").empty()) << s.events("help")[0];
}

}  // namespace
}  // namespace tvx
