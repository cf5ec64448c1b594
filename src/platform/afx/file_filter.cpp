/*
 * Turns a filter text into description and pattern entries, then tests file names against them.
 * ParseFileFilter cuts the text twice with split, first into pairs and then into patterns, and
 * copies the pieces, so its result does not depend on the caller's text. MatchesFileFilter accepts
 * a name as soon as one pattern fits.
 */
#include "platform/afx/file_filter.h"

#include <cctype>

namespace tvx {
namespace {

// Empty parts are kept, so "a|b||" gives "a", "b", "" and "". The views point into text, which
// must outlive them.
std::vector<std::string_view> split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(sep); at != std::string_view::npos; at = text.find(sep, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
// 127 would be where char is signed.
char fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
  std::vector<FileFilter> out;
  const std::vector<std::string_view> parts = split(filter, '|');
  // A pair needs both halves, so in "A|*.a|B" the lone "B" is dropped.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;
    FileFilter f;
    f.description = std::string(parts[i]);
    for (std::string_view p : split(parts[i + 1], ';')) {
      while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
      while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
      if (!p.empty()) f.patterns.emplace_back(p);
    }
    if (f.patterns.empty()) f.patterns.emplace_back("*");
    out.push_back(std::move(f));
  }
  if (out.empty()) out.push_back(FileFilter{"All Files (*.*)", {"*"}});
  return out;
}

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
  // "*.*" matches names without a dot too, as it does on the platform the filters come from.
  if (pattern == "*.*") return true;
  std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
      ++n, ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Remember the star and let it match nothing at first; a later mismatch returns here and
      // gives it one more character. With "*.gz" and "a.tar.gz", the first dot fails at "t", and
      // the retries go on until the second dot fits.
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool MatchesFileFilter(std::string_view name, const FileFilter& filter) {
  for (const std::string& pattern : filter.patterns)
    if (MatchesFilePattern(name, pattern)) return true;
  return false;
}

}  // namespace tvx
