/*
 * Puts a typed name into its stored form and tells whether a name can be used.
 */
#include "projects/new_file_name.h"

#include <algorithm>

namespace tvx {

std::string NewFileName(std::string_view typed) {
  std::string name(typed);
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

// An empty name passes, so callers must test for it themselves.
bool IsUsableFileName(std::string_view name) {
  return name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

}  // namespace tvx
