// The headless presenter without a script: a waiting window is closed through its close box, one
// that will not close is destroyed, and what a person would have noticed goes to the recorder.
#include "platform/present/headless/headless_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "automation/recording_hooks.h"
#include "platform/user/dialog_manager.h"
#include "tvx/help.h"

namespace tvx {
namespace {

bool g_refuse_close = false;

INT_PTR closing_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
    if (!g_refuse_close) EndDialog(hwnd, 7);
    return TRUE;
  }
  return FALSE;
}

DialogTemplate small_dialog() {
  DialogTemplate t;
  t.caption = "Small";
  t.cx = 100, t.cy = 40;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
  t.items = {MakeControl(ControlKind::default_push_button, IDOK, "OK", 30, 20, 40, 14, WS_TABSTOP)};
  return t;
}

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    // The help location reaches the recorder through the trace's hooks.
    InstallRecordingHooks();
    auto p = std::make_unique<HeadlessPresenter>();
    headless_ = p.get();
    headless_->set_recorder([this](std::string_view kind, std::string_view fields) {
      records_.emplace_back(std::string(kind), std::string(fields));
    });
    headless_->set_window_watcher([this](HWND h, bool shown) { watched_.emplace_back(h, shown); });
    set_presenter(std::move(p));
    g_refuse_close = false;
  }
  void TearDown() override {
    for (HWND h : GetTopLevelWindows()) DestroyWindow(h);
    // The presenter's watcher and recorder point into this fixture: they go with it.
    set_presenter(nullptr);
  }

  HeadlessPresenter* headless_ = nullptr;
  std::vector<std::pair<std::string, std::string>> records_;
  std::vector<std::pair<HWND, bool>> watched_;
};

TEST_F(Headless, AWaitingWindowIsClosedThroughItsCloseBox) {
  EXPECT_EQ(DialogBoxIndirectParam(small_dialog(), nullptr, closing_proc, 0), 7);
  EXPECT_TRUE(GetTopLevelWindows().empty());
  // The window was seen to come and to go.
  ASSERT_GE(watched_.size(), 2u);
  EXPECT_TRUE(watched_.front().second);
  EXPECT_FALSE(watched_.back().second);
  EXPECT_EQ(watched_.front().first, watched_.back().first);
}

TEST_F(Headless, AWindowThatRefusesToCloseIsDestroyed) {
  g_refuse_close = true;
  EXPECT_EQ(DialogBoxIndirectParam(small_dialog(), nullptr, closing_proc, 0), -1);
  EXPECT_TRUE(GetTopLevelWindows().empty());
}

TEST_F(Headless, BeepsHelpAndNotesGoToTheRecorder) {
  MessageBeep(MB_ICONEXCLAMATION);
  EXPECT_TRUE(DisplayHTMLHelp("file:///help/page.htm#17"));
  headless_->note("print", R"("pages":2)");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"beep", R"("type":48)"},
      {"help", R"("location":"file:///help/page.htm#17")"},
      {"print", R"("pages":2)"},
  };
  EXPECT_EQ(records_, expected);
}

TEST_F(Headless, TheWaitingWindowIsTheActiveOneElseTheLastShown) {
  HWND first = CreateDialogIndirectParam(small_dialog(), nullptr, closing_proc, 0);
  HWND second = CreateDialogIndirectParam(small_dialog(), nullptr, closing_proc, 0);
  SetActiveWindow(first);
  EXPECT_EQ(HeadlessPresenter::waiting_window(), first);
  // A window disabled by a modal one over it does not wait.
  EnableWindow(first, FALSE);
  EXPECT_EQ(HeadlessPresenter::waiting_window(), second);
  ShowWindow(second, SW_HIDE);
  EXPECT_EQ(HeadlessPresenter::waiting_window(), nullptr);
}

}  // namespace
}  // namespace tvx

namespace tvx {
namespace {

TEST(HeadlessDesktop, TheDesktopComesFromTheSettingOrTheEnvironment) {
  struct Case {
    const char* env;
    RECT desktop;
  };
  const Case cases[] = {
      {"1920x1080", RECT{0, 0, 1920, 1080}},
      {"800x600", RECT{0, 0, 800, 600}},
      {"nonsense", RECT{0, 0, 1280, 1024}},
      {"10x10", RECT{0, 0, 1280, 1024}},  // too small to hold a dialog: the default
  };
  for (const Case& c : cases) {
    setenv("TVX_DESKTOP", c.env, 1);
    HeadlessPresenter p;
    EXPECT_EQ(p.desktop_rect(), c.desktop) << c.env;
  }
  unsetenv("TVX_DESKTOP");
}

}  // namespace
}  // namespace tvx
