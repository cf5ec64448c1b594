/*
 * Keeps one folder per file kind at two levels: a map for the life of the process and a
 * replaceable store behind it. Lookups try the map first, then the store, and check that the
 * folder still exists before handing it out. Remembering updates the map before the store, so a
 * failed write loses nothing for this run.
 */
#include "platform/afx/chosen_folders.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <utility>

#include "common/diagnostics.h"

namespace tvx {
namespace {

ChosenFolderStore& store() {
  static ChosenFolderStore s;
  return s;
}

std::map<std::string, std::string, std::less<>>& chosen() {
  static std::map<std::string, std::string, std::less<>> folders;
  return folders;
}

bool is_folder(const std::string& path) {
  std::error_code ec;
  // The error_code overload turns a file system failure into false instead of an exception.
  return !path.empty() && path.front() == '/' && std::filesystem::is_directory(path, ec);
}

// "*.ics", ".ics", "ics" -> "ics"; anything with a wildcard or a separator left names no kind.
std::string extension_of(std::string_view text) {
  if (text.starts_with("*")) text.remove_prefix(1);
  if (text.starts_with(".")) text.remove_prefix(1);
  std::string out;
  for (char c : text) {
    // "*.tar.gz" loses its "*." and then stops at the second dot, so it gives an empty kind.
    if (c == '*' || c == '?' || c == '/' || c == '.' || c == ';' || std::isspace(static_cast<unsigned char>(c))) return {};
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

void SetChosenFolderStore(ChosenFolderStore s) { store() = std::move(s); }

std::string FileKindOf(std::string_view default_extension, std::string_view first_pattern) {
  std::string kind = extension_of(default_extension);
  return kind.empty() && first_pattern.starts_with("*.") ? extension_of(first_pattern) : kind;
}

std::optional<std::string> LastChosenFolder(std::string_view kind) {
  if (kind.empty()) return std::nullopt;
  // A remembered folder that has since been deleted falls through to the stored one.
  if (auto it = chosen().find(kind); it != chosen().end() && is_folder(it->second)) return it->second;
  std::optional<std::string> stored = store().find ? store().find(kind) : std::nullopt;
  if (stored && is_folder(*stored)) return stored;
  return std::nullopt;
}

void RememberChosenFolder(std::string_view kind, const std::string& folder) {
  if (kind.empty() || !is_folder(folder)) return;
  chosen()[std::string(kind)] = folder;
  // A store that already holds this folder is not written again.
  if (!store().write || (store().find && store().find(kind) == folder)) return;
  if (!store().write(kind, folder))
    diagnostics::report_once("chosen-folder", "the folder last chosen cannot be kept in " +
                                                  (store().where ? store().where() : std::string("the profile")) +
                                                  "; the next run starts in the working folder");
}

}  // namespace tvx
