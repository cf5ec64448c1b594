// A streaming writer of compact JSON for the trace and the command-line host. Strings are bytes:
// valid UTF-8 passes through, every byte that is not part of a valid UTF-8 sequence is written as
// \u00XX of the byte, so that any input gives valid JSON and no byte is lost.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

class JsonWriter {
 public:
  JsonWriter() = default;
  // A writer of an object's members without its braces ("a":1,"b":2), to be joined to an
  // object written elsewhere.
  static JsonWriter members() {
    JsonWriter w;
    w.has_member_.push_back(false);
    return w;
  }

  JsonWriter& begin_object();
  JsonWriter& end_object();
  JsonWriter& begin_array();
  JsonWriter& end_array();
  // The name of the next member of the open object.
  JsonWriter& key(std::string_view name);
  JsonWriter& string(std::string_view bytes);
  JsonWriter& number(std::int64_t value);
  JsonWriter& boolean(bool value);
  JsonWriter& null();
  // A value that is JSON text already (an object written by another writer).
  JsonWriter& raw(std::string_view json);

  const std::string& text() const { return out_; }
  std::string take() { return std::move(out_); }

  // The bytes as a quoted JSON string, escaped as described above.
  static std::string quote(std::string_view bytes);
  static void append_quoted(std::string& out, std::string_view bytes);

 private:
  // Writes the separator that goes before a value or a key.
  void before_value();

  std::string out_;
  std::vector<bool> has_member_;  // one entry per open object or array: whether it holds anything
  bool after_key_ = false;        // a key was written and waits for its value
};

}  // namespace tvx
