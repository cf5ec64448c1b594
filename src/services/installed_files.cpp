#include "services/installed_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <climits>

#include "common/ascii_case.h"
#include "tvx/settings.h"

namespace tvx::install {

namespace {

std::string join(const std::string& dir, std::string_view name) {
  return (dir == "/" ? dir : dir + "/") + std::string(name);
}

// The entry of dir named as given or, failing that, the one entry that matches ignoring case.
std::optional<std::string> find_entry(const std::string& dir, std::string_view name) {
  const std::string exact = join(dir, name);
  struct stat st {};
  if (::lstat(exact.c_str(), &st) == 0) return exact;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  bool several = false;
  while (const dirent* e = ::readdir(d)) {
    if (!EqualsIgnoringCase(e->d_name, name)) continue;
    several = found.has_value();
    if (several) break;
    found = join(dir, e->d_name);
  }
  ::closedir(d);
  return several ? std::nullopt : found;
}

}  // namespace

std::optional<std::string> directory(std::string_view key) {
  std::string dir = settings::install_dir(key);
  // Longer than the system takes for a path, the directory names nothing that could be opened.
  if (dir.empty() || dir.size() >= PATH_MAX) return std::nullopt;
  return dir;
}

std::optional<std::string> find_file(const std::string& directory, std::string_view name) {
  if (directory.empty() || name.empty()) return std::nullopt;
  std::optional<std::string> path = directory;
  while (path && !name.empty()) {
    const std::size_t slash = name.find('/');
    const std::string_view part = name.substr(0, slash);
    name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") return std::nullopt;  // a name of the installation stays inside its directory
    path = find_entry(*path, part);
  }
  return path;
}

std::optional<std::string> find_installed_file(std::string_view directory_key, std::string_view name) {
  const auto dir = directory(directory_key);
  return dir ? find_file(*dir, name) : std::nullopt;
}

}  // namespace tvx::install
