// The help display: the sink of headless runs and the detached viewer.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "scratch.h"
#include "tvx/help.h"
#include "tvx/settings.h"

namespace {

using tvx::testing::read_file;
using tvx::testing::scoped_env;
using tvx::testing::scratch_dir;
using tvx::testing::write_file;

// Restores the sink the test found.
struct sink_scope {
  explicit sink_scope(tvx::help::display_sink s) : previous(tvx::help::set_display_sink(std::move(s))) {}
  ~sink_scope() { tvx::help::set_display_sink(std::move(previous)); }
  tvx::help::display_sink previous;
};

TEST(HelpDisplay, TheSinkRecordsLocationsInsteadOfStartingAViewer) {
  std::vector<std::string> seen;
  sink_scope scope([&](const std::string& location) {
    seen.push_back(location);
    return true;
  });
  scoped_env viewer("TVX_HELP_VIEWER", "/nonexistent/viewer");
  EXPECT_TRUE(DisplayHTMLHelp("file:///opt/tarvel/help/Tarvel_CSH.htm#29"));
  EXPECT_TRUE(DisplayHTMLHelp("file:///#0"));
  EXPECT_FALSE(DisplayHTMLHelp(""));
  EXPECT_FALSE(DisplayHTMLHelp("--new-window=evil"));  // would read as an option of the viewer
  EXPECT_EQ(seen, (std::vector<std::string>{"file:///opt/tarvel/help/Tarvel_CSH.htm#29", "file:///#0"}));
}

TEST(HelpDisplay, ASinkMayReplaceItselfWhileItRuns) {
  // As the headless presenter does when no scripted run is in force: step aside, show, come back.
  std::vector<std::string> seen;
  const std::string tag(64, 'k');  // a capture on the heap, so that a destroyed sink would show
  std::function<bool(const std::string&)> outer = [&seen, tag](const std::string& location) {
    tvx::help::display_sink self = tvx::help::set_display_sink([&seen](const std::string& l) {
      seen.push_back("inner " + l);
      return true;
    });
    DisplayHTMLHelp(location + "#again");
    tvx::help::set_display_sink(std::move(self));
    seen.push_back(tag.substr(0, 1) + " " + location);
    return true;
  };
  sink_scope scope(outer);
  EXPECT_TRUE(DisplayHTMLHelp("file:///p"));
  EXPECT_TRUE(DisplayHTMLHelp("file:///q"));
  EXPECT_EQ(seen, (std::vector<std::string>{"inner file:///p#again", "k file:///p", "inner file:///q#again", "k file:///q"}));
}

TEST(HelpDisplay, TheViewerComesFromTheEnvironmentThenTheSettings) {
  scratch_dir dir;
  write_file(dir.file("settings.ini"), "[help]\nviewer = /usr/bin/configured-browser\n");
  scoped_env settings("TVX_SETTINGS", dir.file("settings.ini"));
  {
    scoped_env viewer("TVX_HELP_VIEWER", "my-viewer");
    EXPECT_EQ(tvx::help::viewer_program(), "my-viewer");
  }
  scoped_env no_viewer("TVX_HELP_VIEWER", std::nullopt);
  EXPECT_EQ(tvx::help::viewer_program(), "/usr/bin/configured-browser");
  write_file(dir.file("settings.ini"), "[help]\n");
  tvx::settings::reload();
  EXPECT_EQ(tvx::help::viewer_program(), "xdg-open");
}

// A viewer that writes its arguments, one per line, to a file, once it has them all.
class HelpViewer : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(script_,
               "#!/bin/sh\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$TVX_TEST_VIEWER_OUT.part\"\n"
               "mv \"$TVX_TEST_VIEWER_OUT.part\" \"$TVX_TEST_VIEWER_OUT\"\n");
    ::chmod(script_.c_str(), 0755);
  }
  // What the viewer was given, once it has run (empty when it did not run within the time).
  std::string viewer_output() {
    for (int i = 0; i < 1000 && !std::filesystem::exists(out_); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(out_) ? read_file(out_) : std::string();
  }

  scratch_dir dir_;
  std::string script_ = dir_.file("viewer.sh");
  std::string out_ = dir_.file("viewer.out");
  scoped_env out_env_{"TVX_TEST_VIEWER_OUT", out_};
  scoped_env viewer_env_{"TVX_HELP_VIEWER", script_};
  sink_scope no_sink_{nullptr};
};

TEST_F(HelpViewer, TheLocationReachesTheViewerAsOneUntouchedArgument) {
  const std::string location = "file:///opt/help dir/page.htm#65 ; touch " + dir_.file("pwned") + " $(id) `id` 'q\" *";
  EXPECT_TRUE(DisplayHTMLHelp(location));
  // The intermediate child is reaped before the call returns and the viewer is not our child.
  int status = 0;
  errno = 0;
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  EXPECT_EQ(viewer_output(), location + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.file("pwned")));
}

TEST_F(HelpViewer, AViewerThatCannotBeStartedIsReported) {
  scoped_env missing("TVX_HELP_VIEWER", dir_.file("no-such-viewer"));
  EXPECT_FALSE(DisplayHTMLHelp("file:///x#1"));
  ::chmod(script_.c_str(), 0644);  // not executable
  scoped_env not_executable("TVX_HELP_VIEWER", script_);
  EXPECT_FALSE(DisplayHTMLHelp("file:///x#1"));
  int status = 0;
  EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1);
}

// A viewer that ends with a failure at once, as xdg-open does when nothing can show the page (no
// browser), has not shown it; one that succeeds, or is still running after a moment, has.
TEST_F(HelpViewer, AViewerThatFailsAtOnceHasNotShownThePage) {
  struct Case {
    const char* name;
    const char* body;
    bool shown;
  };
  const Case cases[] = {
      {"exits 3 at once", "exit 3", false},
      {"killed at once", "kill -9 $$", false},
      {"exits 0 at once", "exit 0", true},
      {"still running", "sleep 5", true},
  };
  for (const Case& c : cases) {
    write_file(script_, std::string("#!/bin/sh\n") + c.body + "\n");
    ::chmod(script_.c_str(), 0755);
    EXPECT_EQ(DisplayHTMLHelp("file:///x#1"), c.shown) << c.name;
    int status = 0;
    EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << c.name << ": nothing is left for the caller to reap";
  }
}

}  // namespace
