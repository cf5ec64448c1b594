// The file chooser's filter text, "Description (*.ext)|*.ext|Other|*.a;*.b||", as a list of
// (description, patterns), and the matching of file names against a pattern.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;  // "*.ext"; "*" matches every file
};

// Pairs of description and patterns separated by "|" (the patterns by ";"); an empty description
// ends the list. No filter text (or none that parses) gives one entry for every file.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);
// "*" and "?" wildcards, ASCII letters matched without regard to case, as the platform matches.
bool MatchesFilePattern(std::string_view name, std::string_view pattern);
bool MatchesFileFilter(std::string_view name, const FileFilter& filter);

}  // namespace tvx
