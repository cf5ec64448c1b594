// The about box and "Show Cost Basis" on the program's own X server, bare and under a window
// manager: a person on a thread of their own finds each window, looks at it and closes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "integration/x11_fixture.h"
#include "tvx/settings.h"
#include "tvxdlg32.h"

// Last: Xlib's macros.
#include <X11/keysym.h>

namespace tvx {
namespace {

using testing::dialog_of;
using testing::Screenshot;
using testing::XPerson;
using testing::XWindowId;

constexpr const char* kAboutCaption = "About Zemral Capital Cost Estimator";

class X11ProductDialogs : public testing::X11DialogTest {
 protected:
  void SetUp() override {
    testing::X11DialogTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A title, a version file, and a cost basis file as an installation copied from Windows has it.
    const std::string settings = ScratchDir::read(installation_.dir().file("settings.ini"));
    installation_.dir().write("settings.ini", settings + "\n[user]\nTitleBar - TVX = Capital Cost Estimator\n");
    settings::reload();
    installation_.dir().write("Version.txt", "Version=12.1\nBuild Number=0457\nRelease=V12\nUpdate Number=2\n");
    installation_.dir().write("TARVEL.VER", "COSTBASE: 1Q 2020\r\nHEADING:Region  Basis\r\nUSA:USA     1Q 2020\r\n");
  }
  using ScratchDir = testing::ScratchDir;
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
  for (const auto& entry : kAnswers) {
    const char* name = entry.first;  // named, not bound: the person's lambda takes them
    const Answer& answer = entry.second;
    bool emblem = false;
    const int16_t got = answered(
        [&](XPerson& p) {
          XWindowId w = dialog_of(p, kAboutCaption);
          if (!w) return;
          emblem = shows_colour(p.drawn_screenshot(w), 0x1D4F91);  // the emblem's tile
          answer(p, w);
          EXPECT_TRUE(p.wait_gone(w)) << name;
        },
        [] { return tvx_dlgs_about(nullptr); });
    EXPECT_EQ(got, 1) << name;
    EXPECT_TRUE(emblem) << name << ": the emblem is not on the screen";
  }
}

TEST_F(X11ProductDialogs, TheCostBasisDialogOfAWindowsCopyClosesEveryWayWithOne) {
  for (const auto& entry : kAnswers) {
    const char* name = entry.first;  // named, not bound: the person's lambda takes them
    const Answer& answer = entry.second;
    int colours = 0;
    const int16_t got = answered(
        [&](XPerson& p) {
          XWindowId w = dialog_of(p, "Show Cost Basis");
          if (!w) return;
          colours = p.drawn_screenshot(w).colours();
          answer(p, w);
          EXPECT_TRUE(p.wait_gone(w)) << name;
        },
        [] { return tvx_dlgs_costbasis(nullptr); });
    EXPECT_EQ(got, 1) << name;
    EXPECT_GT(colours, 2) << name;
  }
}

}  // namespace
}  // namespace tvx
