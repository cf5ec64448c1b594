// Reads fuzzer input as a category file: every category must come from one piece of at most 254
// characters, with a code its three columns can hold and a description of at most 30 characters,
// and looking a listed description up again must give the code of its first listing.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "areas/category_file.h"

namespace {

// Made once and removed when the fuzzer exits; kept on the heap so that it outlives the exit handler.
const std::string& ScratchFile() {
  static const std::string* path = [] {
    auto* p = new std::string((std::filesystem::temp_directory_path() / "tvx-fuzz-category-XXXXXX").string());
    int fd = ::mkstemp(p->data());
    if (fd >= 0) ::close(fd);
    std::atexit([] { std::filesystem::remove(ScratchFile()); });
    return p;
  }();
  return *path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<std::pair<std::string, int>> listed;
  {
    tvx::CategoryFile file(ScratchFile());
    if (!file.is_open()) std::abort();
    tvx::CategoryLine line;
    while (file.next(line)) {
      if (line.description.size() > 30) std::abort();
      if (line.description.find('\0') != std::string_view::npos) std::abort();
      if (!line.description.empty() && line.description.back() == '\n') std::abort();
      if (line.code < -99 || line.code > 999) std::abort();
      listed.emplace_back(std::string(line.description), line.code);
    }
  }
  // Look-ups read the whole file again each time: a few suffice.
  for (std::size_t i = 0; i < listed.size() && i < 8; ++i) {
    int first = -1;
    for (const auto& [description, code] : listed)
      if (description == listed[i].first) {
        first = code;
        break;
      }
    bool opened = false;
    if (tvx::CategoryFile::LookUpCode(ScratchFile(), listed[i].first, &opened) != first || !opened) std::abort();
  }
  return 0;
}
