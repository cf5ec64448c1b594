// The name typed for a new reference file, as both new-file dialogs take it: blanks become
// underscores, and a name that cannot stand as a file name in the reference directory is refused.
#pragma once
#include <string>
#include <string_view>

namespace tvx {

// The typed name with every blank replaced by an underscore.
std::string NewFileName(std::string_view typed);

// A name the host can make a file of in the kind's directory: not "." or "..", and no "/" (which
// would place the file in another directory). The empty name is left to each dialog's own rule.
bool IsUsableFileName(std::string_view name);

// The message and caption with which the dialogs refuse a name that is not usable.
inline constexpr const char* kUnusableNameText = "A file name cannot contain \"/\" and cannot be \".\" or \"..\".";
inline constexpr const char* kIncorrectNameCaption = "Incorrect File Name";
// The message and caption with which they refuse an empty name: a new file needs one.
inline constexpr const char* kEmptyNameText = "Please specify a file name.";
inline constexpr const char* kEmptyNameCaption = "Error";

}  // namespace tvx
