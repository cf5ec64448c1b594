// Help requests: where each one leads, and that the help-file path is the same afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/context_help.h"
#include "frame/tracer_app.h"
#include "support/help_recorder.h"
#include "support/scoped_env.h"
#include "support/script_session.h"
#include "tvx/help.h"

namespace tvx {
namespace {

using testing::ScriptSession;
using testing::TestInstallation;

using testing::HelpRecorder;

// The second installation is set up while the first still exists, and the path must then name the
// second's folder, with nothing kept of the earlier one.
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

// Context 65 leads to a page of its own in a subfolder, not to an anchor on the general page. The
// help-file path is compared with its value before the call, since later contexts would open on
// the wrong page if it stayed switched.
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
  // As an unsigned DWORD_PTR this is 4294967295 on a 64-bit build; its low 32 bits read as signed
  // give -1. The search for the last '#' cuts out the anchor alone.
  TracerApp().WinHelp(0xFFFFFFFFu, HELP_CONTEXT);
  ASSERT_EQ(help.locations.size(), 1u);
  EXPECT_EQ(help.locations[0].substr(help.locations[0].rfind('#')), "#-1");
}

TEST(WinHelp, AMissingHelpDirectoryOpensNoPageAtTheRoot) {
  testing::ScratchDir dir;
  // The settings have an [install] section but no HelpDir. Joining a page name to a missing folder
  // would give /Tarvel_CSH.htm at the file system's root, so both contexts must record nothing.
  setenv("TVX_SETTINGS", dir.write("settings.ini", "[install]\n").c_str(), 1);
  // Has to follow setenv: the help-file path is worked out from the settings during this call.
  InitTracerDLL(0);
  HelpRecorder help;
  TracerApp().WinHelp(29, HELP_CONTEXT);
  TracerApp().WinHelp(65, HELP_CONTEXT);
  unsetenv("TVX_SETTINGS");
  EXPECT_EQ(help.locations, std::vector<std::string>());
}

// The help directory as the settings give it, for the scope (the help-file path follows it).
class HelpDirectory {
 public:
  // scratch_ is built before this body runs, so the settings file can be written here. The
  // variable is set before InitTracerDLL, which takes the help-file path from the settings it
  // names.
  explicit HelpDirectory(const std::string& dir) {
    setenv("TVX_SETTINGS", scratch_.write("settings.ini", "[install]\nHelpDir = " + dir + "\n").c_str(), 1);
    InitTracerDLL(0);
  }
  // Runs before scratch_ is destroyed, so the variable stops naming the settings file while its
  // folder object still exists.
  ~HelpDirectory() { unsetenv("TVX_SETTINGS"); }
  const testing::ScratchDir& scratch() const { return scratch_; }

