/*
 * Looks for the exact name first and scans the directory only when that fails, so other spellings
 * beside an exact match do not count.
 */
#include "product/installation_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/ascii_case.h"

namespace tvx {

std::optional<std::string> FindInstallationFile(const std::string& dir, std::string_view name) {
  if (dir.empty()) return std::nullopt;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path exact = fs::path(dir) / name;
  if (fs::exists(exact, ec)) return exact.string();

  std::optional<std::string> found;
  // A directory that cannot be opened sets ec instead of throwing, and the result is none.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!EqualsIgnoringCase(it->path().filename().string(), name)) continue;
    if (found) return std::nullopt;  // two spellings: neither is taken for the other
    found = it->path().string();
  }
  return found;
}

}  // namespace tvx
