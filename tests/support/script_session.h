// Runs exports against a scripted user and keeps the trace lines, for tests that drive dialogs
// as a person would.
#pragma once
#include <stdlib.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_dir.h"
#include "tvx/automation.h"
#include "tvxdlg32.h"

namespace tvx::testing {

class ScriptSession {
 public:
  explicit ScriptSession(std::string_view script) {
    tvx_auto_set_trace_callback(&ScriptSession::collect, this);
    read_errors_ = tvx_auto_begin(script.data(), script.size());
  }
  ~ScriptSession() {
    if (!ended_) end();
    tvx_auto_set_trace_callback(nullptr, nullptr);
  }
  ScriptSession(const ScriptSession&) = delete;
  ScriptSession& operator=(const ScriptSession&) = delete;

  // Ends the script: the number of errors (0 when every action ran and nothing was left waiting).
  int end() {
    ended_ = true;
    return tvx_auto_end();
  }
  int read_errors() const { return read_errors_; }
  static std::string last_error() {
    char buffer[512] = {};
    tvx_auto_last_error(buffer, sizeof buffer);
    return buffer;
  }
  const std::vector<std::string>& trace() const { return lines_; }
  // The trace lines of one kind of event.
  std::vector<std::string> events(std::string_view kind) const {
    std::vector<std::string> out;
    const std::string tag = "\"event\":\"" + std::string(kind) + "\"";
    for (const auto& l : lines_)
      if (l.find(tag) != std::string::npos) out.push_back(l);
    return out;
  }

 private:
  static void collect(const char* line, size_t length, void* self) {
    static_cast<ScriptSession*>(self)->lines_.emplace_back(line, length);
  }
  std::vector<std::string> lines_;
  int read_errors_ = 0;
  bool ended_ = false;
};

// An installation in a scratch directory: a settings file that names its help directory, in
// force for the test (TVX_SETTINGS), and the library initialised on it.
class TestInstallation {
 public:
  TestInstallation(std::string_view extra_install_keys = "", std::string_view product = "TVX") {
    std::string ini = "[product]\nname = " + std::string(product) + "\n[install]\nHelpDir = " + dir_.path() +
                      "/help\nSourceDir = " + dir_.path() + "\n" + std::string(extra_install_keys) + "\n";
    settings_ = dir_.write("settings.ini", ini);
    old_ = getenv("TVX_SETTINGS") ? getenv("TVX_SETTINGS") : "";
    had_old_ = getenv("TVX_SETTINGS") != nullptr;
    setenv("TVX_SETTINGS", settings_.c_str(), 1);
    setenv("TVX_PROFILE", dir_.file("profile.ini").c_str(), 1);
    InitTracerDLL(0);
  }
  ~TestInstallation() {
    if (had_old_) setenv("TVX_SETTINGS", old_.c_str(), 1);
    else unsetenv("TVX_SETTINGS");
    unsetenv("TVX_PROFILE");
  }
  const ScratchDir& dir() const { return dir_; }
  std::string help_dir() const { return dir_.path() + "/help"; }

 private:
  ScratchDir dir_;
  std::string settings_;
  std::string old_;
  bool had_old_ = false;
};

}  // namespace tvx::testing
