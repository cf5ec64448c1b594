// A catalogue read once for many lookups: the first description of every name under every kind,
// found without regard to ASCII case as catalogue::find finds it, in constant time per lookup.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

namespace tvx::catalogue {

class index {
 public:
  index() = default;
  explicit index(std::string_view text);

  // The description of the first entry of that name under that kind, or nullptr.
  const std::string* find(std::string_view kind, std::string_view name) const;

 private:
  // Folded kind title -> folded name -> description.
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> kinds_;
};

}  // namespace tvx::catalogue
