// What the library says on the standard error: each kind of problem once, the debug log only
// under TVX_DEBUG, and an unknown presenter named before the display decides.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/present/headless/headless_presenter.h"
#include "common/diagnostics.h"

namespace tvx {
namespace {

// Catches the library's diagnostic lines in memory and compares them with the exact text expected.
// The fixture swaps in a sink that appends to `lines`, and puts the former one back in TearDown,
// because the sink holds `this` and must not outlive the test. Diagnostics are reset before and
// after each test, so what one has reported does not silence the next.
class Diagnostics : public ::testing::Test {
 protected:
  void SetUp() override {
    diagnostics::reset();
    previous_ = diagnostics::set_sink([this](std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    diagnostics::set_sink(std::move(previous_));
    unsetenv("TVX_DEBUG");
    diagnostics::reset();
  }
  std::vector<std::string> lines;
  diagnostics::Sink previous_;
};

TEST_F(Diagnostics, EachKindIsReportedOnce) {
  EXPECT_TRUE(diagnostics::report_once("a", "first a"));
  // The first argument is the key: a second "a" is dropped although its text differs, and false
  // tells the caller so.
  EXPECT_FALSE(diagnostics::report_once("a", "second a"));
  EXPECT_TRUE(diagnostics::report_once("b", "first b"));
  EXPECT_EQ(lines, (std::vector<std::string>{"libtvxdlg32: first a", "libtvxdlg32: first b"}));
}

TEST_F(Diagnostics, TheDebugLogIsWrittenOnlyUnderTvxDebug) {
  const struct {
    const char* value;
    bool on;
  } cases[] = {{nullptr, false}, {"0", false}, {"", false}, {"1", true}, {"yes", true}, {"ON", true}};
  for (const auto& c : cases) {
    if (c.value) setenv("TVX_DEBUG", c.value, 1);
    else unsetenv("TVX_DEBUG");
    // Each case starts afresh after the variable changes, so nothing kept from the case before can
    // decide this one.
    diagnostics::reset();
    lines.clear();
    diagnostics::debug("dialog 1 created");
    EXPECT_EQ(diagnostics::debug_enabled(), c.on) << (c.value ? c.value : "unset");
    EXPECT_EQ(lines.size(), c.on ? 1u : 0u) << (c.value ? c.value : "unset");
  }
}

TEST_F(Diagnostics, AnUnknownPresenterIsNamedAndTheDisplayDecides) {
  const char* display = std::getenv("DISPLAY");
  // Copied, since changing the environment may invalidate getenv's pointer; `display` itself later
  // serves only as a was-it-set flag.
  const std::string saved_display = display ? display : "";
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const std::string saved_wayland = wayland ? wayland : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  setenv("TVX_PRESENTER", "mir", 1);
  set_presenter(nullptr);
  EXPECT_STREQ(presenter().name(), "none") << "headless only when asked for";
  // Dropping the presenter forces a second choice, which must add no lines to the two expected
  // below.
  set_presenter(nullptr);
  presenter();
  unsetenv("TVX_PRESENTER");
  if (display) setenv("DISPLAY", saved_display.c_str(), 1);
  if (wayland) setenv("WAYLAND_DISPLAY", saved_wayland.c_str(), 1);
  set_presenter(std::make_unique<HeadlessPresenter>());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "libtvxdlg32: TVX_PRESENTER=mir is unknown (headless, x11, wayland or auto); choosing by the display",
                       "libtvxdlg32: cannot open a display (DISPLAY is not set); dialogs cannot be shown"}));
}

}  // namespace
}  // namespace tvx
