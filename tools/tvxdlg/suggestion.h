// The name a person probably meant when a name given on the command line is unknown: the nearest
// by edits (a letter left out, added, changed or two swapped), or the one the given name ends or
// begins (code= for itemCode=), case aside.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tvxdlg {

// Empty when no name is near enough to be a likely slip.
std::string NearestName(std::string_view given, const std::vector<std::string>& names);

// " (did you mean NAME?)", or empty.
std::string DidYouMean(std::string_view given, const std::vector<std::string>& names);

}  // namespace tvxdlg
