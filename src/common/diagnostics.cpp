/*
 * Prefixes each message and hands it to the installed sink, or to the standard error when there is
 * none. The public functions lock the one shared state and write() runs under that lock, so a sink
 * must not call back into them: the mutex is not recursive.
 */
#include "common/diagnostics.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace tvx::diagnostics {
namespace {

// Dialogs run on any thread of the host's: the state is guarded.
struct State {
  std::mutex mutex;
  std::set<std::string, std::less<>> reported;
  Sink sink;
  int debug = -1;  // unknown until asked
};

State& state() {
  // Never destroyed: an X error may be reported while the program's statics go.
  static auto* s = new State();
  return *s;
}

bool debug_from_environment() {
  const char* v = std::getenv("TVX_DEBUG");
  if (!v) return false;
  return !std::strcmp(v, "1") || !strcasecmp(v, "yes") || !strcasecmp(v, "true") || !strcasecmp(v, "on");
}

void write(State& s, std::string_view text) {
  std::string line = "libtvxdlg32: ";
  line += text;
  if (s.sink) {
    s.sink(line);
    return;
  }
  // Only the standard error gets the newline; a sink receives the bare line.
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

bool report_once(std::string_view key, std::string_view text) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The key alone decides: a second report under it is dropped even when its text differs.
  if (!s.reported.emplace(key).second) return false;
  write(s, text);
  return true;
}

void report(std::string_view text) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  write(s, text);
}

bool debug_enabled() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The 0 or 1 stored here answers later calls until reset() puts -1 back.
  if (s.debug < 0) s.debug = debug_from_environment() ? 1 : 0;
  return s.debug > 0;
}

void debug(std::string_view text) {
  // This call takes and releases the mutex itself, so it must come before the lock below.
  if (!debug_enabled()) return;
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  write(s, text);
}

Sink set_sink(Sink sink) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  Sink previous = std::move(s.sink);
  s.sink = std::move(sink);
  return previous;
}

void reset() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The sink stays installed.
  s.reported.clear();
  s.debug = -1;
}

}  // namespace tvx::diagnostics
