/*
 * Runs one script at a time against the headless presenter. begin parses the text, traces each bad
 * line, builds the scripted user and hooks it into the presenter; end finishes the user, unhooks
 * it, adds up the errors and commits the trace. A run lasts as long as user_ is set, even when
 * lines were refused, so begin is to be paired with end in either case.
 */
#include "automation/automation_session.h"

#include "automation/recording_hooks.h"
#include "automation/script_parser.h"
#include "platform/present/headless/headless_presenter.h"

namespace tvx {
namespace {

// A last line without a line feed still counts: "a\nb" gives 1 + 1 = 2, and "a\nb\n" gives 2 + 0.
int count_lines(std::string_view text) {
  if (text.empty()) return 0;
  int n = 0;
  for (char c : text) n += c == '\n';
  return n + (text.back() == '\n' ? 0 : 1);
}

}  // namespace

AutomationSession& AutomationSession::instance() {
  static AutomationSession s;
  return s;
}

int AutomationSession::begin(std::string_view script) {
  // Ends a run still open before first_error_ is cleared, so that its errors do not show up as
  // this script's.
  if (running()) end();
  first_error_.clear();
  ParsedScript parsed = ParseScript(script);
  refused_errors_ = static_cast<int>(parsed.errors.size());
  for (const ScriptError& e : parsed.errors) {
    trace_.event("error", [&](JsonWriter& w) { w.key("line").number(e.line).key("message").string(e.message); });
    if (first_error_.empty()) first_error_ = e.text();
  }
  bool accepted = parsed.errors.empty();
  user_ = std::make_unique<ScriptedUser>(std::move(parsed), count_lines(script), accepted, trace_);
  HeadlessPresenter* headless = CurrentHeadlessPresenter();
  if (!headless) {
    auto made = std::make_unique<HeadlessPresenter>();
    headless = made.get();
    set_presenter(std::move(made));
  }
  attach(*headless);
  return refused_errors_;
}

void AutomationSession::attach(HeadlessPresenter& p) {
  InstallRecordingHooks();
  attached_ = &p;
  // The callbacks hold this bare pointer, so detach has to come before user_ is reset.
  ScriptedUser* user = user_.get();
  p.set_user([user] { return user->next_action(); });
  p.set_window_watcher([user](HWND hwnd, bool shown) { user->window_shown(hwnd, shown); });
  p.set_interest([user](HWND progress) { return user->acts_on(progress); });
  p.set_recorder([user](std::string_view kind, std::string_view fields) { user->record(kind, fields); });
}

void AutomationSession::detach() {
  // The host may have chosen another presenter meanwhile; only the one attached is touched.
  if (attached_ && CurrentHeadlessPresenter() == attached_) {
    attached_->set_user({});
    attached_->set_window_watcher({});
    attached_->set_interest({});
    attached_->set_recorder({});
  }
  attached_ = nullptr;
}

int AutomationSession::end() {
  if (!running()) return 0;
  user_->finish();
  detach();
  // This refers into the user, so the text and the count are taken before the reset.
  const std::vector<ScriptError>& errors = user_->errors();
  if (first_error_.empty() && !errors.empty()) first_error_ = errors.front().text();
  int count = refused_errors_ + static_cast<int>(errors.size());
  user_.reset();
  refused_errors_ = 0;
  // A trace that could not be written is an error of the run: what was recorded is lost.
  if (!trace_.commit()) {
    ++count;
    if (first_error_.empty()) first_error_ = trace_.failure();
  }
  return count;
}

}  // namespace tvx
