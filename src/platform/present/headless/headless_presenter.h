// The presenter without a screen: nothing is drawn; a scripted user (when one is attached)
// answers every window. Without a script, a window that waits for input is closed through its
// close box (and destroyed if it will not close), so that no call ever waits for a person who is
// not there.
//
// What a person would have noticed goes to the recorder as an event kind and its JSON members:
// beeps, the clipboard, and what others report through note() (the trace's recording hooks,
// src/automation/recording_hooks.h: help locations, file writes, print jobs, host messages).
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/user/presenter.h"

namespace tvx {

class HeadlessPresenter : public Presenter {
 public:
  // The user: asked for the next action when the queue is empty; returns false when it has no
  // more actions. Input it gives goes into the queue through tvx::input.
  using User = std::function<bool()>;
  // Receives an event's kind and its members as JSON text ("path":"x","written":true).
  using Recorder = std::function<void(std::string_view kind, std::string_view json_fields)>;
  // Told when a top-level window is shown (true) and when it is hidden or destroyed (false).
  using WindowWatcher = std::function<void(HWND hwnd, bool shown)>;
  // Whether the user's next action is meant for a window that shows the progress of work.
  using Interest = std::function<bool(HWND progress)>;

  HeadlessPresenter();

  // Called when a headless presenter is made (the library puts the trace's recording hooks here).
  using MadeHook = void (*)();
  static void set_made_hook(MadeHook hook);

  void set_user(User user) { user_ = std::move(user); }
  void set_recorder(Recorder recorder) { recorder_ = std::move(recorder); }
  void set_window_watcher(WindowWatcher watcher) { watcher_ = std::move(watcher); }
  void set_interest(Interest interest) { interest_ = std::move(interest); }
  void set_desktop(RECT desktop) { desktop_ = desktop; }
  // Monitors' work areas, the primary first (none: the desktop is one monitor).
  void set_monitors(std::vector<RECT> work_areas) { monitors_ = std::move(work_areas); }

  bool wait_input(std::optional<Clock::time_point> deadline) override;
  // The user is asked when its next action is meant for the progress window; without a script
  // nobody answers, and the work goes on.
  void offer_input(HWND progress) override;
  RECT desktop_rect() const override { return desktop_; }
  std::vector<RECT> monitor_work_areas() const override {
    return monitors_.empty() ? std::vector<RECT>{desktop_} : monitors_;
  }
  const char* name() const override { return "headless"; }
  void window_shown(HWND hwnd, bool visible) override;
  void window_destroyed(HWND hwnd) override;
  void beep(UINT type) override;
  void note(const std::string& kind, const std::string& json_fields) override;
  // The clipboard of its own: what is copied and what is pasted goes to the trace ("clipboard").
  void set_selection_text(Selection which, std::string utf8) override;
  std::optional<std::string> selection_text(Selection which) override;
  // Another program's copy, as a script gives it ("put" in the trace).
  void put_clipboard_text(std::string utf8);

  // The window that waits for the user: the active window when it is a visible, enabled window
  // of the library, else the last such top-level window made (a dropped combo list excepted).
  static HWND waiting_window();

 private:
  // Closes the waiting window through its close box, or destroys it when it is still there
  // after the previous close; false when there is none.
  bool close_top_window();

  User user_;
  Recorder recorder_;
  WindowWatcher watcher_;
  Interest interest_;
  RECT desktop_{0, 0, 1280, 1024};
  std::vector<RECT> monitors_;
  HWND last_closed_ = nullptr;  // asked to close and not yet gone
};

// The presenter in force when it is the headless one, else nullptr.
HeadlessPresenter* CurrentHeadlessPresenter();

}  // namespace tvx
