// process_events: the waiting messages are delivered, in order, and the call returns.
#include <gtest/gtest.h>

#include <vector>

#include "platform/present/headless/headless_presenter.h"
#include "platform/user/host_window.h"
#include "tvx/util.h"

namespace tvx {
namespace {

LRESULT Record(HWND, UINT message, WPARAM wp, LPARAM, void* user) {
  if (message >= WM_USER) static_cast<std::vector<WPARAM>*>(user)->push_back(wp);
  return 0;
}

TEST(ProcessEvents, DeliversWhatWaitsAndReturns) {
  set_presenter(std::make_unique<HeadlessPresenter>());
  std::vector<WPARAM> got;
  HWND window = CreateHostWindow(Record, &got, "Target", RECT{0, 0, 100, 100});
  ASSERT_NE(window, nullptr);
  process_events();  // nothing waits: returns at once
  got.clear();
  for (WPARAM i = 1; i <= 3; ++i) PostMessage(window, WM_USER + 5, i, 0);
  process_events();
  EXPECT_EQ(got, (std::vector<WPARAM>{1, 2, 3}));
  DestroyWindow(window);
}

}  // namespace
}  // namespace tvx
