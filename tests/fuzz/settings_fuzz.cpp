// Fuzzes the INI reading of the settings and profile files, and checks that a profile edit of any
// text reads back as written while the file's other keys stay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "services/ini_text.h"
#include "services/profile_text.h"
#include "services/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto before = tvx::settings::parse_values(text);

  const std::string set = tvx::profile::set_key(text, "TARVEL Help", "HelpDrive", "R:");
  auto after = tvx::settings::parse_values(set);
  const std::string key = tvx::settings::value_key("TARVEL Help", "HelpDrive");
  if (after[key] != "R:") std::abort();
  after.erase(key);
  auto expected = before;
  expected.erase(key);
  if (after != expected) std::abort();  // no other key changed

  const std::string removed = tvx::profile::set_key(text, "TARVEL Help", "HelpDrive", std::nullopt);
  if (tvx::settings::parse_values(removed).count(key)) std::abort();

  const std::string dropped = tvx::profile::drop_section(text, "TARVEL Help");
  for (const auto& [k, v] : tvx::settings::parse_values(dropped))
    if (k.starts_with(tvx::settings::value_key("TARVEL Help", ""))) std::abort();
  return 0;
}
