// The library's one automation session: the trace and the scripted user of the script that
// runs, attached to the headless presenter while it runs.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "automation/scripted_user.h"
#include "automation/trace_writer.h"

namespace tvx {

class HeadlessPresenter;

class AutomationSession {
 public:
  static AutomationSession& instance();

  // 0 when the script was read, else the number of bad lines.
  int begin(std::string_view script);
  // The number of errors of the script (0 when none runs).
  int end();
  bool running() const { return user_ != nullptr; }

  TraceWriter& trace() { return trace_; }
  // The first error of the last script, "" when none.
  const std::string& first_error() const { return first_error_; }

 private:
  void attach(HeadlessPresenter& presenter);
  void detach();

  TraceWriter trace_;
  std::unique_ptr<ScriptedUser> user_;
  HeadlessPresenter* attached_ = nullptr;
  std::string first_error_;
  int refused_errors_ = 0;  // bad lines of the running script
};

}  // namespace tvx
