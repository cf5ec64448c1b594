// The scan and scaling message lists (modal), answered as a person would.
#include <gtest/gtest.h>

#include "message_list_harness.h"
#include "prompts/scripted_call.h"

namespace tvx::testing {
namespace {

// Runs the modal lists, whose calls return only once the list has been answered, so the script
// must be in place before the call. Tests that need just the result go through RunScripted; those
// that also look at beeps, help requests or messages to the host hold a ScriptSession and read its
// events after end(). Continue gives 1, every other way out tried here gives 0.
class MessageLists : public ::testing::Test {
 protected:
  // Must stay above file_, whose initializer writes through it: members are initialized in the
  // order they are declared.
  TestInstallation inst_;
  std::string file_ = inst_.dir().write("messages.txt", kMessageText);
};

TEST_F(MessageLists, ScanMessagesEndWithContinueOrStop) {
  struct Case {
    const char* script;
    int16_t result;
  };
  // Esc and the close box count as Stop, so leaving the list without a choice does not continue.
  const Case cases[] = {
      {"click 1002\n", 1},
      {"key Enter\n", 1},  // Continue is the default button
      {"click 1003\n", 0},
      {"key Esc\n", 0},
      {"close\n", 0},
  };
  for (const Case& c : cases) {
    const std::string script = std::string("dialog \"Scan Messages\"\n") + c.script;
    EXPECT_EQ(RunScripted(script, [&] { return tvx_dlgs_show_scan_errors(nullptr, file_.c_str(), 0); }), c.result)
        << c.script;
  }
}

TEST_F(MessageLists, TheScanListShowsItsHeadingAndButtons) {
  // The doubled backslashes reach the script as a written \r\n, which keeps the whole expected
  // text on a single script line.
  const char script[] =
      "dialog #135\n"
      "dialog \"Scan Messages\"\n"
      "expect 1103 text \"The following messages were reported during the scan :\"\n"
      "expect 1002 text \"Continue\"\n"
      "expect 1002 enabled 1\n"
      "expect 1003 text \"Stop\"\n"
      "expect 1003 visible 1\n"
      "expect 1004 visible 0\n"
      "expect 1109 visible 0\n"
      "expect 1091 text \"" "Component Item Description: Centrifugal pump\\r\\nUser Tag Number: P-101\\r\\n"
      "*Component Ref #: 42\\r\\n   Design flow rate is missing.\\r\\n   Driver power is below the shaft power.\\r\\n"
      "\\r\\nComponent Tag: E-204\\r\\n*Component Ref #: 70000\\r\\n"
      "   Heat transfer area exceeds the largest shell.\\r\\n\\r\\n\"\n"
      "click 1003\n";
  EXPECT_EQ(RunScripted(script, [&] { return tvx_dlgs_show_scan_errors(nullptr, file_.c_str(), 0); }), 0);
}

TEST_F(MessageLists, NoContinueDisablesContinue) {
  const char script[] = "dialog \"Scan Messages\"\nexpect 1002 enabled 0\nclick 1003\n";
  // The last argument disables Continue when it is 7 here or 1 in the next test, while 0 leaves it
  // enabled.
  EXPECT_EQ(RunScripted(script, [&] { return tvx_dlgs_show_scan_errors(nullptr, file_.c_str(), 7); }), 0);
}

// The disabled Continue cannot hold the keyboard: it starts on Stop, so Enter and Space stop.
TEST_F(MessageLists, WithoutContinueTheKeyboardStartsOnStop) {
  for (const char* key : {"Enter", "Space"}) {
    const std::string script =
        std::string("dialog \"Scan Messages\"\nexpect 1003 focused 1\nexpect 1002 focused 0\nkey ") + key + "\n";
    EXPECT_EQ(RunScripted(script, [&] { return tvx_dlgs_show_scan_errors(nullptr, file_.c_str(), 1); }), 0) << key;
  }
}

TEST_F(MessageLists, ScaleErrorsHaveTheirOwnCaptionAndHeading) {
  const char script[] =
      "dialog \"Scale Errors\"\n"
      "expect 1103 text \"The following messages were reported during the scaling :\"\n"
      "expect 1002 enabled 1\n"
      "click 1002\n";
  EXPECT_EQ(RunScripted(script, [&] { return tvx_dlgs_show_scale_errors(nullptr, file_.c_str()); }), 1);
}

TEST_F(MessageLists, ADoubleClickAsksTheHostToEditTheLinesComponent) {
  HostWindow host;
  const char script[] =
      "dialog \"Scale Errors\"\n"
      "dblclick 1091 line 2\n"  // the reference line
      "dblclick 1091 line 4\n"  // a message two lines below it
      "dblclick 1091 line 1\n"  // the user tag label above it
      "dblclick 1091 line 8\n"  // 70000 goes as its low 16 bits
      "dblclick 1091 line 5\n"  // the empty line: a beep, nothing sent
      "click 1003\n";
  // The session is held here, not wrapped in RunScripted, because its beep events are read after
  // the list has closed.
  ScriptSession s(script);
  EXPECT_EQ(tvx_dlgs_show_scale_errors(host.hwnd(), file_.c_str()), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(host.components(), (std::vector<intptr_t>{42, 42, 42, 4464}));
  EXPECT_EQ(host.wparams, (std::vector<uintptr_t>{1, 1, 1, 1}));
  EXPECT_EQ(s.events("beep").size(), 1u);
}

TEST_F(MessageLists, WithoutAHostWindowADoubleClickGoesNowhere) {
  const char script[] = "dialog \"Scan Messages\"\ndblclick 1091 line 3\nclick 1002\n";
  ScriptSession s(script);
  EXPECT_EQ(tvx_dlgs_show_scan_errors(nullptr, file_.c_str(), 0), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_TRUE(s.events("beep").empty());
}

TEST_F(MessageLists, F1AsksForHelpContext65) {
  // The list is named again after F1 because it must still be open and answerable once help was
  // requested.
  ScriptSession s("dialog \"Scan Messages\"\nkey F1\ndialog \"Scan Messages\"\nclick 1003\n");
  EXPECT_EQ(tvx_dlgs_show_scan_errors(nullptr, file_.c_str(), 0), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  auto help = s.events("help");
  // Fatal, since the next line reads the first element.
  ASSERT_EQ(help.size(), 1u);
  EXPECT_NE(help[0].find("#65"), std::string::npos) << help[0];
}

TEST_F(MessageLists, AScriptThatEndsWhileTheListWaitsGivesZero) {
  // The script finds the list but never answers it. The call must still come back, with the same 0
  // as Stop, and end() reports the failure with a value above 0 where a script played to its end
  // gives 0.
  ScriptSession s("dialog \"Scan Messages\"\n");
  EXPECT_EQ(tvx_dlgs_show_scan_errors(nullptr, file_.c_str(), 0), 0);
  EXPECT_GT(s.end(), 0);
}

}  // namespace
}  // namespace tvx::testing
