// Host windows: a host's callback hears what is sent to its window, a wrapped X window keeps one
// handle, and the trace's hook sees every message.
#include <vector>

#include "platform/dialog_harness.h"
#include "platform/user/host_window.h"

namespace tvx {
namespace {

constexpr UINT WM_EDIT_COMPONENT_MSG = 0x04CD;

struct Heard {
  UINT msg;
  WPARAM wp;
  LPARAM lp;
  friend bool operator==(const Heard&, const Heard&) = default;
};

LRESULT Callback(HWND, UINT msg, WPARAM wp, LPARAM lp, void* user) {
  static_cast<std::vector<Heard>*>(user)->push_back({msg, wp, lp});
  return msg == WM_EDIT_COMPONENT_MSG ? 77 : 5;
}

class HostWindowTest : public testing::DialogHarness {
 protected:
  void SetUp() override {
    DialogHarness::SetUp();
    saved_hook_ = SetHostMessageHook({});
  }
  void TearDown() override {
    SetHostMessageHook(std::move(saved_hook_));
    DialogHarness::TearDown();
  }
  HostMessageHook saved_hook_;
  static bool heard(const std::vector<Heard>& v, UINT msg) {
    for (const Heard& h : v)
      if (h.msg == msg) return true;
    return false;
  }
};

TEST_F(HostWindowTest, TheCallbackHearsMessagesAndAnswersThoseOfTheApplication) {
  std::vector<Heard> heard_by_host;
  HWND host = CreateHostWindow(Callback, &heard_by_host, "Estimator", RECT{10, 10, 610, 410});
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(IsHostWindow(host));
  EXPECT_EQ(GetActiveWindow(), host);
  heard_by_host.clear();
  EXPECT_EQ(SendMessage(host, WM_EDIT_COMPONENT_MSG, 1, 1234), 77);
  EXPECT_EQ(heard_by_host, (std::vector<Heard>{{WM_EDIT_COMPONENT_MSG, 1, 1234}}));
  // The window system's own messages keep their default answers; the host hears them too.
  EXPECT_TRUE(SetWindowText(host, "Renamed"));
  EXPECT_EQ(GetWindowText(host), "Renamed");
  EXPECT_TRUE(heard(heard_by_host, WM_SETTEXT));
  // The library does not close a host's window.
  SendMessage(host, WM_CLOSE);
  EXPECT_TRUE(IsWindow(host));
  EXPECT_TRUE(heard(heard_by_host, WM_CLOSE));
  DestroyWindow(host);
  EXPECT_TRUE(heard(heard_by_host, WM_DESTROY));
}

TEST_F(HostWindowTest, AWrappedWindowKeepsOneHandle) {
  HWND a = WrapForeignWindow(0x2a00007);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(WrapForeignWindow(0x2a00007), a);
  HWND b = WrapForeignWindow(0x2a00009);
  EXPECT_NE(b, a);
  EXPECT_EQ(ForeignWindowId(a), 0x2a00007u);
  EXPECT_EQ(FindWindowRecord(a)->is_host, true);
  EXPECT_EQ(WrapForeignWindow(0), nullptr);
  EXPECT_EQ(ForeignWindowId(nullptr), 0u);
  // A wrapped window is not a window of ours to click: no point of the screen hits it.
  EXPECT_EQ(WindowFromPoint(POINT{0, 0}), nullptr);
  DestroyWindow(a);
  DestroyWindow(b);
}

TEST_F(HostWindowTest, TheHookSeesEveryMessageToHostWindowsOnly) {
  std::vector<std::pair<HWND, UINT>> seen;
  SetHostMessageHook([&](HWND h, UINT msg, WPARAM, LPARAM) { seen.push_back({h, msg}); });
  HWND host = WrapForeignWindow(0x3000001);
  seen.clear();
  SendMessage(host, WM_EDIT_COMPONENT_MSG, 1, 9);
  PostMessage(host, WM_USER + 7, 0, 0);
  PumpPendingMessages();
  EXPECT_EQ(seen, (std::vector<std::pair<HWND, UINT>>{{host, WM_EDIT_COMPONENT_MSG}, {host, WM_USER + 7}}));
  // The messages of a dialog the host owns are not the host's.
  testing::DialogLog log;
  HWND d = CreateDialogIndirectParam(testing::MakeTestTemplate({}), host, testing::TestDialogProc,
                                     reinterpret_cast<LPARAM>(&log));
  ASSERT_NE(d, nullptr);
  seen.clear();
  SendMessage(d, WM_USER + 9);
  EXPECT_TRUE(seen.empty());
  DestroyWindow(d);
  DestroyWindow(host);
}

}  // namespace
}  // namespace tvx
