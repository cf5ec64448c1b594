// The modeless error list on a real X server: it lives while the host's own loop runs (every
// message through FilterDllMsg, the idle work through ProcessDllIdle), and a person moves it,
// scrolls it, double-clicks a message and closes it, all while the host keeps working; and a
// person stops its print job from the job's progress window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "integration/x11_fixture.h"
#include "messages/cap_errors.h"
#include "platform/gdi/printing.h"
#include "tvx/host.h"
#include "tvxdlg32.h"

// Last: Xlib's macros.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace tvx {
namespace {

using testing::centre;
using testing::dialog_of;
using testing::Geometry;
using testing::ModelPublisher;
using testing::ModelView;
using testing::settled_view;
using testing::XPerson;
using testing::XWindowId;
using namespace std::chrono_literals;

class X11ErrorList : public testing::X11DialogTest {
 protected:
  void TearDown() override {
    tvx_dlgs_close_errors(0);
    testing::X11DialogTest::TearDown();
  }
};

// Forty component blocks: the first one's reference is 42, the list scrolls.
std::string LongMessageText() {
  std::string text;
  for (int i = 0; i < 40; ++i) {
    text += "Component Item Description: Centrifugal pump number " + std::to_string(i) + "\r\n";
    text += "User Tag Number: P-" + std::to_string(100 + i) + "\r\n";
    text += "*Component Ref #: " + std::to_string(42 + i) + "\r\n";
    text += "   Design flow rate is missing.\r\n   Driver power is below the shaft power.\r\n\r\n";
  }
  return text;
}

struct HostSide {
  std::vector<intptr_t> components;
  int messages = 0;    // messages the host's loop fetched
  int idle_calls = 0;  // the host's idle work, done between them
  int highest_first_line = 0;
  std::vector<POINT> list_origins;  // where the list was, each time it moved
};

intptr_t Hear(tvx_hwnd, uint32_t message, uintptr_t, intptr_t lp, void* user) {
  if (message == WM_EDIT_COMPONENT) static_cast<HostSide*>(user)->components.push_back(lp);
  return 0;
}

// The host's loop while the list shows, as the suite's host runs it.
void RunHostLoop(HostSide& host) {
  const auto give_up = std::chrono::steady_clock::now() + 60s;
  tvx_msg msg{};
  while (g_pCapErrors && IsWindowVisible(g_pCapErrors->m_hWnd) && std::chrono::steady_clock::now() < give_up) {
    if (tvx_host_get_message(&msg, 1) <= 0) break;
    ++host.messages;
    if (!FilterDllMsg(&msg)) tvx_host_dispatch_message(&msg);
    ProcessDllIdle();
    ++host.idle_calls;
    if (!g_pCapErrors || !g_pCapErrors->m_hWnd) break;
    RECT r{};
    GetWindowRect(g_pCapErrors->m_hWnd, &r);
    if (host.list_origins.empty() || host.list_origins.back().x != r.left || host.list_origins.back().y != r.top)
      host.list_origins.push_back(POINT{r.left, r.top});
    host.highest_first_line =
        std::max(host.highest_first_line, static_cast<int>(SendDlgItemMessage(g_pCapErrors->m_hWnd, 1091,
                                                                              EM_GETFIRSTVISIBLELINE)));
  }
}

TEST_F(X11ErrorList, APersonMovesScrollsDoubleClicksAndClosesItWhileTheHostWorks) {
  const std::string file = installation_.dir().write("errors.txt", LongMessageText());
  HostSide host;
  tvx_hwnd window = tvx_host_create_window("Host", &Hear, &host);
  ASSERT_NE(window, nullptr);
  ModelPublisher model({{1091, {}}, {1003, {}}, {1004, {}}});
  Geometry moved_from{}, moved_to{};
  int16_t opened = answered(
      [&](XPerson& p) {
        XWindowId w = dialog_of(p, "Capital Cost Errors");
        ModelView v = settled_view(p, w);
        if (!w || !v.ready) return;
        // Moved, as a window manager moves it for a person dragging its caption.
        const Geometry at = p.geometry(w);
        moved_from = at;
        XMoveWindow(p.display(), w, at.x + 60, at.y + 40);
        XFlush(p.display());
        for (int i = 0; i < 200 && p.geometry(w).x == at.x; ++i) std::this_thread::sleep_for(10ms);
        moved_to = p.geometry(w);
        v = settled_view(p, w);
        if (!v.ready) return;
        // Scrolled with the keyboard and the wheel, then back to the top.
        const POINT text = centre(v.controls.at(1091));
        p.click(text.x, text.y);
        p.press(XK_Page_Down);
        p.press(XK_Page_Down);
        p.click(text.x, text.y, 5);
        std::this_thread::sleep_for(100ms);
        for (int i = 0; i < 12; ++i) p.press(XK_Page_Up);
        std::this_thread::sleep_for(100ms);
        // A double click on the first line, the first block's label.
        const RECT edit = v.controls.at(1091);
        p.click(edit.left + 30, edit.top + 8);
        p.click(edit.left + 30, edit.top + 8);
        std::this_thread::sleep_for(200ms);
        const POINT close = centre(v.controls.at(1003));
        p.click(close.x, close.y);
        p.wait_gone(w);
      },
      [&] {
        const int16_t r = tvx_dlgs_show_errors(window, file.c_str());
        if (r == 1) RunHostLoop(host);
        return r;
      });
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(host.components, (std::vector<intptr_t>{42}));
  EXPECT_GT(host.messages, 10);
  EXPECT_EQ(host.idle_calls, host.messages) << "the host's loop went on between the person's actions";
  EXPECT_GT(host.highest_first_line, 0) << "the list scrolled";
  ASSERT_GE(host.list_origins.size(), 2u) << "the window system followed the move";
  EXPECT_NE(moved_to.x, moved_from.x);
  EXPECT_EQ(host.list_origins.back().x - host.list_origins.front().x, moved_to.x - moved_from.x);
  EXPECT_EQ(host.list_origins.back().y - host.list_origins.front().y, moved_to.y - moved_from.y);

  // Closed by the person: hidden, still the open list until the host closes it.
  ASSERT_NE(g_pCapErrors, nullptr);
  EXPECT_FALSE(IsWindowVisible(g_pCapErrors->m_hWnd));
  EXPECT_EQ(tvx_dlgs_show_errors(window, file.c_str()), 0);
  EXPECT_EQ(tvx_dlgs_close_errors(0), 1);
  EXPECT_EQ(tvx_dlgs_close_errors(0), 0);
  tvx_host_destroy_window(window);
}

// A person prints a long list to a PDF file and, seeing the job's progress where the printer
// chooser stood, presses Esc there: the job stops and no file is left.
TEST_F(X11ErrorList, APersonStopsAPrintJobFromItsProgressWindow) {
  std::string text;
  for (int i = 0; i < 150000; ++i) text += "Message " + std::to_string(i) + " of a long evaluation\r\n";
  const std::string file = installation_.dir().write("long.txt", text);
  const std::string pdf = installation_.dir().file("long.pdf");
  std::vector<gdi::PrintJobRecord> jobs;
  gdi::set_print_job_observer([&](const gdi::PrintJobRecord& r) { jobs.push_back(r); });
  bool saw_progress = false;
  int16_t opened = answered(
      [&](XPerson& p) {
        XWindowId list = dialog_of(p, "Capital Cost Errors");
        if (!list || !p.wait_for_keyboard(list)) return;
        p.press(XK_Return);  // Print, the default button
        XWindowId chooser = dialog_of(p, "Print");
        if (!chooser || !p.wait_for_keyboard(chooser)) return;
        p.press(XK_Tab);  // from the destinations (only the PDF file here) to the file's name
        p.type(pdf);
        p.press(XK_Return);
        XWindowId progress = dialog_of(p, "Printing");
        if (!progress || !p.wait_for_keyboard(progress)) return;
        saw_progress = true;
        p.press(XK_Escape);
        if (!p.wait_gone(progress)) return;
        if (p.wait_for_keyboard(list)) p.press(XK_Escape);
        p.wait_gone(list);
      },
      [&] {
        const int16_t r = tvx_dlgs_show_errors(nullptr, file.c_str());
        HostSide host;
        if (r == 1) RunHostLoop(host);
        return r;
      });
  gdi::set_print_job_observer({});
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(saw_progress);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_FALSE(jobs[0].completed);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  for (const auto& entry : std::filesystem::directory_iterator(installation_.dir().path()))
    EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
}

}  // namespace
}  // namespace tvx
