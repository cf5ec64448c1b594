// The host's hooks into the application object, and centring on the desktop.
#include <gtest/gtest.h>

#include "frame/center_on_desktop.h"
#include "platform/afx/wnd.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/user/window_system.h"
#include "tvxdlg32.h"

namespace tvx {
namespace {

class AppExports : public ::testing::Test {
 protected:
  void SetUp() override {
    auto p = std::make_unique<HeadlessPresenter>();
    p->set_desktop(RECT{0, 0, 1000, 700});
    set_presenter(std::move(p));
  }
  void TearDown() override { set_presenter(nullptr); }

  HWND make_window(int w, int h) {
    return CreateWindowEx(0, "#32770", "test", WS_POPUP, 5, 5, w, h, nullptr, 0);
  }
};

TEST_F(AppExports, CenterOnDesktopTable) {
  struct Case {
    int w, h;
    LONG x, y;
  };
  const Case cases[] = {
      {899, 400, 50, 150},    // 101 narrower than the desktop: x = 50
      {1200, 900, 0, 0},      // larger than the desktop: top left corner
      {1000, 701, 0, 0},      // one pixel taller: y would be negative
      {301, 201, 349, 249},   // odd differences truncate toward zero
  };
  for (const Case& c : cases) {
    HWND hwnd = make_window(c.w, c.h);
    ASSERT_TRUE(hwnd);
    CenterOnDesktop(hwnd);
    RECT r{};
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, c.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.top, c.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.right - r.left, c.w);
    EXPECT_EQ(r.bottom - r.top, c.h);
    DestroyWindow(hwnd);
  }
}

TEST_F(AppExports, FilterDllMsgLeavesOtherWindowsAndBadRecordsToTheHost) {
  EXPECT_EQ(FilterDllMsg(nullptr), 0);
  tvx_msg msg{};
  msg.hwnd = reinterpret_cast<tvx_hwnd>(std::uintptr_t{0x7777});  // not a window of the library
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_TAB;
  EXPECT_EQ(FilterDllMsg(&msg), 0);
  msg.hwnd = nullptr;  // a thread message
  EXPECT_EQ(FilterDllMsg(&msg), 0);
}

TEST_F(AppExports, ProcessDllIdleReleasesTemporaryWindowObjects) {
  HWND a = make_window(10, 10), b = make_window(10, 10);
  ASSERT_NE(CWnd::FromHandle(a), nullptr);
  ASSERT_NE(CWnd::FromHandle(b), nullptr);
  EXPECT_GE(CWnd::TemporaryObjectCount(), 2u);
  ProcessDllIdle();
  EXPECT_EQ(CWnd::TemporaryObjectCount(), 0u);
  DestroyWindow(a);
  DestroyWindow(b);
}

}  // namespace
}  // namespace tvx
