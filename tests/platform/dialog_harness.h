// Dialogs driven as a person drives them: a test lists the user's steps, and the headless
// presenter runs one each time a loop (modal dialog, message box, menu) waits for input. A test
// dialog procedure records what its dialog receives.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/present/headless/headless_presenter.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/input.h"
#include "platform/user/window_record.h"

namespace tvx::testing {

// Records what a person would have noticed besides the windows: beeps and the modal loops.
class RecordingPresenter : public HeadlessPresenter {
 public:
  void beep(UINT type) override { beeps.push_back(type); }
  void modal_started(HWND hwnd) override { modal.push_back({hwnd, true}); }
  void modal_ended(HWND hwnd) override { modal.push_back({hwnd, false}); }
  void window_shown(HWND hwnd, bool visible) override {
    if (visible) shown.push_back(hwnd);
    HeadlessPresenter::window_shown(hwnd, visible);
  }

  struct ModalEvent {
    HWND hwnd;
    bool started;
    friend bool operator==(const ModalEvent&, const ModalEvent&) = default;
  };
  std::vector<UINT> beeps;
  std::vector<ModalEvent> modal;
  std::vector<HWND> shown;
};

struct Command {
  int id = 0;
  UINT code = 0;
  bool from_control = false;  // lParam named a control
  friend bool operator==(const Command&, const Command&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const Command& c) {
  return os << "{" << c.id << ", " << c.code << (c.from_control ? ", control}" : ", 0}");
}

// What a test dialog does and what it received. Passed as the dialog's creation parameter.
struct DialogLog {
  // Settings.
  std::map<int, INT_PTR> end_on;  // a command with this id ends the dialog with this code
  INT_PTR init_answer = TRUE;     // WM_INITDIALOG's answer
  int init_focus_id = 0;          // WM_INITDIALOG gives this control the focus itself
  bool end_in_init = false;       // WM_INITDIALOG ends the dialog at once, with code 7
  bool answer_command_help = true;
  std::function<void(HWND dialog)> on_init;              // runs in WM_INITDIALOG
  std::function<void(HWND dialog, int id)> on_command;  // runs for each WM_COMMAND

  // Records.
  HWND hwnd = nullptr;
  int init_wparam_id = 0;  // id of the control WM_INITDIALOG named for the focus
  std::vector<Command> commands;
  std::vector<HELPINFO> helps;
  int command_helps = 0;
};

inline INT_PTR TestDialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* log = reinterpret_cast<DialogLog*>(GetWindowLongPtr(hwnd, DWL_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      log = reinterpret_cast<DialogLog*>(lp);
      SetWindowLongPtr(hwnd, DWL_USER, lp);
      log->hwnd = hwnd;
      log->init_wparam_id = wp ? GetDlgCtrlID(reinterpret_cast<HWND>(wp)) : 0;
      if (log->init_focus_id) SetFocus(GetDlgItem(hwnd, log->init_focus_id));
      if (log->end_in_init) EndDialog(hwnd, 7);
      if (log->on_init) log->on_init(hwnd);
      return log->init_answer;
    }
    case WM_COMMAND: {
      if (!log) return FALSE;
      int id = LOWORD(wp);
      // Clicks and the dialog's own commands; controls' other notifications (EN_CHANGE, ...) are
      // not what these tests look at.
      if (HIWORD(wp) == BN_CLICKED) log->commands.push_back(Command{id, HIWORD(wp), lp != 0});
      if (log->on_command) log->on_command(hwnd, id);
      if (auto it = log->end_on.find(id); it != log->end_on.end()) EndDialog(hwnd, it->second);
      return TRUE;
    }
    case WM_HELP:
      if (log) log->helps.push_back(*reinterpret_cast<const HELPINFO*>(lp));
      return TRUE;
    case WM_COMMANDHELP:
      if (!log) return FALSE;
      ++log->command_helps;
      SetWindowLongPtr(hwnd, DWL_MSGRESULT, log->answer_command_help ? TRUE : FALSE);
      return log->answer_command_help ? TRUE : FALSE;
    default: return FALSE;
  }
}

// A small dialog in "MS Sans Serif" 8 with the given controls.
inline DialogTemplate MakeTestTemplate(std::vector<DialogItemTemplate> items, DWORD style = WS_VISIBLE) {
  DialogTemplate t;
  t.caption = "Test";
  t.x = 10, t.y = 10, t.cx = 200, t.cy = 120;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | style;
  t.items = std::move(items);
  return t;
}

class DialogHarness : public ::testing::Test {
 protected:
  void SetUp() override {
    auto p = std::make_unique<RecordingPresenter>();
    presenter_ = p.get();
    presenter_->set_user([this] { return next_step(); });
    set_presenter(std::move(p));
  }

  void TearDown() override {
    for (HWND h : GetTopLevelWindows()) DestroyWindow(h);
    PumpPendingMessages();
    set_presenter(std::make_unique<HeadlessPresenter>());
  }

  // The user's next action, run when a loop waits for input. Without steps left the user is
  // gone, and the presenter closes the waiting window.
  void step(std::function<void()> action) { steps_.push_back(std::move(action)); }
  // One step per action, each looking at the state the action before left (`look` runs before
  // every action but the first, then once more before `last`).
  void steps_looking(const std::vector<std::function<void()>>& actions, std::function<void()> look,
                     std::function<void()> last) {
    for (size_t i = 0; i < actions.size(); ++i)
      step([=] {
        if (i > 0) look();
        actions[i]();
      });
    step([=] {
      look();
      last();
    });
  }
  int steps_left() const { return static_cast<int>(steps_.size()); }

  // Input as a person gives it.
  static void key(UINT vk, bool shift = false) { input::press_key(vk, 0, shift); }
  static void click(HWND hwnd) { input::click(input::center_of(hwnd)); }
  static void close_box(HWND top) { PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0); }

  // The control of the active dialog with the focus, by id (0 when none has it).
  static int focused_id() {
    HWND f = GetFocus();
    return f ? GetDlgCtrlID(f) : 0;
  }
  static DWORD button_type(HWND dialog, int id) {
    return static_cast<DWORD>(GetWindowLongPtr(GetDlgItem(dialog, id), GWL_STYLE)) & BS_TYPEMASK;
  }

  RecordingPresenter* presenter_ = nullptr;

 private:
  bool next_step() {
    if (steps_.empty()) return false;
    std::function<void()> action = std::move(steps_.front());
    steps_.pop_front();
    action();
    return true;
  }

  std::deque<std::function<void()>> steps_;
};

}  // namespace tvx::testing
