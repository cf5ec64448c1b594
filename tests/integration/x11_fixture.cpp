#include "integration/x11_fixture.h"

#include <cstdlib>

// Last: Xlib's macros.
#include <X11/Xlib.h>

namespace tvx::testing {
namespace {

std::string& problem() {
  static std::string why;
  return why;
}

// Starts the server, and the window manager TVX_TEST_WM names, once for the whole program.
class XvfbEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!server().start(&problem())) return;
    setenv("DISPLAY", server().display().c_str(), 1);
    if (!window_manager().empty() && !server().start_window_manager(window_manager(), &problem())) server().stop();
  }
  void TearDown() override { server().stop(); }
};

}  // namespace

XvfbServer& server() {
  static XvfbServer s;
  return s;
}

const std::string& server_problem() { return problem(); }

const std::string& window_manager() {
  static const std::string name = [] {
    const char* wm = std::getenv("TVX_TEST_WM");
    return std::string(wm ? wm : "");
  }();
  return name;
}

}  // namespace tvx::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The person looks at windows that may be gone a moment later: an error about one is an answer
  // ("no such window"), not the end of the program, which is Xlib's default.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  ::testing::AddGlobalTestEnvironment(new tvx::testing::XvfbEnvironment);
  return RUN_ALL_TESTS();
}
