#include "automation/trace_writer.h"

#include "common/file_io.h"

namespace tvx {

bool TraceWriter::set_file(const std::string& path) {
  commit();
  path_.clear();
  content_.clear();
  if (path.empty()) return true;
  // The trace's own file is never traced.
  if (!files::replace_file(path, "", files::tracing::untraced)) return false;
  path_ = path;
  return true;
}

void TraceWriter::event(std::string_view kind, const Members& members) {
  if (!has_sink()) return;
  JsonWriter w;
  w.begin_object().key("event").string(kind);
  if (members) members(w);
  w.end_object();
  emit(w.take());
}

void TraceWriter::event_fields(std::string_view kind, std::string_view fields_json) {
  if (!has_sink()) return;
  std::string line = "{\"event\":" + JsonWriter::quote(kind);
  if (!fields_json.empty()) {
    line += ',';
    line.append(fields_json);
  }
  line += '}';
  emit(std::move(line));
}

void TraceWriter::emit(std::string line) {
  if (callback_) callback_(line);
  if (!path_.empty()) {
    content_ += line;
    content_ += '\n';
  }
}

bool TraceWriter::commit() {
  if (path_.empty()) return true;
  return files::replace_file(path_, content_, files::tracing::untraced);
}

}  // namespace tvx
