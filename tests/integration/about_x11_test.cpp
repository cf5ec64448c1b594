// The about box and "Show Cost Basis" on the real X server that the integration program starts:
// a person on a thread of their own finds each window, looks at it and closes it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "integration/x_person.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/present/presenter.h"
#include "support/script_session.h"
#include "tvxdlg32.h"

// Last: Xlib's macros.
#include <X11/keysym.h>

namespace tvx {
std::unique_ptr<Presenter> MakeX11Presenter();

namespace {

using testing::Screenshot;
using testing::XPerson;
using testing::XWindowId;
using namespace std::chrono_literals;

constexpr const char* kAboutCaption = "About Zemral Capital Cost Estimator";

class X11ProductDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The program's environment starts Xvfb and names it in DISPLAY.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
      if (std::getenv("CI")) FAIL() << "no X server";
      GTEST_SKIP() << "no X server";
    }
    display_ = display;
    std::unique_ptr<Presenter> p = MakeX11Presenter();
    ASSERT_NE(p, nullptr) << "no connection to " << display_;
    set_presenter(std::move(p));
    installation_.dir().write("Version.txt", "Version=12.1\nBuild Number=0457\nRelease=V12\nUpdate Number=2\n");
    installation_.dir().write("TARVEL.VER", "COSTBASE: 1Q 2020\r\nHEADING:Region  Basis\r\nUSA:USA     1Q 2020\r\n");
  }
  void TearDown() override { set_presenter(std::make_unique<HeadlessPresenter>()); }

  // Runs the export on this thread while the person answers on another; a window the person
  // leaves open is hung up on, so that a failing test ends.
  int16_t answered(const std::function<void(XPerson&)>& person, const std::function<int16_t()>& call) {
    std::atomic<bool> returned{false};
    std::thread t([&] {
      XPerson p(display_);
      if (!p.connected()) {
        ADD_FAILURE() << "the person cannot connect";
        return;
      }
      person(p);
      for (int i = 0; i < 500 && !returned; ++i) std::this_thread::sleep_for(10ms);
      if (!returned) {
        ADD_FAILURE() << "the call did not return after the person's answer";
        p.hang_up_on_this_process();
      }
    });
    const int16_t result = call();
    returned = true;
    t.join();
    return result;
  }

  std::string display_;
  testing::TestInstallation installation_{"\n[user]\nTitleBar - TVX = Capital Cost Estimator\n"};
};

// Whether the screenshot holds a pixel of this colour (0xRRGGBB).
bool shows_colour(const Screenshot& s, std::uint32_t colour) {
  for (std::uint32_t px : s.pixels)
    if ((px & 0xFFFFFF) == colour) return true;
  return false;
}

using Answer = std::function<void(XPerson&, XWindowId)>;

const std::pair<const char*, Answer> kAnswers[] = {
    {"Enter", [](XPerson& p, XWindowId) { p.press(XK_Return); }},
    {"Esc", [](XPerson& p, XWindowId) { p.press(XK_Escape); }},
    {"close box", [](XPerson& p, XWindowId w) { p.close_box(w); }},
};

TEST_F(X11ProductDialogs, TheAboutBoxShowsItsEmblemAndClosesEveryWayWithOne) {
  for (const auto& [name, answer] : kAnswers) {
    bool emblem = false;
    const int16_t got = answered(
        [&, answer = answer](XPerson& p) {
          XWindowId w = p.wait_for_window(kAboutCaption);
          if (!w) return ADD_FAILURE() << "no about box came up";
          emblem = shows_colour(p.drawn_screenshot(w), 0x1D4F91);  // the emblem's tile
          answer(p, w);
          EXPECT_TRUE(p.wait_gone(w));
        },
        [] { return tvx_dlgs_about(nullptr); });
    EXPECT_EQ(got, 1) << name;
    EXPECT_TRUE(emblem) << name << ": the emblem is not on the screen";
  }
}

TEST_F(X11ProductDialogs, TheCostBasisDialogOfAWindowsCopyClosesEveryWayWithOne) {
  for (const auto& [name, answer] : kAnswers) {
    int colours = 0;
    const int16_t got = answered(
        [&, answer = answer](XPerson& p) {
          XWindowId w = p.wait_for_window("Show Cost Basis");
          if (!w) return ADD_FAILURE() << "no cost basis dialog came up";
          colours = p.drawn_screenshot(w).colours();
          answer(p, w);
          EXPECT_TRUE(p.wait_gone(w));
        },
        [] { return tvx_dlgs_costbasis(nullptr); });
    EXPECT_EQ(got, 1) << name;
    EXPECT_GT(colours, 2) << name;
  }
}

}  // namespace
}  // namespace tvx
