// The file a fuzz target hands its input to a file reader through: made once per target, written
// again for every input, removed when the fuzzer exits.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace tvx::fuzz {

// Writes the input into the scratch file and returns the file's path.
inline const std::string& WriteInputFile(const std::uint8_t* data, std::size_t size) {
  // On the heap, so that it outlives the exit handler that removes the file.
  static const std::string* path = [] {
    auto* p = new std::string((std::filesystem::temp_directory_path() / "tvx-fuzz-input-XXXXXX").string());
    int fd = ::mkstemp(p->data());
    if (fd >= 0) ::close(fd);
    std::atexit([] { std::filesystem::remove(*path); });
    return p;
  }();
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return *path;
}

}  // namespace tvx::fuzz
