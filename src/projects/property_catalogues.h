// The catalogues one project properties list looks its descriptions up in: the archive directory
// is asked once, and each catalogue file is found and read once, on its first lookup, however many
// rows name it.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "services/catalogue_index.h"

namespace tvx {

class PropertyCatalogues {
 public:
  // The description as the utility library's lookup hands it back (cut to its value buffer), or
  // the empty string when the catalogue, the kind or the name is not there.
  std::string Description(const char* catalogueFile, const char* kindTitle, const char* name);

 private:
  const catalogue::index* Catalogue(const char* file);

  std::optional<std::string> archive_;                              // the directory, once asked
  std::map<std::string, std::optional<catalogue::index>> catalogues_;  // by file name; none: unreadable
};

}  // namespace tvx
