// A folder of its own under the system's temporary directory for sample files (the gallery's and
// the demo host's), removed with everything in it when the object goes. Self-contained (the
// standard library and POSIX only), so that a host program can compile it in.
#pragma once
#include <string>
#include <string_view>

namespace tvx::files {

class ScratchFolder {
 public:
  // Makes <prefix>-XXXXXX in the temporary directory ($TMPDIR, else the C library's default);
  // path() stays empty when it cannot be made.
  explicit ScratchFolder(std::string_view prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }
  // Writes a new file of that name in the folder: its path, or an empty string when the folder
  // is missing or the file could not be written whole (nothing is left of it then).
  std::string write(std::string_view name, std::string_view content) const;

 private:
  std::string path_;
};

}  // namespace tvx::files
