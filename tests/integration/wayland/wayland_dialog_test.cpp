// The dialogs as native Wayland windows: each export runs on the test's thread with the Wayland
// presenter while a person on a thread of its own finds the window in sway's tree and answers it
// with wtype's keys and sway's pointer, and looks at it with grim.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <cstdlib>
#include <string>
#include <vector>

#include "integration/wayland/wayland_fixture.h"
#include "platform/gdi/screen.h"
#include "platform/gdi/theme.h"
#include "common/diagnostics.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/menu.h"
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

namespace tvx::testing {
namespace {

// A popup menu opened over a dialog from inside the dialog's own loop, once the dialog is on the
// screen; its choice is kept and the dialog closed.
struct MenuRun {
  HMENU menu = nullptr;
  bool opened = false;
  std::atomic<int> client_x{0}, client_y{0};  // the dialog's client origin on the window system's screen
  UINT chosen = 0xFFFF;
};
MenuRun& menu_run() {
  static MenuRun r;
  return r;
}

void open_menu_over_dialog(HWND, UINT, std::uintptr_t, DWORD) {
  MenuRun& run = menu_run();
  auto* p = dynamic_cast<wayland::WaylandPresenter*>(&presenter());
  HWND dialog = GetActiveWindow();
  if (run.opened || !p || !dialog || !IsDialogWindow(dialog) || !p->window_of(dialog) ||
      !p->window_of(dialog)->mapped())
    return;
  run.opened = true;
  POINT origin{0, 0};
  ClientToScreen(dialog, &origin);
  run.client_x = origin.x;
  run.client_y = origin.y;
  POINT at{30, 20};
  ClientToScreen(dialog, &at);
  run.chosen = TrackPopupMenu(run.menu, TPM_RETURNCMD | TPM_LEFTBUTTON, at.x, at.y, 0, dialog, nullptr);
  PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
}

TEST_F(WaylandDialogs, APopupMenuOverADialogTakesItsItem) {
  struct Case {
    const char* name;
    std::function<void(WaylandPerson&, const SwayWindow&, const ModelView&)> answer;
    UINT result;
  };
  const Case cases[] = {
      {"Down Down Enter", [](WaylandPerson& p, const SwayWindow&, const ModelView&) { p.key("Down"), p.key("Down"), p.key("Return"); },
       102},
      {"Escape", [](WaylandPerson& p, const SwayWindow&, const ModelView&) { p.key("Escape"); }, 0},
      // Last: the pointer stays where it clicked, over where the next menu would open.
      {"click on Beta",
       [](WaylandPerson& p, const SwayWindow& w, const ModelView& v) {
         // The menu is a popup of the dialog's surface, placed where the window system has it.
         const RECT item = v.menu_items.at(1);
         p.click(w.x + (item.left + item.right) / 2 - v.client_origin.x, w.y + (item.top + item.bottom) / 2 - v.client_origin.y);
       },
       102},
  };
  for (const Case& c : cases) {
    menu_run().opened = false;
    menu_run().chosen = 0xFFFF;
    menu_run().menu = CreatePopupMenu();
    AppendMenu(menu_run().menu, MF_STRING, 101, "Alpha");
    AppendMenu(menu_run().menu, MF_STRING, 102, "Beta");
    AppendMenu(menu_run().menu, MF_STRING, 103, "Gamma");
    ModelPublisher model({{kOk, {}}});
    const std::uintptr_t timer = SetTimer(nullptr, 0, 30, &open_menu_over_dialog);
    const std::string caption = std::string("Menu ") + c.name;
    answered(
        [&](WaylandPerson& p) {
          const SwayWindow w = p.wait_for_window(caption);
          if (!w.found) return ADD_FAILURE() << "no window \"" << caption << "\"", void();
          // The menu's items as the window system has them.
          ModelView v;
          for (int i = 0; i < 300 && !(v.ready && !v.menu_items.empty()); ++i) {
            v = ModelPublisher::wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }
          if (v.menu_items.empty()) return ADD_FAILURE() << "no menu came up", void();
          v.client_origin = POINT{menu_run().client_x, menu_run().client_y};
          c.answer(p, w, v);
        },
        [&] { return tvx_dlgs_confirm(nullptr, caption.c_str(), "A menu over me"); });
    KillTimer(nullptr, timer);
    EXPECT_TRUE(menu_run().opened) << c.name;
    EXPECT_EQ(menu_run().chosen, c.result) << c.name;
    DestroyMenu(menu_run().menu);
  }
}

}  // namespace
}  // namespace tvx::testing

