// Reads fuzzer input as a template file: the two lists must stay aligned, item values must be the
// definitions' numbers, and writing the entries and reading them again must give them back.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "reporting/entry_definition.h"
#include "reporting/template_file.h"

namespace {

// Two scratch files, made once and removed when the fuzzer exits; kept on the heap so that they
// outlive the exit handler.
const std::string& ScratchFile(int which) {
  static const std::array<std::string, 2>* paths = [] {
    std::string name = (std::filesystem::temp_directory_path() / "tvx-fuzz-template-XXXXXX").string();
    auto* p = new std::array<std::string, 2>{name, name};
    for (std::string& path : *p) {
      int fd = ::mkstemp(path.data());
      if (fd >= 0) ::close(fd);
    }
    std::atexit([] {
      std::filesystem::remove(ScratchFile(0));
      std::filesystem::remove(ScratchFile(1));
    });
    return p;
  }();
  return (*paths)[which];
}

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries Read(const std::string& path) {
  tvx_list2_handle labels = list2_create();
  tvx_list2_handle definitions = list2_create();
  if (!tvx::ReadTemplateFile(path, labels, definitions)) std::abort();
  if (list2_length(labels) != list2_length(definitions)) std::abort();
  Entries entries;
  for (int i = 0; i < list2_length(labels); ++i) {
    long long lv = 0, dv = 0;
    const char* label = list2_get_item(labels, i, &lv);
    const char* definition = list2_get_item(definitions, i, &dv);
    if (!label || !definition || lv != dv || dv != tvx::EntryNumber(definition)) std::abort();
    entries.emplace_back(label, definition);
  }
  list2_delete(labels);
  list2_delete(definitions);
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& input = ScratchFile(0);
  const std::string& output = ScratchFile(1);
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const Entries first = Read(input);

  // The writer leaves out entries with an empty label or definition; the rest must come back.
  Entries kept;
  tvx_list2_handle labels = list2_create();
  tvx_list2_handle definitions = list2_create();
  for (const auto& [label, definition] : first) {
    list2_append_to_end(labels, label.c_str(), 0);
    list2_append_to_end(definitions, definition.c_str(), 0);
    if (!label.empty() && !definition.empty()) kept.emplace_back(label, definition);
  }
  if (tvx::WriteTemplateFile(output, labels, definitions) != 1) std::abort();
  list2_delete(labels);
  list2_delete(definitions);
  if (Read(output) != kept) std::abort();

  for (const auto& entry : first) (void)tvx::ParseEntryDefinition(entry.second);
  return 0;
}
