// Files that the installation names, found in their directory as an installation copied from
// Windows spells them.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// The path of the file `name` in `dir`: the exact name when it exists, else the one entry of the
// directory whose name matches it ignoring case. None when dir is empty (a directory setting that
// is missing names no directory), or when no entry or more than one matches.
std::optional<std::string> FindInstallationFile(const std::string& dir, std::string_view name);

}  // namespace tvx
