/*
 * Runs one sway for the whole test program and hands out presenters connected to a chosen
 * compositor. The global environment starts sway before the first test and makes the pointer only
 * if that worked; a failed start leaves its reason for the fixture to report.
 */
#include "integration/wayland/wayland_fixture.h"

#include <cstdlib>

namespace tvx::testing {
namespace {

std::string& problem() {
  static std::string why;
  return why;
}

// Starts the compositor once for the whole program.
class SwayEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (sway().start(&problem())) person().ensure_pointer();
  }
  void TearDown() override { sway().stop(); }
};

}  // namespace

SwayServer& sway() {
  static SwayServer s;
  return s;
}

const std::string& sway_problem() { return problem(); }

WaylandPerson& person() {
  // Never deleted, so its connection is not closed by static destruction after sway has been
  // stopped.
  static WaylandPerson* p = new WaylandPerson(sway());
  return *p;
}

std::unique_ptr<Presenter> PresenterOn(const std::string& runtime_dir, const std::string& socket) {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  const char* display = std::getenv("WAYLAND_DISPLAY");
  // Copied because setenv may invalidate getenv's pointers; dir and display are afterwards only
  // tested for null, which tells unset from empty.
  const std::string saved_dir = dir ? dir : "", saved_display = display ? display : "";
  setenv("XDG_RUNTIME_DIR", runtime_dir.c_str(), 1);
  setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
  std::string why;
  std::unique_ptr<Presenter> p = MakeWaylandPresenter(&why);
  if (dir) setenv("XDG_RUNTIME_DIR", saved_dir.c_str(), 1);
  else unsetenv("XDG_RUNTIME_DIR");
  if (display) setenv("WAYLAND_DISPLAY", saved_display.c_str(), 1);
  else unsetenv("WAYLAND_DISPLAY");
  return p;
}

}  // namespace tvx::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new tvx::testing::SwayEnvironment);
  return RUN_ALL_TESTS();
}
