// Keyboard input goes to the window that has the focus when the key is taken from the queue,
// not when it was posted: keys typed ahead follow a focus change made by earlier input.
#include <gtest/gtest.h>

#include "platform/present/headless/headless_presenter.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/input.h"

namespace tvx {
namespace {

TEST(KeyboardInput, TypedAheadKeysGoToTheFocusAtTheTimeTheyAreTaken) {
  set_presenter(std::make_unique<HeadlessPresenter>());
  HWND owner = CreateWindowEx(0, kDialogClass, "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0);
  HWND first = CreateWindowEx(0, kEditClass, "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, owner, 1);
  HWND second = CreateWindowEx(0, kEditClass, "", WS_CHILD | WS_VISIBLE, 10, 40, 100, 20, owner, 2);
  ASSERT_TRUE(owner && first && second);
  SetFocus(first);
  ASSERT_TRUE(input::type_character('a'));
  // The focus moves before the queued key is taken (as a Tab typed just before it would).
  SetFocus(second);
  PumpPendingMessages();
  EXPECT_EQ(GetWindowText(first), "");
  EXPECT_EQ(GetWindowText(second), "a");
  DestroyWindow(owner);
  set_presenter(nullptr);
}

TEST(KeyboardInput, KeysWithNoWindowToTakeThemAreDropped) {
  set_presenter(std::make_unique<HeadlessPresenter>());
  HWND owner = CreateWindowEx(0, kDialogClass, "Owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0);
  SetActiveWindow(owner);
  ASSERT_TRUE(input::type_character('a'));
  DestroyWindow(owner);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_KEYDOWN, WM_SYSCHAR, PM_REMOVE));
  set_presenter(nullptr);
}

}  // namespace
}  // namespace tvx
