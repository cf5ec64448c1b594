// Reads fuzzer input as a template file: no entry may hold a line break or a NUL, and writing the
// entries and reading them again must give them back.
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

using Entries = std::vector<tvx::TemplateEntry>;

Entries Read(const std::string& path) {
  tvx::TemplateEntries read;
  if (!tvx::ReadTemplateFile(path, read)) std::abort();
  Entries entries(read.begin(), read.end());
  for (const tvx::TemplateEntry& e : entries)
    if (e.label.find_first_of(std::string("\n\0", 2)) != std::string::npos ||
        e.definition.find_first_of(std::string("\n\0", 2)) != std::string::npos)
      std::abort();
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
  for (const tvx::TemplateEntry& e : first)
    if (!e.label.empty() && !e.definition.empty()) kept.push_back(e);
  if (tvx::WriteTemplateFile(output, tvx::TemplateEntries(first)) != 1) std::abort();
  if (Read(output) != kept) std::abort();

  for (const tvx::TemplateEntry& e : first) (void)tvx::ParseEntryDefinition(e.definition);
  return 0;
}
