// The dialogs as native Wayland windows: each export runs on the test's thread with the Wayland
// presenter while a person on a thread of its own finds the window in sway's tree and answers it
// with wtype's keys and sway's pointer, and looks at it with grim.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "integration/wayland/wayland_fixture.h"
#include "platform/gdi/theme.h"
#include "common/diagnostics.h"
#include "tvxdlg32.h"

namespace tvx::testing {
namespace {

constexpr int kOk = 1044, kCancel = 1045;  // the confirm dialog's buttons

std::uint32_t rgb_of(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Where a control's centre is on the output: the surface shows the client area.
POINT on_output(const SwayWindow& w, const ModelView& v, int id) {
  const RECT r = v.controls.at(id);
  return POINT{w.x + (r.left + r.right) / 2 - v.client_origin.x, w.y + (r.top + r.bottom) / 2 - v.client_origin.y};
}

// The lines the library writes to the standard error while the object lives.
class Lines {
 public:
  Lines() {
    diagnostics::reset();
    previous_ = diagnostics::set_sink([this](std::string_view line) { lines_.emplace_back(line); });
  }
  ~Lines() {
    diagnostics::set_sink(previous_);
    diagnostics::reset();
  }
  int count(std::string_view part) const {
    int n = 0;
    for (const std::string& l : lines_) n += l.find(part) != std::string::npos;
    return n;
  }
  const std::vector<std::string>& all() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  diagnostics::Sink previous_;
};

using WaylandDialogs = WaylandDialogTest;

TEST_F(WaylandDialogs, ConfirmIsAnsweredByTheKeyboard) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int16_t result;
  };
  const Case cases[] = {
      {"Enter", {"Return"}, 1},
      // Tab takes the focus to Cancel, and Enter presses the focused button.
      {"Tab Enter", {"Tab", "Return"}, 0},
      {"Escape", {"Escape"}, 0},
  };
  for (const Case& c : cases) {
    const std::string caption = std::string("Keys ") + c.name;
    const int16_t got = answered(
        [&](WaylandPerson& p) {
          if (!p.wait_for_window(caption).found) return ADD_FAILURE() << "no window \"" << caption << "\"", void();
          for (const std::string& k : c.keys) p.key(k);
        },
        [&] { return tvx_dlgs_confirm(nullptr, caption.c_str(), "Delete the unit?"); });
    EXPECT_EQ(got, c.result) << c.name;
  }
}

TEST_F(WaylandDialogs, ConfirmIsAnsweredByAClickOnItsButtons) {
  for (const std::pair<int, int16_t>& c : {std::pair<int, int16_t>{kCancel, 0}, std::pair<int, int16_t>{kOk, 1}}) {
    const int button = c.first;
    const int16_t result = c.second;
    ModelPublisher model({{kOk, {}}, {kCancel, {}}});
    const std::string caption = "Click " + std::to_string(button);
    const int16_t got = answered(
        [&](WaylandPerson& p) {
          const SwayWindow w = p.wait_for_window(caption);
          const ModelView v = ModelPublisher::wait();
          if (!w.found || !v.ready) return ADD_FAILURE() << "no window \"" << caption << "\"", void();
          const POINT at = on_output(w, v, button);
          p.click(at.x, at.y);
        },
        [&] { return tvx_dlgs_confirm(nullptr, caption.c_str(), "Delete the unit?"); });
    EXPECT_EQ(got, result) << button;
  }
}

TEST_F(WaylandDialogs, TheDialogIsDrawnAsTheLibraryDrawsIt) {
  ModelPublisher model({{kOk, {}}, {kCancel, {}}});
  const int16_t got = answered(
      [&](WaylandPerson& p) {
        const SwayWindow w = p.wait_for_window("Pictured");
        const ModelView v = ModelPublisher::wait();
        if (!w.found || !v.ready) return ADD_FAILURE() << "no window", void();
        // The surface is the client area, of the window system's size, and shows its face.
        EXPECT_EQ(w.width, v.client_size.cx);
        EXPECT_EQ(w.height, v.client_size.cy);
        WaylandShot shot;
        for (int i = 0; i < 100 && shot.colours() < 4; ++i) {
          shot = p.screenshot(w.x, w.y, w.width, w.height);
          std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        ASSERT_EQ(shot.width, w.width);
        EXPECT_GE(shot.colours(), 4);
        // Most of it is the dialog's face; the text and the buttons are drawn on it.
        EXPECT_GT(shot.count(rgb_of(gdi::theme::colors().window)), static_cast<long>(shot.pixels.size()) / 2);
        p.key("Return");
      },
      [&] { return tvx_dlgs_confirm(nullptr, "Pictured", "Is it drawn?"); });
  EXPECT_EQ(got, 1);
}

TEST_F(WaylandDialogs, ACompositorThatGoesAwayGivesTheGuardValueAndOneLine) {
  // A compositor of the test's own, ended while the dialog waits on it.
  SwayServer own;
  std::string why;
  ASSERT_TRUE(own.start(&why)) << why;
  std::unique_ptr<Presenter> p = PresenterOn(own.runtime_dir(), own.socket());
  ASSERT_NE(p, nullptr);
  set_presenter(std::move(p));
  Lines lines;
  std::thread person([&] {
    WaylandPerson watcher(own);
    if (watcher.wait_for_window("Going").found) own.kill_now();
    else ADD_FAILURE() << "no window \"Going\"";
  });
  const int16_t got = tvx_dlgs_confirm(nullptr, "Going", "Still there?");
  person.join();
  EXPECT_EQ(got, -1);
  EXPECT_EQ(lines.count("lost the Wayland compositor"), 1) << ::testing::PrintToString(lines.all());
  EXPECT_EQ(lines.all().size(), 1u) << ::testing::PrintToString(lines.all());
  // No other dialog can be made on the lost connection, and nothing more is said.
  EXPECT_EQ(tvx_dlgs_yes_or_no(nullptr, "Question", "Go on?"), -1);
  EXPECT_EQ(lines.all().size(), 1u);
}

}  // namespace
}  // namespace tvx::testing
