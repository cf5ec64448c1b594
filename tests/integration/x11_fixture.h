// What every real-window test shares: the program's own Xvfb (and, when TVX_TEST_WM names one, a
// window manager on it), the window system's view of the dialog handed to the person's thread,
// and a fixture that runs a call on the test's thread while a person answers on another.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "integration/model_publisher.h"
#include "integration/x_person.h"
#include "integration/xvfb_server.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/present/x11/x11_presenter.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/menu.h"
#include "support/script_session.h"

namespace tvx {
std::unique_ptr<Presenter> MakeX11Presenter();

namespace testing {

using namespace std::chrono_literals;

XvfbServer& server();
const std::string& server_problem();
// The window manager the tests run under ("" for a bare server).
const std::string& window_manager();

inline std::uint32_t rgb_of(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

using Person = std::function<void(XPerson&)>;

class X11DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without Xvfb a developer's machine skips these tests; CI, which installs it, must run them.
    if (!server().running()) {
      if (std::getenv("CI")) FAIL() << server_problem();
      GTEST_SKIP() << server_problem();
    }
    std::unique_ptr<Presenter> p = MakeX11Presenter();
    ASSERT_NE(p, nullptr) << "no connection to " << server().display();
    set_presenter(std::move(p));
  }
  void TearDown() override { set_presenter(std::make_unique<HeadlessPresenter>()); }

  // Runs the call on this thread while the person answers on another. Whatever the person
  // leaves open is hung up on after a while, so that a failing test ends instead of waiting.
  template <class Call>
  static auto answered(const Person& person, Call call) {
    std::atomic<bool> returned{false};
    std::thread t([&] {
      XPerson p(server().display());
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
    auto result = call();
    returned = true;
    t.join();
    return result;
  }

  TestInstallation installation_;
};

// The window system's view once it agrees with where the X server has the window: under a window
// manager the dialog is framed and placed after it first shows, and a person clicks where it is.
inline ModelView settled_view(XPerson& p, XWindowId w, std::chrono::milliseconds timeout = 10s) {
  ModelView v;
  for (auto until = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(20ms)) {
    v = ModelPublisher::wait(timeout);
    const Geometry g = p.geometry(w);
    if (v.ready && g.x == v.client_origin.x && g.y == v.client_origin.y) return v;
  }
  ADD_FAILURE() << "the window system never agreed with the X server on where the window is";
  return v;
}

// Finds the dialog with the caption once it has the keyboard, as a person waits to see it active
// before typing; fails the test when it does not come up.
inline XWindowId dialog_of(XPerson& p, const char* caption) {
  XWindowId w = p.wait_for_window(caption);
  EXPECT_NE(w, 0u) << "no window \"" << caption << "\" came up";
  if (w) EXPECT_TRUE(p.wait_for_keyboard(w)) << "the window \"" << caption << "\" never got the keyboard";
  return w;
}


}  // namespace testing
}  // namespace tvx
