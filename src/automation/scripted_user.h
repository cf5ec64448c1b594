// The scripted user: the headless presenter asks it for the next action whenever the queue is
// empty and a window waits. It writes the waiting window's state to the trace ("ask"), performs
// the script's next actions until one gives input, and reports script errors with their line.
// After an error, or when the script has run out, it gives no more input: the presenter then
// closes each waiting window through its close box, so nothing hangs.
#pragma once
#include <string_view>
#include <vector>

#include "automation/script_action.h"
#include "automation/trace_writer.h"
#include "automation/user_actions.h"

namespace tvx {

class ScriptedUser {
 public:
  // accepted: false for a script that had syntax errors, which runs no action at all.
  ScriptedUser(ParsedScript script, int line_count, bool accepted, TraceWriter& trace);

  // The presenter's user: true when it put input into the queue.
  bool next_action();
  // Whether the next action is meant for this window that shows the progress of work (a `dialog`
  // line names it, or follows one that named it): the user is then asked while the work runs,
  // and acts on it as on any waiting window.
  bool acts_on(HWND progress) const;
  // The presenter's window watcher: windows shown are traced once their state has settled (when
  // the user is next asked, or when they go away before that).
  void window_shown(HWND hwnd, bool shown);
  // The presenter's recorder.
  void record(std::string_view kind, std::string_view json_fields);

  // The script is over: actions that were never reached are an error.
  void finish();
  const std::vector<ScriptError>& errors() const { return errors_; }

 private:
  void fail(int line, std::string message);
  void trace_pending_windows();
  void trace_window(HWND hwnd);

  std::vector<ScriptAction> actions_;
  int line_count_ = 0;
  size_t next_ = 0;         // the action to perform next
  int step_ = 0;            // the step of that action
  bool stopped_ = false;    // after an error, or for a refused script: no more actions
  HWND acted_on_ = nullptr;  // the window the user was last asked about
  bool finished_ = false;
  std::vector<ScriptError> errors_;
  TraceWriter& trace_;
  UserActions actions_performer_;
  std::vector<HWND> pending_windows_;  // shown, not yet traced
};

}  // namespace tvx
