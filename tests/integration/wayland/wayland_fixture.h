// What every real-window test on Wayland shares: the program's own headless sway, and a fixture
// that runs a call on the test's thread with the Wayland presenter while a person answers on
// another.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "integration/model_publisher.h"
#include "integration/wayland/sway_server.h"
#include "integration/wayland/wayland_person.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/present/wayland/wayland_presenter.h"
#include "support/script_session.h"

namespace tvx {
std::unique_ptr<Presenter> MakeWaylandPresenter(std::string* why);

namespace testing {

SwayServer& sway();
const std::string& sway_problem();
// The person at it, for the whole program: the pointer is made once, so that no client sees the
// seat's pointer come and go between answers (sway takes an open popup down when it does).
WaylandPerson& person();

// A presenter on the compositor of the runtime folder and socket given (the environment is put
// back afterwards); nullptr when it cannot connect.
std::unique_ptr<Presenter> PresenterOn(const std::string& runtime_dir, const std::string& socket);

using WaylandAnswer = std::function<void(WaylandPerson&)>;

class WaylandDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without sway a developer's machine skips these tests; CI, which installs it, must run them.
    if (!sway().running()) {
      if (std::getenv("CI")) FAIL() << sway_problem();
      GTEST_SKIP() << sway_problem();
    }
    std::unique_ptr<Presenter> p = PresenterOn(sway().runtime_dir(), sway().socket());
    ASSERT_NE(p, nullptr) << "no connection to " << sway().socket();
    set_presenter(std::move(p));
  }
  void TearDown() override { set_presenter(std::make_unique<HeadlessPresenter>()); }

  // Runs the call on this thread while the person answers on another; whatever the person
  // leaves open is closed after a while (by the compositor going), so a failing test ends.
  template <class Call>
  static auto answered(const WaylandAnswer& person, Call call) {
    std::atomic<bool> returned{false};
    std::thread t([&] {
      WaylandPerson& p = testing::person();
      person(p);
      for (int i = 0; i < 500 && !returned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      if (!returned) {
        ADD_FAILURE() << "the call did not return after the person's answer";
        p.key("Escape");
        for (int i = 0; i < 200 && !returned; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!returned) sway().kill_now();
      }
    });
    auto result = call();
    returned = true;
    t.join();
    return result;
  }

  TestInstallation installation_;
};

}  // namespace testing
}  // namespace tvx
