/*
 * Keeps files in a fresh temporary directory tied to one object. The constructor sets path_ only
 * on success, and both write and the destructor test it before touching the disk.
 */
#include "common/scratch_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tvx::files {

ScratchFolder::ScratchFolder(std::string_view prefix) {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = P_tmpdir;  // the C library's own default
  std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp replaces the six X in place, so it needs the string's own writable buffer.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code error;
  if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

std::string ScratchFolder::write(std::string_view name, std::string_view content) const {
  if (path_.empty() || name.empty() || name.find('/') != std::string_view::npos) return {};
  const std::string file = path_ + "/" + std::string(name);
  // O_EXCL makes an existing name fail here, before the unlink below could remove that earlier
  // file.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return {};
  bool whole = true;
  for (std::size_t done = 0; done < content.size();) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      whole = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // close can report a late write error, so its result counts too.
  if (::close(fd) != 0) whole = false;
  if (!whole) {
    ::unlink(file.c_str());
    return {};
  }
  return file;
}

}  // namespace tvx::files
