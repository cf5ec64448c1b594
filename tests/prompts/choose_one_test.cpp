// The choice between two options in the host's words.
#include <gtest/gtest.h>

#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::RunScripted;
using testing::ScriptSession;
using testing::TestInstallation;

// Holds the caption and both option texts fixed and passes back the prompt's own result, so the
// tables below vary only the script and the initial value. By default the first option starts
// checked.
int16_t choose(std::string_view script, int32_t initial = 1) {
  return RunScripted(script, [&] { return tvx_dlgs_choose_one(nullptr, "Units", "Metric", "Imperial", initial); });
}

TEST(ChooseOne, AnyNonzeroInitialOptionChecksTheFirstAndZeroTheSecond) {
  TestInstallation inst;
  struct Case {
    int32_t initial;
    int16_t checked;  // the option checked at the start, which OK at once returns
  };
  // The value works as a flag, not as an option number: 2 still checks the first option, while 0
  // checks the second and comes back from OK as 2.
  const Case cases[] = {{1, 1}, {2, 1}, {5, 1}, {-1, 1}, {0, 2}};
  for (const Case& c : cases) {
    const bool first = c.checked == 1;
    const std::string script = std::string("dialog \"Units\"\nexpect 1083 checked ") + (first ? "1" : "0") +
                               "\nexpect 1084 checked " + (first ? "0" : "1") + "\nkey Enter\n";
    EXPECT_EQ(choose(script, c.initial), c.checked) << "initial " << c.initial;
  }
}

TEST(ChooseOne, EachWayOfAnsweringGivesItsResult) {
  TestInstallation inst;
  struct Case {
    const char* script;
    int16_t result;
  };
  // The Cancel and Esc rows check 1084 first, so an answer that leaked the checked option would
  // show as 2 instead of 0.
  const Case cases[] = {
      {"click 1084\nclick 1044\n", 2},
      {"click 1084\nclick 1083\nkey Enter\n", 1},
      {"click 1084\nclick 1045\n", 0},
      {"click 1084\nkey Esc\n", 0},
      {"close\n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(choose(c.script), c.result) << c.script;
}

TEST(ChooseOne, EachTextStandsOneSpaceOffItsButton) {
  TestInstallation inst;
  struct Case {
    const char* first;
    const char* second;
    const char* script;
  };
  // The space is added whatever the text already holds: " Spaced" shows with two, and an empty or
  // null text as one space alone.
  const Case cases[] = {
      {"Metric", "Imperial", "expect 1083 text \" Metric\"\nexpect 1084 text \" Imperial\"\n"},
      {" Spaced", "", "expect 1083 text \"  Spaced\"\nexpect 1084 text \" \"\n"},
      {nullptr, nullptr, "expect 1083 text \" \"\nexpect 1084 text \" \"\n"},
  };
  for (const Case& c : cases) {
    ScriptSession s(std::string("dialog \"Pick\"\n") + c.script + "key Esc\n");
    EXPECT_EQ(tvx_dlgs_choose_one(nullptr, "Pick", c.first, c.second, 1), 0);
    EXPECT_EQ(s.end(), 0) << c.script << ScriptSession::last_error();
  }
}

TEST(ChooseOne, HelpButtonAndF1BothOpenContextZero) {
  TestInstallation inst;
  const std::string location = "\"location\":\"file://" + inst.help_dir() + "/Tarvel_CSH.htm#0\"";
  // A click leaves the focus on Help, where Enter would press it again, so that script clicks OK.
  // F1 presses no button, and Enter can answer.
  for (const char* script : {"click 1040\ndialog \"Units\"\nclick 1044\n", "key F1\ndialog \"Units\"\nkey Enter\n"}) {
    ScriptSession s(script);
    EXPECT_EQ(tvx_dlgs_choose_one(nullptr, "Units", "Metric", "Imperial", 1), 1) << script;
    EXPECT_EQ(s.end(), 0) << script << ScriptSession::last_error();
    auto help = s.events("help");
    ASSERT_EQ(help.size(), 1u) << script;
    EXPECT_NE(help[0].find(location), std::string::npos) << help[0];
  }
}

}  // namespace
}  // namespace tvx
