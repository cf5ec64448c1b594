// Fuzzes the catalogue reading: a catalogue read once answers as its text does, and an update of
// any catalogue text reads back as written while the other entries keep their descriptions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/catalogue_index.h"
#include "services/catalogue_text.h"
#include "services/ini_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const auto before = tvx::catalogue::parse(input);
  // Read once, the catalogue answers each of its names as a lookup in the text does.
  const tvx::catalogue::index index(input);
  for (const auto& e : before.entries) {
    const std::string* held = index.find(e.kind, e.name);
    if (!held || tvx::catalogue::find(input, e.kind, e.name) != *held) std::abort();
  }

  // Part of the input as the name, all of it as the description.
  std::string name = input.substr(0, input.size() / 3);
  if (name.empty()) name = "N";
  const std::string out = tvx::catalogue::set_entry(input, "Map Files", name, input);
  if (tvx::catalogue::find(out, "Map Files", name) != input) std::abort();
  for (const auto& e : before.entries) {
    if (tvx::ini::same_name(e.kind, "Map Files") && tvx::ini::same_name(e.name, name)) continue;
    const auto now = tvx::catalogue::find(out, e.kind, e.name);
    const auto was = tvx::catalogue::find(input, e.kind, e.name);
    if (now != was) std::abort();
  }
  return 0;
}
