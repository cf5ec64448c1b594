// The reporting assistant on a real X server: the tabs switched from the keyboard (Ctrl+Tab and
// Ctrl+PageDown), the label edited, the spin arrows clicked, Apply pressed with its mnemonic and
// the sheet cancelled, by a person on a thread of its own with XTest input.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "integration/x11_fixture.h"
#include "platform/afx/property_sheet.h"
#include "tvx/lists.h"
#include "tvxdlg32.h"

// Last: Xlib's macros.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tvx {
namespace {

using namespace std::chrono_literals;
using testing::ModelPublisher;
using testing::ScratchDir;
using testing::XPerson;
using testing::XWindowId;

// What the controls of the sheet's page shown look like, published from the library's thread by
// a timer that runs inside the sheet's modal loop.
struct ControlView {
  RECT screen{};
  std::string text;
  bool visible = false;
  bool focused = false;
};

class PagePublisher {
 public:
  explicit PagePublisher(std::vector<int> ids) {
    std::lock_guard<std::mutex> lock(mutex());
    ids_() = std::move(ids);
    view().clear();
    timer_ = SetTimer(nullptr, 0, 20, &PagePublisher::publish);
  }
  ~PagePublisher() { KillTimer(nullptr, timer_); }
  PagePublisher(const PagePublisher&) = delete;
  PagePublisher& operator=(const PagePublisher&) = delete;

  // Waits until the control is as the check wants it; its last view either way.
  static ControlView wait_for(int id, const std::function<bool(const ControlView&)>& check,
                              std::chrono::milliseconds timeout = 5s) {
    ControlView last;
    for (auto until = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(10ms)) {
      std::lock_guard<std::mutex> lock(mutex());
      auto it = view().find(id);
      if (it == view().end()) continue;
      last = it->second;
      if (check(last)) return last;
    }
    return last;
  }

 private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::map<int, ControlView>& view() {
    static std::map<int, ControlView> v;
    return v;
  }
  static std::vector<int>& ids_() {
    static std::vector<int> ids;
    return ids;
  }
  static void publish(HWND, UINT, std::uintptr_t, DWORD) {
    HWND active = GetActiveWindow();
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(active));
    if (!sheet) return;
    std::map<int, ControlView> now;
    for (int i = 0; i < sheet->GetPageCount(); ++i) {
      CPropertyPage* page = sheet->GetPage(i);
      if (!page || !page->m_hWnd) continue;
      for (int id : ids_()) {
        HWND c = GetDlgItem(page->m_hWnd, id);
        if (!c) continue;
        ControlView v;
        GetWindowRect(c, &v.screen);
        v.text = GetWindowText(c);
        v.visible = IsWindowVisible(c);
        v.focused = GetFocus() == c;
        now[id] = v;
      }
    }
    std::lock_guard<std::mutex> lock(mutex());
    view() = now;
  }
  std::uintptr_t timer_ = 0;
};

// A key stroke with a modifier held, as the keyboard gives it.
void press_with(XPerson& p, unsigned long modifier, unsigned long keysym) {
  Display* d = p.display();
  const KeyCode mod = XKeysymToKeycode(d, modifier);
  XTestFakeKeyEvent(d, mod, True, CurrentTime);
  XSync(d, False);
  p.press(keysym);
  XTestFakeKeyEvent(d, mod, False, CurrentTime);
  XSync(d, False);
}

class ReportingX11 : public testing::X11DialogTest {};

