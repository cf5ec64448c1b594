// The sources of a template entry: how the editor shows each one and the token a definition
// stores for it (a run value in the second field, a report file in the third).
#pragma once
#include <span>
#include <string_view>

namespace tvx {

struct EntrySource {
  std::string_view display;  // the source box's item
  std::string_view token;    // what the definition stores
  bool report_file;          // a cell of a report file (column and row), else a run value
};

// The source box's items in the order they are added: the blank source first.
std::span<const EntrySource> EntrySources();

// The display text of a stored token, compared without regard to case; any other token (the
// empty one among them) is the blank source.
std::string_view SourceDisplayOfToken(std::string_view token);
// The token of a display text (exact); the blank source, and any text not in the table, give "".
const EntrySource* SourceOfDisplay(std::string_view display);

}  // namespace tvx
