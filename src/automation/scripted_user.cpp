#include "automation/scripted_user.h"

#include <algorithm>

#include "automation/window_kinds.h"
#include "automation/window_snapshot.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/window_record.h"

namespace tvx {

// trace_ is a reference, so the writer must outlive this object.
ScriptedUser::ScriptedUser(ParsedScript script, int line_count, bool accepted, TraceWriter& trace)
    : actions_(std::move(script.actions)),
      line_count_(line_count),
      stopped_(!accepted),
      trace_(trace),
      actions_performer_(trace) {}

void ScriptedUser::fail(int line, std::string message) {
  ScriptError e{line, std::move(message)};
  // Traced before e is moved into errors_, because the callback still reads its message.
  trace_.event("error", [&](JsonWriter& w) { w.key("line").number(e.line).key("message").string(e.message); });
  errors_.push_back(std::move(e));
  stopped_ = true;
}

void ScriptedUser::window_shown(HWND hwnd, bool shown) {
  auto pending = std::find(pending_windows_.begin(), pending_windows_.end(), hwnd);
  if (shown) {
    if (pending == pending_windows_.end()) pending_windows_.push_back(hwnd);
    return;
  }
  if (acted_on_ == hwnd) acted_on_ = nullptr;
  // Going away before the user was asked: traced now, while it still has its controls.
  if (pending != pending_windows_.end()) {
    pending_windows_.erase(pending);
    trace_window(hwnd);
  }
}

void ScriptedUser::trace_pending_windows() {
  std::vector<HWND> windows;
  // Swapped out first, so a window_shown call during the tracing changes the new list and not the
  // one being walked.
  windows.swap(pending_windows_);
  for (HWND h : windows) trace_window(h);
}

void ScriptedUser::trace_window(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  // A dropped combo list is part of its combo box.
  if (!w || w->is_host || w->class_name == kComboLBoxClass) return;
  if (std::optional<MessageBoxDetails> box = ReadMessageBox(hwnd)) {
    trace_.event("msgbox", [&](JsonWriter& j) {
      j.key("text").string(box->text).key("caption").string(box->caption).key("icon").string(box->icon);
      j.key("buttons").begin_array();
      for (const std::string& b : box->buttons) j.string(b);
      j.end_array();
    });
    return;
  }
  trace_.event("window", [&](JsonWriter& j) { WindowSnapshot::write_window(j, hwnd); });
}

void ScriptedUser::record(std::string_view kind, std::string_view json_fields) {
  trace_.event_fields(kind, json_fields);
}

bool ScriptedUser::next_action() {
  trace_pending_windows();
  if (stopped_ || finished_) return false;
  HWND top = HeadlessPresenter::waiting_window();
  // Only a host's loop waits: there is nothing the user could answer.
  if (!top) return false;
  acted_on_ = top;
  if (next_ >= actions_.size()) {
    fail(line_count_ + 1, "the script ended while " + UserActions::describe(top) + " waits");
    return false;
  }
  // Once an action: the steps that go on with it (a long text typed in parts, a chooser's
  // clicks) are not new questions to the user.
  if (step_ == 0) {
    trace_.event("ask", [&](JsonWriter& j) {
      j.key("line").number(actions_[next_].line).key("window").begin_object();
      WindowSnapshot::write_window(j, top);
      j.end_object();
    });
  }
  while (next_ < actions_.size()) {
    const ScriptAction& a = actions_[next_];
    StepResult r = actions_performer_.perform(a, step_, top);
    switch (r.kind) {
      case StepResult::Kind::done:
        ++next_, step_ = 0;
        continue;
      case StepResult::Kind::input:
        ++next_, step_ = 0;
        return true;
      case StepResult::Kind::more:
        ++step_;
        return true;
      case StepResult::Kind::failed:
        fail(a.line, r.message);
        return false;
    }
  }
  fail(line_count_ + 1, "the script ended while " + UserActions::describe(top) + " waits");
  return false;
}

bool ScriptedUser::acts_on(HWND progress) const {
  if (stopped_ || finished_ || next_ >= actions_.size() || HeadlessPresenter::waiting_window() != progress)
    return false;
  const ScriptAction& a = actions_[next_];
  if (a.kind == ActionKind::dialog) return UserActions::is_named_window(a, progress);
  // The actions after a `dialog` line go on with its window; those that answer a chooser, a
  // message box or a menu are meant for another.
  const bool elsewhere = a.kind == ActionKind::msgbox || a.kind == ActionKind::menu ||
                         a.kind == ActionKind::menu_dismiss || a.kind == ActionKind::file ||
                         a.kind == ActionKind::file_cancel || a.kind == ActionKind::print ||
                         a.kind == ActionKind::print_cancel;
  return acted_on_ == progress && !elsewhere;
}

void ScriptedUser::finish() {
  if (finished_) return;
  trace_pending_windows();
  finished_ = true;
  if (stopped_ || next_ >= actions_.size()) return;
  const ScriptAction& a = actions_[next_];
  if (step_ > 0) fail(a.line, "the window went away before this action was finished");
  else if (a.kind == ActionKind::dialog && a.template_id >= 0)
    fail(a.line, "the window of template #" + std::to_string(a.template_id) + " never came");
  else if (a.kind == ActionKind::dialog) fail(a.line, "window \"" + a.text + "\" never came");
  else fail(a.line, "no window waited for this action");
}

}  // namespace tvx