TEST_F(ReportingX11, TheKeyboardSwitchesTabsAndApplyWritesWhileCancelKeepsIt) {
  const ScratchDir& dir = installation_.dir();
  const std::string tra = dir.write("costs.tra", "Reporting Assistant Template\r\nRun|250|_RUN_||||");
  const std::string data_file = dir.write("project.dat", "");
  tvx_list2_handle reports = list2_create(), report_templates = list2_create(), templates = list2_create();
  list2_append_to_end(reports, dir.file("plant.ics").c_str(), 0);
  list2_append_to_end(report_templates, tra.c_str(), 0);
  list2_append_to_end(templates, tra.c_str(), 0);

  ModelPublisher model({{IDOK, {}}});
  PagePublisher publisher({1062, 1140, 1135, 1136});
  std::string after_apply;
  const int16_t result = answered(
      [&](XPerson& p) {
        const XWindowId w = testing::dialog_of(p, "Reporting Assistant Options");
        if (!w) return;
        // Under a window manager the sheet is framed and placed first: clicks go where it is then.
        testing::settled_view(p, w);
        p.drawn_screenshot(w);
        p.focus(w);
        // Ctrl+Tab makes the template page and shows it.
        press_with(p, XK_Control_L, XK_Tab);
        const ControlView label = PagePublisher::wait_for(1140, [](const ControlView& v) { return v.visible && v.text == "Run"; });
        EXPECT_TRUE(label.visible) << "Ctrl+Tab did not show the template page";
        EXPECT_FALSE(PagePublisher::wait_for(1062, [](const ControlView& v) { return !v.visible; }).visible);
        // The label, retyped; Tab leaves it, which commits the entry.
        p.click((label.screen.left + label.screen.right) / 2, (label.screen.top + label.screen.bottom) / 2);
        EXPECT_TRUE(PagePublisher::wait_for(1140, [](const ControlView& v) { return v.focused; }).focused);
        p.press(XK_Home);
        p.press(XK_End, true);
        p.type("Renamed");
        p.press(XK_Tab);
        // The spin's upper arrow at the top of the range changes nothing; the lower one steps down.
        const ControlView spin = PagePublisher::wait_for(1136, [](const ControlView& v) { return v.visible; });
        const int x = (spin.screen.left + spin.screen.right) / 2;
        p.click(x, spin.screen.top + 2);
        EXPECT_EQ(PagePublisher::wait_for(1135, [](const ControlView& v) { return v.text != "250"; }, 300ms).text, "250");
        p.click(x, spin.screen.bottom - 3);
        EXPECT_EQ(PagePublisher::wait_for(1135, [](const ControlView& v) { return v.text == "249"; }).text, "249");
        // Alt+A is Apply.
        press_with(p, XK_Alt_L, XK_a);
        for (int i = 0; i < 200 && ScratchDir::read(tra).find("Renamed") == std::string::npos; ++i)
          std::this_thread::sleep_for(10ms);
        after_apply = ScratchDir::read(tra);
        // Ctrl+PageDown goes on to the next page, round to the first.
        press_with(p, XK_Control_L, XK_Next);
        EXPECT_TRUE(PagePublisher::wait_for(1062, [](const ControlView& v) { return v.visible; }).visible)
            << "Ctrl+PageDown did not show the report file page";
        press_with(p, XK_Control_L, XK_Next);
        EXPECT_TRUE(PagePublisher::wait_for(1140, [](const ControlView& v) { return v.visible; }).visible);
        // A further edit, then Esc: Cancel after Apply keeps what Apply wrote.
        p.click((label.screen.left + label.screen.right) / 2, (label.screen.top + label.screen.bottom) / 2);
        PagePublisher::wait_for(1140, [](const ControlView& v) { return v.focused; });
        p.type("Lost");
        p.press(XK_Tab);
        p.press(XK_Escape);
      },
      [&] { return tvx_dlgs_edit_repasst(nullptr, reports, report_templates, templates, data_file.c_str()); });

  EXPECT_EQ(result, 0);
  EXPECT_EQ(after_apply, "Reporting Assistant Template\r\nRenamed|249|_RUN_||||");
  EXPECT_EQ(ScratchDir::read(tra), after_apply);
  EXPECT_NE(ScratchDir::read(data_file).find("[Reporting Assistant Template Information]"), std::string::npos);
  list2_delete(reports);
  list2_delete(report_templates);
  list2_delete(templates);
}

}  // namespace
}  // namespace tvx
