// The choice among three options in the host's words.
#include <gtest/gtest.h>

#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::RunScripted;
using testing::ScriptSession;
using testing::TestInstallation;

int16_t choose(std::string_view script, int32_t initial = 1, const char* first = "Alpha", const char* second = "Beta",
               const char* third = "Gamma") {
  return RunScripted(script, [&] {
    return tvx_dlgs_choose_from_three(nullptr, "Pick a unit", first, second, third, initial);
  });
}

TEST(ChooseFromThree, TheInitialOptionDecidesWhichButtonStartsChecked) {
  TestInstallation inst;
  struct Case {
    int32_t initial;
    const char* checks;  // the three buttons' states
    int16_t result;      // OK at once
  };
  const Case cases[] = {
      {1, "expect 1083 checked 1\nexpect 1084 checked 0\nexpect 1085 checked 0\n", 1},
      {2, "expect 1083 checked 0\nexpect 1084 checked 1\nexpect 1085 checked 0\n", 2},
      {3, "expect 1083 checked 0\nexpect 1084 checked 0\nexpect 1085 checked 1\n", 3},
      {0, "expect 1083 checked 1\nexpect 1084 checked 0\nexpect 1085 checked 0\n", 1},
      {7, "expect 1083 checked 1\nexpect 1084 checked 0\nexpect 1085 checked 0\n", 1},
      {-2, "expect 1083 checked 1\nexpect 1084 checked 0\nexpect 1085 checked 0\n", 1},
  };
  for (const Case& c : cases) {
    const std::string script = std::string("dialog \"Pick a unit\"\n") + c.checks + "key Enter\n";
    EXPECT_EQ(choose(script, c.initial), c.result) << "initial " << c.initial;
  }
}

TEST(ChooseFromThree, EachWayOfAnsweringGivesItsResult) {
  TestInstallation inst;
  struct Case {
    const char* script;
    int16_t result;
  };
  const Case cases[] = {
      {"click 1085\nclick 1044\n", 3},
      {"click 1084\nkey Enter\n", 2},
      {"click 1085\nclick 1083\nkey Enter\n", 1},
      // Cancel, Esc and the close box give 0 whatever was checked.
      {"click 1085\nclick 1045\n", 0},
      {"click 1084\nkey Esc\n", 0},
      {"click 1085\nclose\n", 0},
      // Enter on the focused Cancel button presses Cancel.
      {"click 1085\nkey Tab\nkey Tab\nkey Enter\n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(choose(c.script), c.result) << c.script;
}

TEST(ChooseFromThree, ShowsTheCaptionAndTheTextsAsGiven) {
  TestInstallation inst;
  ScriptSession s(
      "dialog \"Pick a unit\"\nexpect 1083 text \"Alpha\"\nexpect 1084 text \"  Beta\"\nexpect 1085 text \"\"\n"
      "key Esc\n");
  EXPECT_EQ(tvx_dlgs_choose_from_three(nullptr, "Pick a unit", "Alpha", "  Beta", nullptr, 1), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
}

TEST(ChooseFromThree, HelpLeavesTheDialogOpen) {
  TestInstallation inst;
  struct Case {
    const char* script;
    int16_t result;
    std::string anchor;  // of the help location opened
  };
  const Case cases[] = {
      // The Help button opens the contents, context 0.
      {"click 1040\ndialog \"Pick a unit\"\nclick 1084\nclick 1044\n", 2, "#0"},
      // F1 is left to the class library: its help id for a dialog is 0x20000 plus the template.
      {"key F1\ndialog \"Pick a unit\"\nkey Esc\n", 0, "#" + std::to_string(0x20000 + 153)},
  };
  for (const Case& c : cases) {
    ScriptSession s(c.script);
    EXPECT_EQ(tvx_dlgs_choose_from_three(nullptr, "Pick a unit", "a", "b", "c", 1), c.result) << c.script;
    EXPECT_EQ(s.end(), 0) << c.script << ScriptSession::last_error();
    auto help = s.events("help");
    ASSERT_EQ(help.size(), 1u) << c.script;
    EXPECT_NE(help[0].find("\"location\":\"file://" + inst.help_dir() + "/Tarvel_CSH.htm" + c.anchor + "\""),
              std::string::npos)
        << help[0];
  }
}

}  // namespace
}  // namespace tvx
