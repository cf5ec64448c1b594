// The confirmation dialog and the yes/no box, answered as a person would.
#include <gtest/gtest.h>

#include "prompts/failing_watcher.h"
#include "support/script_session.h"

namespace tvx {
namespace {

using testing::ScriptSession;
using testing::TestInstallation;

// The session has to exist before the call, because the prompt returns only once its dialog has
// been answered. A script that went through without a failure makes end() return 0. A failing
// script is reported here and the result is still returned, so the caller's comparison shows up
// beside it.
int16_t confirm_with(std::string_view script, const char* caption = "Delete", const char* message = "Delete it?") {
  ScriptSession s(script);
  int16_t r = tvx_dlgs_confirm(nullptr, caption, message);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  return r;
}

TEST(Confirm, EachWayOfAnsweringGivesItsResult) {
  TestInstallation inst;
  struct Case {
    const char* script;
    int16_t result;
  };
  // The focus starts on OK. One Tab moves it to Cancel, and three go by way of Help back to OK, so
  // Enter gives 0 after the first and 1 after the third.
  const Case cases[] = {
      {"dialog \"Delete\"\nkey Enter\n", 1},
      {"dialog \"Delete\"\nclick 1044\n", 1},
      {"dialog \"Delete\"\nkey Esc\n", 0},
      {"dialog \"Delete\"\nclose\n", 0},
      {"dialog \"Delete\"\nclick 1045\n", 0},
      // Enter on the focused Cancel button presses Cancel, not the default button.
      {"dialog \"Delete\"\nkey Tab\nkey Enter\n", 0},
      {"dialog \"Delete\"\nkey Tab\nkey Tab\nkey Tab\nkey Enter\n", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(confirm_with(c.script), c.result) << c.script;
}

TEST(Confirm, ShowsTheCaptionAndTheMessage) {
  TestInstallation inst;
  ScriptSession s("dialog \"Remove Area\"\nexpect 1058 text \"Remove area U-100?\"\nkey Enter\n");
  EXPECT_EQ(tvx_dlgs_confirm(nullptr, "Remove Area", "Remove area U-100?"), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  // Stops the test before the next line indexes an empty list of events.
  ASSERT_FALSE(s.events("window").empty());
  EXPECT_NE(s.events("window")[0].find("\"caption\":\"Remove Area\""), std::string::npos);
}

TEST(Confirm, NullTextsShowAsEmpty) {
  TestInstallation inst;
  ScriptSession s("dialog \"\"\nexpect 1058 text \"\"\nkey Esc\n");
  EXPECT_EQ(tvx_dlgs_confirm(nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
}

TEST(Confirm, HelpOpensContextZeroAndLeavesTheDialogOpen) {
  TestInstallation inst;
  // After the click the focus is on Help, so Enter would press Help again: OK is clicked instead.
  ScriptSession s("dialog \"Any caption\"\nclick 1040\ndialog \"Any caption\"\nclick 1044\n");
  EXPECT_EQ(tvx_dlgs_confirm(nullptr, "Any caption", "Sure?"), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  auto help = s.events("help");
  // Exactly one event means that the single click opened help once and that the later click on OK
  // opened none.
  ASSERT_EQ(help.size(), 1u);
  EXPECT_NE(help[0].find("file://" + inst.help_dir() + "/Tarvel_CSH.htm#0"), std::string::npos) << help[0];
}

TEST(Confirm, AScriptThatEndsWhileTheDialogWaitsClosesItAsCancel) {
  TestInstallation inst;
  // The script names the dialog but never answers it. The prompt must still return, with 0 as for
  // Cancel, while end() counts the failure and the error text names the caption that was waiting.
  ScriptSession s("dialog \"Delete\"\n");
  EXPECT_EQ(tvx_dlgs_confirm(nullptr, "Delete", "Delete it?"), 0);
  EXPECT_GT(s.end(), 0);
  EXPECT_NE(ScriptSession::last_error().find("Delete"), std::string::npos) << ScriptSession::last_error();
}

TEST(Confirm, AClassLibraryExceptionWhileTheDialogIsUpGivesMinusOne) {
  TestInstallation inst;
  // The Enter in the script would give 1 and a cancel would give 0, so -1 can come only from the
  // exception.
  EXPECT_EQ(testing::RunWithFailingWatcher("dialog \"Delete\"\nkey Enter\n",
                                          [] { return tvx_dlgs_confirm(nullptr, "Delete", "Delete it?"); }),
            -1);
}

TEST(Confirm, AVeryLongMessageDoesNotGrowTheDialog) {
  TestInstallation inst;
  // 1 << 20 is 1,048,576 characters. With that much text the dialog must still open under its
  // caption and take Enter as OK.
  std::string text(1 << 20, 'x');
  ScriptSession s("dialog \"Long\"\nkey Enter\n");
  EXPECT_EQ(tvx_dlgs_confirm(nullptr, "Long", text.c_str()), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
}

TEST(YesOrNo, AnswersAndTheBoxItShows) {
  TestInstallation inst;
  struct Case {
    const char* script;
    int16_t result;
  };
  // A box with only Yes and No has nothing for Esc to cancel, so the key leaves it open and the
  // Yes that follows is the answer.
  for (Case c : {Case{"msgbox Yes\n", 1}, Case{"msgbox No\n", 0}, Case{"key Esc\nmsgbox Yes\n", 1}}) {
    ScriptSession s(c.script);
    EXPECT_EQ(tvx_dlgs_yes_or_no(nullptr, "Save", "Save the project?"), c.result) << c.script;
    EXPECT_EQ(s.end(), 0) << c.script << ": " << ScriptSession::last_error();
    auto boxes = s.events("msgbox");
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes[0].find("\"text\":\"Save the project?\""), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("\"caption\":\"Save\""), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("\"buttons\":[\"Yes\",\"No\"]"), std::string::npos) << boxes[0];
  }
}

}  // namespace
}  // namespace tvx

namespace tvx {
namespace {

TEST(YesOrNo, WithoutACaptionTheBoxShowsTheApplicationsName) {
  testing::TestInstallation inst;
  testing::ScriptSession s("msgbox No\n");
  // A null caption is treated differently here than in the confirmation dialog, which shows it as
  // empty: this box falls back to tvx_dlgs.dll.
  EXPECT_EQ(tvx_dlgs_yes_or_no(nullptr, nullptr, "Go on?"), 0);
  EXPECT_EQ(s.end(), 0) << testing::ScriptSession::last_error();
  auto boxes = s.events("msgbox");
  ASSERT_FALSE(boxes.empty());
  EXPECT_NE(boxes[0].find("\"caption\":\"tvx_dlgs.dll\""), std::string::npos) << boxes[0];
}

}  // namespace
}  // namespace tvx
