// The text of a catalogue file: entries "name = description" under "[kind title]" headers, with
// escapes so that any name and description stand on one line (docs/catalogue-format.md).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::catalogue {

struct entry_line {
  std::size_t begin = 0, end = 0;  // the line's bytes, its line break included
  std::string kind;                // the kind title of the section it stands in
  std::string name;
  std::string description;
};

struct parsed {
  std::vector<entry_line> entries;
  // Kind headers: title and the offset just past the header line.
  std::vector<std::pair<std::string, std::size_t>> headers;
};

parsed parse(std::string_view text);

// The first entry of that name under that kind (case-insensitive), or nothing.
std::optional<std::string> find(std::string_view text, std::string_view kind, std::string_view name);

// The text with the entry set: the first entry of that name replaced in place, else a line added
// after the last entry of the kind's first section, else a new section at the end.
std::string set_entry(std::string_view text, std::string_view kind, std::string_view name, std::string_view description);

// One entry line (with LF) and one header line (with LF), as written.
std::string format_entry(std::string_view name, std::string_view description);
std::string format_header(std::string_view kind);

inline constexpr std::string_view file_banner = "# tvx catalogue 1\n";

}  // namespace tvx::catalogue
