// The choice between editing an existing additional-components file and creating a new one.
#include <gtest/gtest.h>

#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::RunScripted;
using testing::ScriptSession;
using testing::TestInstallation;

TEST(DevelopNewExist, AnEmptyCaptionBecomesDevelop) {
  TestInstallation inst;
  struct Case {
    const char* caption;
    const char* shown;
  };
  // Only an empty or null caption is replaced. A single space counts as a caption and is shown
  // unchanged.
  const Case cases[] = {{"", "Develop"}, {nullptr, "Develop"}, {"Additional Parts", "Additional Parts"}, {" ", " "}};
  for (const Case& c : cases) {
    const std::string script = std::string("dialog \"") + c.shown + "\"\nkey Esc\n";
    // Esc makes the result 0 in each row, so what tells the rows apart is the caption that the
    // dialog line has to match.
    EXPECT_EQ(RunScripted(script, [&] { return tvx_dlgs_develop_new_exist(nullptr, c.caption); }), 0) << c.shown;
  }
}

TEST(DevelopNewExist, StartsOnTheExistingFileAndAnswersWithTheOptionChecked) {
  TestInstallation inst;
  struct Case {
    const char* script;
    int16_t result;
  };
  // Option 1081 answers 1 and is checked at the start, and 1082 answers 2. The Cancel and Esc rows
  // check 1082 first, so a 0 shows that the checked option is dropped.
  const Case cases[] = {
      {"expect 1081 checked 1\nexpect 1082 checked 0\nexpect 1081 text \" Edit an existing file\"\n"
       "expect 1082 text \" Create a new file\"\nkey Enter\n", 1},
      {"click 1082\nkey Enter\n", 2},
      {"click 1082\nclick 1081\nclick 1044\n", 1},
      {"click 1082\nclick 1045\n", 0},
      {"click 1082\nkey Esc\n", 0},
      {"close\n", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RunScripted(c.script, [] { return tvx_dlgs_develop_new_exist(nullptr, "Develop"); }), c.result)
        << c.script;
}

TEST(DevelopNewExist, HelpOpensTheContentsAndLeavesTheDialogOpen) {
  TestInstallation inst;
  // The empty caption makes the dialog appear as "Develop". Option 1082 is clicked only after help
  // has opened, so the result 2 proves that the dialog was still taking input.
  ScriptSession s("click 1040\ndialog \"Develop\"\nclick 1082\nclick 1044\n");
  EXPECT_EQ(tvx_dlgs_develop_new_exist(nullptr, ""), 2);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  auto help = s.events("help");
  ASSERT_EQ(help.size(), 1u);
  EXPECT_NE(help[0].find("Tarvel_CSH.htm#0\""), std::string::npos) << help[0];
}

}  // namespace
}  // namespace tvx
