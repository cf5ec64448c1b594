/*
 * Splits the text once, keeping the lines as written and a lower-cased set of them, so a lookup
 * folds only the name asked for.
 */
#include "projects/current_files_list.h"

#include <algorithm>

#include "common/ascii_case.h"

namespace tvx {
namespace {

std::string folded(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), AsciiLower);
  return out;
}

}  // namespace

CurrentFilesList::CurrentFilesList(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t lf = text.find('\n', at);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    lines_.emplace_back(text.substr(at, end - at));
    // Stepping past the LF ends the loop after a final one: "A\nB\n" gives two lines, not three.
    at = lf == std::string_view::npos ? text.size() : lf + 1;
  }
  folded_.reserve(lines_.size());
  for (const std::string& line : lines_) folded_.insert(folded(line));
}

bool CurrentFilesList::Contains(std::string_view name) const { return folded_.count(folded(name)) != 0; }

}  // namespace tvx