namespace tvx::testing {
namespace {

// Copies once the dialog is on the screen with the keyboard, then watches the clipboard for what
// another client copies; closes the dialog when that has come.
struct ClipboardRun {
  std::atomic<bool> copied{false};
  std::string pasted;
};
ClipboardRun& clipboard_run() {
  static ClipboardRun r;
  return r;
}

void copy_then_watch(HWND, UINT, std::uintptr_t, DWORD) {
  ClipboardRun& run = clipboard_run();
  auto* p = dynamic_cast<wayland::WaylandPresenter*>(&presenter());
  HWND dialog = GetActiveWindow();
  if (!p || !dialog || !IsDialogWindow(dialog) || !p->window_of(dialog) || !p->window_of(dialog)->mapped()) return;
  if (!run.copied) {
    p->set_selection_text(Presenter::Selection::clipboard, "Gr\xC3\xBC\xC3\x9F" "e\nzwei");
    run.copied = true;
    return;
  }
  std::optional<std::string> text = p->selection_text(Presenter::Selection::clipboard);
  if (text && *text == "From outside") {
    run.pasted = *text;
    PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

TEST_F(WaylandDialogs, TheClipboardIsTheCompositorsBothWays) {
  clipboard_run().copied = false;
  clipboard_run().pasted.clear();
  const std::uintptr_t timer = SetTimer(nullptr, 0, 30, &copy_then_watch);
  const int16_t got = answered(
      [&](WaylandPerson& p) {
        if (!p.wait_for_window("Clipboard").found) return ADD_FAILURE() << "no window", void();
        // What the library copied, as another program pastes it.
        std::string outside;
        for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             outside != "Gr\xC3\xBC\xC3\x9F" "e\nzwei" && std::chrono::steady_clock::now() < until;) {
          std::this_thread::sleep_for(std::chrono::milliseconds(30));
          if (clipboard_run().copied) outside = run_command(sway().env() + "wl-paste -n 2>/dev/null");
        }
        EXPECT_EQ(outside, "Gr\xC3\xBC\xC3\x9F" "e\nzwei");
        // Another program copies: the library pastes its text.
        run_command(sway().env() + "wl-copy 'From outside' >/dev/null 2>&1");
      },
      [&] { return tvx_dlgs_confirm(nullptr, "Clipboard", "Copy and paste?"); });
  KillTimer(nullptr, timer);
  EXPECT_EQ(got, 0);
  EXPECT_EQ(clipboard_run().pasted, "From outside");
}

}  // namespace
}  // namespace tvx::testing

namespace tvx::testing {
namespace {

TEST_F(WaylandDialogs, OnAnOutputOfScaleTwoTheDialogIsDrawnAtItAndClickedWhereItIs) {
  SwayServer doubled;
  std::string why;
  ASSERT_TRUE(doubled.start(&why, 2)) << why;
  WaylandPerson p(doubled);
  ASSERT_TRUE(p.ensure_pointer());
  std::unique_ptr<Presenter> presenter_on_it = PresenterOn(doubled.runtime_dir(), doubled.socket());
  ASSERT_NE(presenter_on_it, nullptr);
  set_presenter(std::move(presenter_on_it));
  EXPECT_EQ(gdi::screen_scale(), 2.0);
  ModelPublisher model({{kOk, {}}, {kCancel, {}}});
  std::atomic<bool> returned{false};
  std::thread person([&] {
    const SwayWindow w = p.wait_for_window("Doubled");
    const ModelView v = ModelPublisher::wait();
    if (!w.found || !v.ready) return ADD_FAILURE() << "no window", void();
    // The surface is half the window system's pixels in the compositor's coordinates; its
    // picture has every pixel (grim takes the output at its scale).
    EXPECT_EQ(w.width, (v.client_size.cx + 1) / 2);
    EXPECT_EQ(w.height, (v.client_size.cy + 1) / 2);
    const WaylandShot shot = p.screenshot(w.x, w.y, w.width, w.height);
    EXPECT_EQ(shot.width, 2 * w.width);
    EXPECT_GE(shot.colours(), 4);
    const RECT ok = v.controls.at(kOk);
    p.click(w.x + ((ok.left + ok.right) / 2 - v.client_origin.x) / 2, w.y + ((ok.top + ok.bottom) / 2 - v.client_origin.y) / 2);
    for (int i = 0; i < 300 && !returned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!returned) p.key("Escape");
  });
  const int16_t got = tvx_dlgs_confirm(nullptr, "Doubled", "Crisp?");
  returned = true;
  person.join();
  set_presenter(std::make_unique<HeadlessPresenter>());
  gdi::set_screen_scale(1.0);
  EXPECT_EQ(got, 1);
}

}  // namespace
}  // namespace tvx::testing
