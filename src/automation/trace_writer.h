// The trace: one JSON object a line, each with its "event" member first. Lines go to a callback
// as they are written and to a file, record by record as they happen (a crash keeps every record
// written before it). The file may be a regular file (emptied when it is named), a pipe or a
// terminal (/dev/stdout).
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "common/json_writer.h"

namespace tvx {

class TraceWriter {
 public:
  // Receives each line without its line end.
  using Callback = std::function<void(std::string_view line)>;
  using Members = std::function<void(JsonWriter&)>;

  TraceWriter() = default;
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // Closes the file in force, then writes the trace into path from now on (empty: no file).
  // False when the file cannot be opened for writing; there is then no file.
  bool set_file(const std::string& path);
  void set_callback(Callback callback) { callback_ = std::move(callback); }
  bool has_sink() const { return fd_ >= 0 || static_cast<bool>(callback_); }

  // {"event":kind, members...}
  void event(std::string_view kind, const Members& members = {});
  // As event, with the members given as JSON text ("a":1,"b":"x"), possibly empty.
  void event_fields(std::string_view kind, std::string_view fields_json);

  // True when every record since the last commit reached the file; false once for a failed
  // write (the disk is full, the reader of a pipe has gone), which failure() then describes.
  // The records after a failed one are not written.
  bool commit();
  const std::string& failure() const { return failure_; }

 private:
  void emit(std::string line);
  void close_file();

  std::string path_;
  int fd_ = -1;
  bool failed_ = false;   // a write failed since the last commit
  std::string failure_;   // what the last failure was
  Callback callback_;
};

}  // namespace tvx
