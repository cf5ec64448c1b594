// X errors never end the host: an error on the library's own connection is told once and the
// library goes on; an error on the host's connection reaches the host's own handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/x11_fixture.h"
#include "common/diagnostics.h"
#include "platform/user/message_box.h"
#include "tvxdlg32.h"

// Last: Xlib's macros.
#include <X11/Xlib.h>

namespace tvx {
namespace {

using testing::server;
using testing::XPerson;

int g_host_errors = 0;
int host_handler(Display*, XErrorEvent*) {
  ++g_host_errors;
  return 0;
}

class X11Errors : public testing::X11DialogTest {
 protected:
  void SetUp() override {
    diagnostics::reset();
    previous_sink_ = diagnostics::set_sink([this](std::string_view line) { lines.emplace_back(line); });
    // The host's handler is in place before the library opens its connection.
    previous_handler_ = XSetErrorHandler(host_handler);
    g_host_errors = 0;
    testing::X11DialogTest::SetUp();
  }
  void TearDown() override {
    testing::X11DialogTest::TearDown();
    XSetErrorHandler(previous_handler_);
    diagnostics::set_sink(std::move(previous_sink_));
    diagnostics::reset();
  }
  Display* library_display() { return static_cast<x11::X11Presenter&>(presenter()).connection().display(); }

  std::vector<std::string> lines;
  diagnostics::Sink previous_sink_;
  XErrorHandler previous_handler_ = nullptr;
};

TEST_F(X11Errors, AnErrorOnTheLibrarysConnectionIsToldOnceAndTheLibraryGoesOn) {
  Display* d = library_display();
  // Windows that do not exist.
  XMapWindow(d, 0x3fffff1);
  XMapWindow(d, 0x3fffff2);
  XSync(d, False);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("libtvxdlg32: X error BadWindow"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("X_MapWindow"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("going on"), std::string::npos) << lines[0];
  EXPECT_EQ(g_host_errors, 0);
  // Another kind is told too, once.
  XUnmapWindow(d, 0x3fffff1);
  XSync(d, False);
  EXPECT_EQ(lines.size(), 2u);
  // The connection still works: a dialog comes up and is answered.
  int got = answered([](XPerson& p) {
    if (testing::dialog_of(p, "Still here")) p.press(0xff1b /* Escape */);
  }, [] { return MessageBox(nullptr, "The library's connection works.", "Still here", MB_OKCANCEL); });
  EXPECT_EQ(got, 2);
}

TEST_F(X11Errors, AnErrorOnTheHostsConnectionReachesTheHostsHandler) {
  XPerson host(server().display());
  ASSERT_TRUE(host.connected());
  XMapWindow(host.display(), 0x3fffff3);
  XSync(host.display(), False);
  EXPECT_EQ(g_host_errors, 1);
  EXPECT_TRUE(lines.empty());
}

TEST_F(X11Errors, LosingTheServerIsToldInOneLine) {
  // The server hangs up on the library while a dialog is up, then the host asks for another.
  const int16_t got = answered(
      [](XPerson& p) {
        if (testing::dialog_of(p, "Hang up")) p.hang_up_on_this_process();
      },
      [] { return tvx_dlgs_confirm(nullptr, "Hang up", "Still there?"); });
  EXPECT_EQ(got, -1);
  EXPECT_EQ(tvx_dlgs_yes_or_no(nullptr, "Question", "Go on?"), -1);
  ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
  EXPECT_EQ(lines[0].rfind("libtvxdlg32: the connection to the X server '" + server().display() + "' broke", 0), 0u)
      << lines[0];
}

}  // namespace
}  // namespace tvx
