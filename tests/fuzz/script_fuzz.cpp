// The script parser takes any bytes: it never crashes, every action and error names a line of
// the input, and every text it read quotes into valid JSON for the trace.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "automation/script_parser.h"
#include "common/json_writer.h"

namespace {

// Whether the JSON string holds only printable ASCII and well-formed UTF-8 (no raw control byte).
bool clean_json_string(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x20) return false;
    if (b < 0x80) {
      ++i;
      continue;
    }
    size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int lines = 1;
  for (char c : text) lines += c == '\n';
  tvx::ParsedScript s = tvx::ParseScript(text);
  int previous = 0;
  for (const tvx::ScriptAction& a : s.actions) {
    check(a.line > previous && a.line <= lines);
    previous = a.line;
    check(clean_json_string(tvx::JsonWriter::quote(a.text)));
    for (const tvx::SendArgument& arg : a.arguments) check(clean_json_string(tvx::JsonWriter::quote(arg.text)));
  }
  for (const tvx::ScriptError& e : s.errors) {
    check(e.line >= 1 && e.line <= lines);
    check(clean_json_string(tvx::JsonWriter::quote(e.text())));
  }
  return 0;
}
