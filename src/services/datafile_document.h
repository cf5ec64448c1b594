// The data file's text: where its sections stand, what lists they hold, and how a section is
// written. Untouched sections are carried as the exact bytes they had.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tvx/datafile.h"

namespace tvx::datafile {

// One section: its name and the bytes from its header line to the next header (or the end).
struct block {
  std::string name;
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t body = 0;  // where the lines after the header start
};

struct document {
  std::string text;
  std::vector<block> blocks;  // in file order; a repeated name keeps every occurrence

  // The first section of that name, or null.
  const block* find(std::string_view name) const;
};

document parse_document(std::string text);

// The lists of a section's lines (after its header).
std::vector<list> parse_lists(std::string_view body);

// The full text of a section: header line and list lines, each ending in LF.
std::string format_section(std::string_view name, const std::vector<list>& lists);

// The first line of a file that the library creates.
inline constexpr std::string_view file_banner = "# tvx data file 1\n";

// A change held for the commit: the section's new lists, or (create_only) an empty section made
// when none exists.
struct change {
  std::string name;
  bool create_only = false;
  std::vector<list> lists;
};

// The text with the changes applied in order: an existing section is replaced where it stands
// (its first occurrence), a new one appended at the end.
std::string apply_changes(const document& doc, const std::vector<change>& changes);

}  // namespace tvx::datafile
