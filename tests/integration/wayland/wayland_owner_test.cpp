// Who owns a dialog on Wayland, and what the presenter does where the compositor lacks a protocol.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "integration/wayland/exported_host.h"
#include "integration/wayland/wayland_fixture.h"
#include "platform/user/dialog_manager.h"
#include "tvx/host.h"
#include "tvxdlg32.h"

namespace tvx::testing {
namespace {

// What the process writes to its standard error while the object lives (libwayland's protocol log
// goes there).
class CapturedStderr {
 public:
  // The process id in the name keeps test programs that run side by side out of each other's file.
  CapturedStderr() : path_((std::filesystem::temp_directory_path() / ("tvx-stderr-" + std::to_string(getpid()))).string()) {
    // Text buffered before the switch belongs to the old standard error, not to the file.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDERR_FILENO);
    close(fd);
  }
  ~CapturedStderr() { restore(); std::filesystem::remove(path_); }
  // Ends the capture before reading, so anything written later goes to the real standard error and
  // is not in the result.
  std::string text() {
    restore();
    std::ifstream in(path_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  void restore() {
    // A saved_ of -1 means the capture has ended. The destructor therefore does nothing more after
    // text(), instead of closing a descriptor number that may since have been reused.
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  std::string path_;
  int saved_ = -1;
};

using WaylandOwner = WaylandDialogTest;

// Proves the parent link from libwayland's own protocol log: the handle must be imported, the
// imported object must be given a surface as its child, and the compositor must not have revoked
// it.
TEST_F(WaylandOwner, AHostsExportedToplevelIsImportedAndMadeTheDialogsParent) {
  ExportedHost host(sway().runtime_dir(), sway().socket(), "The host");
  ASSERT_FALSE(host.handle().empty()) << "sway exported no handle";
  // The protocol as the library speaks it, on a connection of its own made now.
  setenv("WAYLAND_DEBUG", "client", 1);
  std::unique_ptr<Presenter> p = PresenterOn(sway().runtime_dir(), sway().socket());
  // libwayland reads the variable while connecting, so it can go as soon as the presenter exists;
  // the commands the person runs later do not inherit it.
  unsetenv("WAYLAND_DEBUG");
  ASSERT_NE(p, nullptr);
  set_presenter(std::move(p));
  HWND owner = tvx_host_wrap_parent(("wayland:" + host.handle()).c_str());
  ASSERT_NE(owner, nullptr);
  std::string log;
  int16_t got = 0;
  {
    // Starts after the connection is made and the parent wrapped, so the log holds what is sent
    // during the dialog call, which is where the import is expected.
    CapturedStderr captured;
    got = answered(
        [&](WaylandPerson& person) {
          if (person.wait_for_window("Owned").found) person.key("Return");
          else ADD_FAILURE() << "no window \"Owned\"";
        },
        [&] { return tvx_dlgs_confirm(owner, "Owned", "Close the project?"); });
    // Has to be read inside this scope, because the destructor deletes the file.
    log = captured.text();
  }
  EXPECT_EQ(got, 1);
  std::smatch m;
  // The group catches the number libwayland gave the imported object. If the log says
  // zxdg_imported_v2@31, the searches below look for that very name, so requests on another
  // imported object cannot satisfy them.
  const std::regex import(R"(zxdg_importer_v2@\d+\.import_toplevel\(new id zxdg_imported_v2@(\d+), ")" + host.handle() +
                          R"("\))");
  ASSERT_TRUE(std::regex_search(log, m, import)) << "the handle was not imported";
  const std::string imported = "zxdg_imported_v2@" + m[1].str();
  // The arrow marks a request sent by the client, as opposed to an event it received.
  EXPECT_NE(log.find(" -> " + imported + ".set_parent_of(wl_surface@"), std::string::npos) << "no parent was set";
  // The compositor knew the handle: it did not take the import back.
  EXPECT_EQ(log.find(imported + ".destroyed()"), std::string::npos);
  tvx_host_destroy_window(owner);
}

// Shows two dialogs on one presenter that was made while the token was in the environment. If the
// token were kept and used again, the second dialog would add a second activate request to the
// log.
TEST_F(WaylandOwner, TheLaunchersActivationTokenActivatesTheFirstDialogOnce) {
  ExportedHost host(sway().runtime_dir(), sway().socket(), "The launcher");
  const std::string token = host.activation_token();
  ASSERT_FALSE(token.empty()) << "sway gave no activation token";
  setenv("XDG_ACTIVATION_TOKEN", token.c_str(), 1);
  setenv("WAYLAND_DEBUG", "client", 1);
  std::unique_ptr<Presenter> p = PresenterOn(sway().runtime_dir(), sway().socket());
  unsetenv("WAYLAND_DEBUG");
  ASSERT_NE(p, nullptr);
  set_presenter(std::move(p));
  std::string log;
  {
    CapturedStderr captured;
    for (const char* caption : {"Activated", "Not again"}) {
      const int16_t got = answered(
          [&](WaylandPerson& person) {
            if (person.wait_for_window(caption).found) person.key("Return");
            else ADD_FAILURE() << "no window \"" << caption << "\"";
          },
          [&] { return tvx_dlgs_confirm(nullptr, caption, "Activated?"); });
      EXPECT_EQ(got, 1) << caption;
    }
    log = captured.text();
  }
  // Used once, for the first dialog's surface, and taken out of the environment (a program the
  // host starts must not reuse it).
  const std::regex activate(R"(xdg_activation_v1@\d+\.activate\(")" + token + R"(", wl_surface@\d+\))");
  // The distance between the iterators is the number of matches: 1 for two dialogs means that only
  // one of them sent the token.
  EXPECT_EQ(std::distance(std::sregex_iterator(log.begin(), log.end(), activate), std::sregex_iterator()), 1) << log.size();
  EXPECT_EQ(std::getenv("XDG_ACTIVATION_TOKEN"), nullptr);
}

// Besides an unknown prefix, this covers a known prefix with nothing after it, an X11 id that is
// no number, and window 0.
TEST(WaylandParent, AParentStringOfNeitherFormNamesNoWindow) {
  for (const char* bad : {"", "x11:", "x11:zz", "x11:0", "wayland:", "mir:1"}) EXPECT_EQ(tvx_host_wrap_parent(bad), nullptr) << bad;
  EXPECT_EQ(tvx_host_wrap_parent(nullptr), nullptr);
}

// The dialog as the presenter shows it, looked at from inside its own loop, then closed.
struct Seen {
  bool mapped = false, own_frame = false;
  // Equal when the surface covers the whole window, caption included; a surface showing only the
  // client area would differ from the window's rectangle.
  RECT surface{}, window{};
};
// The timer callback gets no pointer of the test's, so its findings travel through this static.
// The test resets it before starting the timer.
Seen& seen() {
  static Seen s;
  return s;
}

// Runs on every tick of the timer. A tick that comes before the dialog is mapped changes nothing,
// and the next one looks again.
void look_and_close(HWND, UINT, std::uintptr_t, DWORD) {
  auto* p = dynamic_cast<wayland::WaylandPresenter*>(&presenter());
  for (HWND h : GetTopLevelWindows()) {
    // Stays null for a window that is no dialog and when the presenter is not the Wayland one, so
    // both are passed over.
    wayland::WaylandWindow* w = p && IsDialogWindow(h) ? p->window_of(h) : nullptr;
    if (!w || !w->mapped()) continue;
    seen().mapped = true;
    seen().own_frame = w->own_frame();
    seen().surface = w->screen_rect();
    GetWindowRect(h, &seen().window);
    // Posted rather than sent, so the dialog handles the close in its own loop after this callback
    // has returned.
    PostMessage(h, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

// Does not build on WaylandDialogTest, so it needs no sway: the test starts its own compositor and
// sets the presenter itself. The headless presenter is put back after each test, so none outlives
// its compositor.
class WaylandFallbacks : public ::testing::Test {
 protected:
  void TearDown() override { set_presenter(std::make_unique<HeadlessPresenter>()); }
  TestInstallation installation_;
};

TEST_F(WaylandFallbacks, WithoutServerSideDecorationsTheDialogDrawsItsOwnCaptionAndSaysSoOnce) {
  WestonServer weston;
  std::string why;
  // A machine where weston does not start skips the test; under CI the same thing is a failure.
  if (!weston.start(&why)) {
    if (std::getenv("CI")) FAIL() << why;
    GTEST_SKIP() << why;
  }
  setenv("TVX_DEBUG", "1", 1);
  std::vector<std::string> lines;
  diagnostics::reset();
  // In place before the presenter connects, so that a line written during the connection is
  // counted too.
  diagnostics::Sink previous = diagnostics::set_sink([&](std::string_view line) { lines.emplace_back(line); });
  std::unique_ptr<Presenter> p = PresenterOn(weston.runtime_dir(), weston.socket());
  ASSERT_NE(p, nullptr);
  set_presenter(std::move(p));
  seen() = Seen{};
  // The timer belongs to no window, so its callback is run by whichever loop takes this thread's
  // messages, here that of the confirm dialog below.
  const std::uintptr_t timer = SetTimer(nullptr, 0, 20, &look_and_close);
  const int16_t got = tvx_dlgs_confirm(nullptr, "Own frame", "Who draws the caption?");
  KillTimer(nullptr, timer);
  // The sink refers to the local lines, so the former one has to be back before that vector goes.
  diagnostics::set_sink(previous);
  unsetenv("TVX_DEBUG");
  diagnostics::reset();
  // Shown, with the library's caption (the surface is the whole window), closed by its close
  // request as a Cancel.
  EXPECT_EQ(got, 0);
  EXPECT_TRUE(seen().mapped);
  EXPECT_TRUE(seen().own_frame);
  EXPECT_EQ(seen().surface, seen().window);
  int said = 0;
  for (const std::string& l : lines)
    said += l == "libtvxdlg32: the Wayland compositor offers no zxdg_decoration_manager_v1: the dialogs draw their own caption";
  EXPECT_EQ(said, 1) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace tvx::testing
