// Files that the installation names: Version.txt, the help pages, the cost basis file, the
// category file. Installations copied from Windows may spell a name in another case than the
// library does ("VERSION.TXT"); Windows finds the file all the same, and so does this helper.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tvx::install {

// The directory of an installation setting ("SourceDir", "HelpDir", ...) in full, never cut;
// nothing when the setting is missing, empty or longer than a path can be (PATH_MAX). No path may
// be built on a missing directory.
std::optional<std::string> directory(std::string_view key);

// The path of name (one or more "/"-separated components) inside directory: each component as
// it is spelled when the directory has an entry of that exact name, else the one entry whose name
// equals it ignoring ASCII case. Nothing when the directory is empty, a component is missing, or
// several entries match it ignoring case (none of them is the one meant).
std::optional<std::string> find_file(const std::string& directory, std::string_view name);

// find_file in the directory of an installation setting: nothing when either is missing.
std::optional<std::string> find_installed_file(std::string_view directory_key, std::string_view name);

}  // namespace tvx::install
