// The message list's edit control tells its parent about a double click, after it has selected
// the word under the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "messages/my_edit_ctrl.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/input.h"
#include "platform/user/window_system.h"

namespace tvx {
namespace {

// A dialog procedure records what it hears while the test double-clicks a subclassed edit control
// inside its dialog. The test points g_heard at a Heard on its own stack, and Listen appends to
// both vectors for each WM_NOTIFY, so entries with the same index belong to the same notification.
// The selection is read during the notification, which is what lets the test prove the order of
// the two events.
struct Heard {
  std::vector<std::pair<WPARAM, NMHDR>> notes;
  std::vector<std::pair<DWORD, DWORD>> selection_then;
};
Heard* g_heard = nullptr;

INT_PTR Listen(HWND dialog, UINT message, WPARAM wp, LPARAM lp) {
  if (message == WM_NOTIFY && g_heard) {
    // The header is copied because the pointer in lp need only stay valid while the message is
    // handled.
    g_heard->notes.emplace_back(wp, *reinterpret_cast<const NMHDR*>(lp));
    DWORD start = 0, end = 0;
    SendMessage(GetDlgItem(dialog, 1091), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    g_heard->selection_then.emplace_back(start, end);
    return TRUE;
  }
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

TEST(MyEditCtrl, ADoubleClickSelectsTheWordThenTellsTheParent) {
  if (!CurrentHeadlessPresenter()) set_presenter(std::make_unique<HeadlessPresenter>());
  DialogTemplate t;
  t.caption = "Parent";
  t.cx = 200, t.cy = 80;
  t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION;
  t.items = {MakeControl(ControlKind::edit, 1091, "", 5, 5, 190, 70, ES_MULTILINE | ES_READONLY | WS_BORDER)};
  Heard heard;
  g_heard = &heard;
  HWND dialog = CreateDialogIndirectParam(t, nullptr, &Listen, 0);
  ASSERT_NE(dialog, nullptr);
  HWND control = GetDlgItem(dialog, 1091);
  SetWindowText(control, "pump\r\nvessel");
  CMyEditCtrl edit;
  ASSERT_TRUE(edit.SubclassWindow(control));
  RECT r{};
  GetWindowRect(control, &r);
  // The offset from the control's corner lands in the first line. "pump" covers characters 0 to 3,
  // and EM_GETSEL gives an exclusive end, hence the expected pair 0 and 4.
  input::double_click(POINT{r.left + 8, r.top + 6});  // on "pump"
  PumpPendingMessages();
  ASSERT_EQ(heard.notes.size(), 1u);
  EXPECT_EQ(heard.notes[0].first, 1091u);
  EXPECT_EQ(heard.notes[0].second.code, static_cast<UINT>(NM_DBLCLK));
  EXPECT_EQ(heard.notes[0].second.hwndFrom, control);
  EXPECT_EQ(heard.notes[0].second.idFrom, 1091u);
  EXPECT_EQ(heard.selection_then[0], (std::pair<DWORD, DWORD>{0, 4})) << "the word was selected first";
  // Listen ignores notifications once this is null, so nothing sent during the teardown is
  // recorded.
  g_heard = nullptr;
  edit.UnsubclassWindow();
  DestroyWindow(dialog);
}

}  // namespace
}  // namespace tvx
