// Shared by the afx tests: a headless presenter whose user performs queued actions one at a time
// (each time the queue runs dry, as a person answers what is on the screen), input helpers that
// go in where a person's input would, and a small application object that records help requests.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/afx/app.h"
#include "platform/afx/chooser_steps.h"
#include "platform/afx/dialog_templates.h"
#include "platform/afx/wnd.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/input.h"
#include "platform/user/message_box.h"

namespace tvx::testing {

// The application object of the tests: named, and it keeps the help requests it gets.
class RecordingApp : public CWinApp {
 public:
  RecordingApp() : CWinApp("Afx Test App") {}
  void WinHelp(DWORD_PTR data, UINT command) override { help.push_back({data, command}); }
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map(CWinApp::GetMessageMap(), {Command<&CWinApp::OnHelp>(ID_HELP)});
    return &map;
  }
  struct Help {
    DWORD_PTR data;
    UINT command;
    friend bool operator==(const Help&, const Help&) = default;
  };
  std::vector<Help> help;
};

class AfxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto p = std::make_unique<HeadlessPresenter>();
    p->set_user([this] { return next_action(); });
    set_presenter(std::move(p));
  }

  void TearDown() override {
    actions_.clear();
    for (HWND h : GetTopLevelWindows()) DestroyWindow(h);
    PumpPendingMessages();
    CWnd::DeleteTempMap();
    for (int id : templates_) UnregisterDialogTemplate(id);
  }

  // The user's next actions, run one each time the program waits for input. Typed characters
  // reach a control only after the keys that type them are handled, so typing and the key that
  // confirms it are two actions, as a person's are.
  void then(std::function<void()> action) { actions_.push_back(std::move(action)); }
  bool next_action() {
    if (actions_.empty()) return false;
    auto action = std::move(actions_.front());
    actions_.pop_front();
    action();
    return true;
  }
  bool all_actions_done() const { return actions_.empty(); }
  // From inside an action: the user's very next action, before those already waiting.
  void next(std::function<void()> action) { actions_.push_front(std::move(action)); }
  // From inside an action: a chooser's answer, its first step now and the others as the user's
  // very next actions.
  void answer_with(const ChooserSteps& steps) {
    ASSERT_FALSE(steps.empty()) << "the window is not the chooser expected";
    actions_.insert(actions_.begin(), steps.begin() + 1, steps.end());
    steps.front()();
  }

  void register_template(int id, const DialogTemplate& t) {
    RegisterDialogTemplate(id, t);
    templates_.push_back(id);
  }

  // Input as a person gives it, to the window that has the focus (or under the pointer).
  static void press(UINT vk, bool shift = false) { input::press_key(vk, 0, shift); }
  static void press_with_ctrl(UINT vk, bool shift = false) {
    input::key(VK_CONTROL, true);
    input::press_key(vk, 0, shift);
    input::key(VK_CONTROL, false);
  }
  static void type(std::string_view text) {
    for (unsigned char c : text) input::type_character(c);
  }
  static void click(HWND control) { input::click(input::center_of(control)); }
  static void double_click(HWND control) { input::double_click(input::center_of(control)); }
  // A control of the window the user is looking at (the active window).
  static HWND item(int id) { return GetDlgItem(GetActiveWindow(), id); }
  static void click_item(int id) { click(item(id)); }
  // The message box that is up, nullptr when none.
  static const MessageBoxInfo* message_box() { return GetMessageBoxInfo(GetActiveWindow()); }
  static void answer_message_box(int button) { click(GetDlgItem(GetActiveWindow(), button)); }

  RecordingApp app_;

 private:
  std::deque<std::function<void()>> actions_;
  std::vector<int> templates_;
};

// A small dialog: OK (default), Cancel, and whatever controls a test adds.
inline DialogTemplate SmallDialog(std::string caption, std::vector<DialogItemTemplate> extra = {}) {
  DialogTemplate t;
  t.caption = std::move(caption);
  t.cx = 220;
  t.cy = 120;
  t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  t.items = std::move(extra);
  t.items.push_back(MakeControl(ControlKind::default_push_button, IDOK, "OK", 110, 100, 50, 14, WS_TABSTOP));
  t.items.push_back(MakeControl(ControlKind::push_button, IDCANCEL, "Cancel", 165, 100, 50, 14, WS_TABSTOP));
  return t;
}

}  // namespace tvx::testing
