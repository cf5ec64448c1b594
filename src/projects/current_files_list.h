// CurrentFilesList: the names already in use for a kind of reference file, as the host passes
// them: one name a line, lines separated by LF, the last one with or without its LF. Every line
// is a name as it stands (no trimming), the empty line the empty name; an empty text has none.
#pragma once
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tvx {

class CurrentFilesList {
 public:
  explicit CurrentFilesList(std::string_view text);

  const std::vector<std::string>& Lines() const { return lines_; }
  // Whether the name equals one of the lines, ignoring ASCII case.
  bool Contains(std::string_view name) const;

 private:
  std::vector<std::string> lines_;
  std::unordered_set<std::string> folded_;  // the lines in lower case
};

}  // namespace tvx
