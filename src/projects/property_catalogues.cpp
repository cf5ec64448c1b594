/*
 * Looks descriptions up by catalogue file, kind title and name, loading each catalogue on demand
 * into a cache that later lookups on the same object share.
 */
#include "projects/property_catalogues.h"

#include <algorithm>

#include "common/file_io.h"
#include "projects/reference_file_kind.h"
#include "services/c_buffer.h"
#include "tvx/settings.h"
#include "tvx/util.h"

namespace tvx {

const catalogue::index* PropertyCatalogues::Catalogue(const char* file) {
  if (!archive_) {
    char dir[512] = {};
    TVXRegGetInstallDir("ProjectArchiveDir", dir, sizeof dir);
    archive_ = dir;
  }
  // An archive directory that is not set has no catalogues (rather than ones at the root).
  if (archive_->empty()) return nullptr;
  // The empty entry goes in before the read, so a file that cannot be read stays empty and is not
  // tried again.
  auto [it, added] = catalogues_.try_emplace(file);
  if (added)
    if (const auto text = files::read_file(CataloguePath(*archive_, file))) it->second.emplace(*text);
  return it->second ? &*it->second : nullptr;
}

std::string PropertyCatalogues::Description(const char* catalogueFile, const char* kindTitle, const char* name) {
  if (!catalogueFile || !kindTitle || !name) return {};
  const catalogue::index* cat = Catalogue(catalogueFile);
  const std::string* found = cat ? cat->find(kindTitle, name) : nullptr;
  if (!found) return {};
  // Text plus terminator, capped at the value size: 3 bytes of text take a 4-byte buffer, and the
  // resize at the first NUL brings the string back to 3.
  const std::size_t size = std::min<std::size_t>(found->size() + 1, TVX_ASCOB_VALUE_SIZE);
  std::string value(size, '\0');
  buffers::copy_cut(*found, value.data(), static_cast<long long>(size));
  value.resize(value.find('\0'));
  return value;
}

}  // namespace tvx
