#include "common/platform_settings.h"

#include <utility>

namespace tvx::platform_settings {
namespace {

// A function-local static, so that a reader put in place while the library loads stays.
reader& slot() {
  static reader r = nullptr;
  return r;
}

}  // namespace

reader set_reader(reader r) { return std::exchange(slot(), r); }

std::string value(std::string_view section, std::string_view key) {
  reader r = slot();
  return r ? r(section, key) : std::string();
}

}  // namespace tvx::platform_settings