 private:
  testing::ScratchDir scratch_;
};

TEST(WinHelp, TheLocationIsAFileUrlWhateverTheHelpDirectoryHolds) {
  struct Case {
    const char* name;
    std::string dir;
    std::string url_path;  // of the directory
  };
  // Bytes outside the plain set are written as %XX, one at a time: the two UTF-8 bytes C3 9C
  // become %C3%9C, and the percent sign itself becomes %25. Left raw, the '#' in /opt/help#2 would
  // begin the fragment there and cut the page name off the path.
  const Case cases[] = {
      {"a number sign", "/opt/help#2", "/opt/help%232"},
      {"a question mark", "/opt/help?x=1", "/opt/help%3Fx%3D1"},
      {"a percent sign", "/opt/100%help", "/opt/100%25help"},
      {"blanks", "/opt/Tarvel Help", "/opt/Tarvel%20Help"},
      {"UTF-8 letters", "/opt/Hilfe-\xC3\x9C", "/opt/Hilfe-%C3%9C"},
      {"plain characters stay", "/opt/help_1.2-x~", "/opt/help_1.2-x~"},
  };
  for (const Case& c : cases) {
    HelpDirectory dir(c.dir);
    HelpRecorder help;
    TracerApp().WinHelp(29, HELP_CONTEXT);
    TracerApp().WinHelp(65, HELP_CONTEXT);
    EXPECT_EQ(help.locations, (std::vector<std::string>{"file://" + c.url_path + "/Tarvel_CSH.htm#29",
                                                        "file://" + c.url_path + "/Subsystems/DWKB/DWKB_CSH.htm#65"}))
        << c.name;
    EXPECT_EQ(TracerApp().HelpFilePath(), c.dir + "/Tarvel_CSH.htm") << c.name << ": the path itself is not encoded";
  }
}

TEST(WinHelp, HelpPathsAreNeverCut) {
  // 240 bytes of directory: the cost-estimator page passes 259 bytes, the general page does not.
  const std::string dir = "/" + std::string(239, 'd');
  // The general page has 240 + 15 = 255 bytes, the cost-estimator page 240 + 29 = 269. No such
  // folder has to exist: both paths are then expected in their standard spelling.
  HelpDirectory help_dir(dir);
  EXPECT_EQ(TracerApp().HelpFilePath(), dir + "/Tarvel_CSH.htm");
  EXPECT_EQ(CostEstimatorHelpPagePath(), dir + "/Subsystems/DWKB/DWKB_CSH.htm");
  HelpRecorder help;
  TracerApp().WinHelp(65, HELP_CONTEXT);
  EXPECT_EQ(help.locations, std::vector<std::string>{"file://" + dir + "/Subsystems/DWKB/DWKB_CSH.htm#65"});
  // A help request on the cost-estimator page restores a long help-file path in full as well.
  const std::string long_page = dir + "/" + std::string(100, 'p') + ".htm";
  TracerApp().SetHelpFilePath(long_page);
  AnswerHelpRequestOnCostEstimatorPage(10);
  EXPECT_EQ(TracerApp().HelpFilePath(), long_page);
}

// The files on disk differ in case from the names used elsewhere, and the returned paths must
// carry the spelling on disk, since a case-sensitive file system would not open the other.
TEST(WinHelp, PagesSpelledInAnotherCaseAreFound) {
  testing::ScratchDir install;
  const std::string dir = install.path() + "/Help";
  std::filesystem::create_directories(dir + "/SUBSYSTEMS/dwkb");
  install.write("Help/TARVEL_CSH.HTM", "general");
  install.write("Help/SUBSYSTEMS/dwkb/dwkb_csh.htm", "cost estimator");
  HelpDirectory help_dir(dir);
  EXPECT_EQ(TracerApp().HelpFilePath(), dir + "/TARVEL_CSH.HTM");
  EXPECT_EQ(CostEstimatorHelpPagePath(), dir + "/SUBSYSTEMS/dwkb/dwkb_csh.htm");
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
  // The context alone decides: with 0 the command becomes HELP_FINDER whatever it held (1 or 77),
  // with 5 it stays 1. The context itself comes back unchanged.
  for (Case c : {Case{0, 1, HELP_FINDER}, Case{5, 1, 1}, Case{0, 77, HELP_FINDER}}) {
    uintptr_t context = c.context;
    uint32_t command = c.command_before;
    tvx_dlgs_help_context_get_data(&context, &command);
    EXPECT_EQ(command, c.command_after) << "context " << c.context;
    EXPECT_EQ(context, c.context);
  }
  uintptr_t zero = 0;
  uint32_t command = 3;
  // A null in either place makes the call do nothing: without a context the command keeps its 3,
  // and without a command there is nothing to write.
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

// Help that cannot be shown is told in a message box over the dialog that asked, once per
// dialog: its Help button and F1 again say nothing more, and the next dialog is told afresh.
TEST(HelpUnavailable, EachDialogIsToldOnceWhyHelpCannotBeShown) {
  struct Case {
    const char* name;
    bool help_dir;       // the settings name a help folder
    const char* viewer;  // the viewer started as under a display; null: recorded (headless)
    const char* told;    // the start of the message, or null when help is shown
  };
  const Case cases[] = {
      {"no HelpDir", false, nullptr,
       "Help is not installed: the installation's settings name no help folder (HelpDir in [install])."},
      {"no viewer", true, "/nonexistent/viewer",
       "Help cannot be shown: the help viewer \\\"/nonexistent/viewer\\\" could not be started or could not show the page."},
      // As xdg-open ends when no browser can show the page.
      {"a viewer that fails at once", true, "/bin/false",
       "Help cannot be shown: the help viewer \\\"/bin/false\\\" could not be started or could not show the page."},
      {"shown", true, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScratchDir dir;
    testing::scoped_env settings(
        "TVX_SETTINGS", dir.write("settings.ini", c.help_dir ? "[install]\nHelpDir = " + dir.path() + "\n" : "[install]\n"));
    // Set in the recorded cases too, to a program that does not exist, so a page counted there
    // cannot have come from a started viewer.
    testing::scoped_env viewer("TVX_HELP_VIEWER", c.viewer ? c.viewer : "/nonexistent/viewer");
    InitTracerDLL(0);
    const std::string told = c.told ? "msgbox OK\n" : "";
    // The first dialog asks for help three times (1040 twice, F1 once), but the script answers one
    // message box, after the first; the second dialog asks once and gets its own. In the shown
    // case told is empty, and the four requests give the four help events counted below.
    testing::ScriptSession s("dialog \"Delete\"\nclick 1040\n" + told + "click 1040\nkey F1\nclick 1045\n" +
                             "dialog \"Delete\"\nkey F1\n" + told + "click 1045\n");
    // An empty sink makes help go to the viewer program; the sink taken out is kept and put back
    // after the dialogs. In cases without a viewer the recording sink stays in place.
    help::display_sink recording = c.viewer ? help::set_display_sink({}) : help::display_sink();
    EXPECT_EQ(tvx_dlgs_confirm(nullptr, "Delete", "Delete it?"), 0);
    EXPECT_EQ(tvx_dlgs_confirm(nullptr, "Delete", "Delete it?"), 0);
    if (c.viewer) help::set_display_sink(std::move(recording));
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    const auto boxes = s.events("msgbox");
    if (!c.told) {
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(s.events("help").size(), 4u);
      continue;
    }
    ASSERT_EQ(boxes.size(), 2u);
    for (const std::string& box : boxes) {
      // The event holds the text with its quotes escaped, so told spells them as backslash and
      // quote.
      EXPECT_NE(box.find(std::string("\"text\":\"") + c.told), std::string::npos) << box;
      EXPECT_NE(box.find("\"caption\":\"Help\""), std::string::npos) << box;
      EXPECT_NE(box.find("\"icon\":\"warning\""), std::string::npos) << box;
    }
  }
  unsetenv("TVX_SETTINGS");
}

}  // namespace
}  // namespace tvx
