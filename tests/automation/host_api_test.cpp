// Host windows through the C interface: a wrapped X11 window hears WM_EDIT_COMPONENT once the
// host gives it a callback.
#include <gtest/gtest.h>

#include <vector>

#include "platform/user/window_system.h"
#include "tvx/host.h"
#include "tvxdlg32.h"

namespace tvx {
namespace {

struct Heard {
  std::vector<std::pair<uint32_t, intptr_t>> messages;
};

intptr_t listen(tvx_hwnd, uint32_t message, uintptr_t, intptr_t lparam, void* user) {
  if (message == WM_EDIT_COMPONENT) static_cast<Heard*>(user)->messages.emplace_back(message, lparam);
  return 7;
}

TEST(HostApi, AWrappedWindowHearsMessagesThroughItsCallback) {
  tvx_host_set_presenter("headless");
  tvx_hwnd wrapped = tvx_host_wrap_x11_window(0x5a0001);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ(tvx_host_wrap_x11_window(0x5a0001), wrapped);  // the same id, the same handle
  EXPECT_EQ(SendMessage(wrapped, WM_EDIT_COMPONENT, 1, 42), 0);  // nobody listens yet

  Heard heard;
  ASSERT_EQ(tvx_host_set_callback(wrapped, &listen, &heard), 1);
  EXPECT_EQ(SendMessage(wrapped, WM_EDIT_COMPONENT, 1, 4711), 7);
  ASSERT_EQ(heard.messages.size(), 1u);
  EXPECT_EQ(heard.messages[0].second, 4711);

  EXPECT_EQ(tvx_host_set_callback(nullptr, &listen, &heard), 0);
  EXPECT_EQ(tvx_host_destroy_window(wrapped), 1);
  EXPECT_EQ(tvx_host_set_callback(wrapped, &listen, &heard), 0);  // gone
}

}  // namespace
}  // namespace tvx
