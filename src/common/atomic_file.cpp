#include "common/atomic_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tvx::files {

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::open() {
  discard();
  // The project's atomic writer: the file's lock, a temporary file that cannot be guessed, with
  // the final mode and owner before the first byte.
  replacement_ = std::make_unique<replacement>(target_);
  if (!*replacement_) {
    replacement_.reset();
    files::report_write(target_, false);  // a file that could not even begin is a failed write too
    return false;
  }
  // The stream writes through its own descriptor; the replacement keeps its one for the sync.
  const int fd = dup(replacement_->fd());
  stream_ = fd < 0 ? nullptr : fdopen(fd, "wb");
  if (stream_ == nullptr) {
    if (fd >= 0) close(fd);
    replacement_.reset();
    return false;
  }
  return true;
}

bool AtomicFile::commit() {
  if (stream_ == nullptr || !replacement_) return false;
  errno = 0;
  bool ok = std::fflush(stream_) == 0 && !std::ferror(stream_);
  ok = std::fclose(stream_) == 0 && ok;
  stream_ = nullptr;
  if (!ok) replacement_->fail(errno);  // the reason of the stream's failure (no space, a quota)
  ok = ok && replacement_->commit();
  replacement_.reset();
  report_write(target_, ok);
  return ok;
}

void AtomicFile::discard() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  replacement_.reset();
}

}  // namespace tvx::files
