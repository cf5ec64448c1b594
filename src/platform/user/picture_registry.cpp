/*
 * Maps resource names to pictures in one process-wide table that holds only pointers; storing and
 * finding both pass the name through key_of, so different spellings meet at one key.
 */
#include "platform/user/picture_registry.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace tvx {
namespace {

std::string key_of(std::string_view resource) {
  std::string name(resource);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  // Only one leading '#' is dropped: "#130" becomes "130", but "##130" becomes "#130".
  if (!name.empty() && name.front() == '#') name.erase(0, 1);
  return name;
}

std::map<std::string, const gdi::Image*, std::less<>>& pictures() {
  static std::map<std::string, const gdi::Image*, std::less<>> all;
  return all;
}

}  // namespace

void RegisterPicture(std::string_view resource, const gdi::Image& image) { pictures()[key_of(resource)] = &image; }

const gdi::Image* FindPicture(std::string_view resource) {
  auto it = pictures().find(key_of(resource));
  return it == pictures().end() ? nullptr : it->second;
}

}  // namespace tvx
