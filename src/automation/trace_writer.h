// The trace: one JSON object a line, each with its "event" member first. Lines go to a callback
// as they are written and to a file, which is replaced as a whole (temporary file beside it,
// renamed over it) at every commit, so that a reader never sees a torn trace.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/present/headless/json_writer.h"

namespace tvx {

class TraceWriter {
 public:
  // Receives each line without its line end.
  using Callback = std::function<void(std::string_view line)>;
  using Members = std::function<void(JsonWriter&)>;

  TraceWriter() = default;
  // The file holds every line even when nothing committed it (a host that never ends its script).
  ~TraceWriter() { commit(); }
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // Commits the file in force, then starts an empty trace in path (empty: no file). False when
  // the new file cannot be written; there is then no file.
  bool set_file(const std::string& path);
  void set_callback(Callback callback) { callback_ = std::move(callback); }
  bool has_sink() const { return !path_.empty() || static_cast<bool>(callback_); }

  // {"event":kind, members...}
  void event(std::string_view kind, const Members& members = {});
  // As event, with the members given as JSON text ("a":1,"b":"x"), possibly empty.
  void event_fields(std::string_view kind, std::string_view fields_json);

  // Writes every line so far into the file. False when it cannot be written.
  bool commit();

 private:
  void emit(std::string line);

  std::string path_;
  std::string content_;  // every line written since set_file, each ending in "\n"
  Callback callback_;
};

}  // namespace tvx
