/*
 * Implements a binary file in two modes that share one position. A file open only for reading uses
 * a descriptor and reads from the disk; a file open for writing lives in image_, and Read, Write
 * and Seek work on that memory. Close writes the image back when dirty_ is set, while Abort drops
 * it.
 */
#include "platform/afx/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/afx/exception.h"
#include "common/file_io.h"

namespace tvx {

CFile::CFile(const char* path, UINT flags) {
  // Only carries the reason out of Open; the exception thrown is a separate heap object, as
  // handlers call Delete on it.
  CFileException error;
  if (!Open(path, flags, &error)) AfxThrowFileException(error.m_cause, error.m_lOsError, path);
}

CFile::~CFile() { Abort(); }

void CFile::Fail(int os_error) const {
  AfxThrowFileException(CFileException::OsErrorToException(os_error), os_error, path_.c_str());
}

BOOL CFile::Open(const char* path, UINT flags, CFileException* error) {
  auto refuse = [&](int os_error) {
    if (error) {
      error->m_cause = CFileException::OsErrorToException(os_error);
      error->m_lOsError = os_error;
      error->m_strFileName = path ? path : "";
    }
    return FALSE;
  };
  if (open_) Abort();
  if (!path || !*path) return refuse(ENOENT);
  path_ = path;
  flags_ = flags;
  position_ = 0;
  dirty_ = false;
  if (!writing()) {
    fd_ = files::open_regular_for_reading(path);
    if (fd_ < 0) return refuse(errno);
    open_ = true;
    return TRUE;
  }
  const bool truncate = (flags & modeCreate) && !(flags & modeNoTruncate);
  image_.clear();
  if (!truncate) {
    std::optional<std::string> existing = files::read_for_update(path);
    if (!existing) return refuse(EACCES);
    if (!(flags & modeCreate) && !files::is_regular_file(path)) return refuse(ENOENT);
    image_ = std::move(*existing);
  }
  // A truncating open counts as a change, so closing without a single Write still leaves an empty
  // file.
  dirty_ = truncate;
  open_ = true;
  return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
  if (!open_ || !buffer || count == 0) return 0;
  if (writing()) {
    if (position_ >= image_.size()) return 0;
    // With 10 bytes held and the position at 8, a request for 5 copies 2.
    std::size_t n = std::min<std::size_t>(count, image_.size() - position_);
    std::memcpy(buffer, image_.data() + position_, n);
    position_ += n;
    return static_cast<UINT>(n);
  }
  std::size_t done = 0;
  // One read may deliver less than asked, so the loop goes on until count is reached or the file
  // ends; an interrupted call is repeated.
  while (done < count) {
    ssize_t got = ::read(fd_, static_cast<char*>(buffer) + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail(errno);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  position_ += done;
  return static_cast<UINT>(done);
}

void CFile::Write(const void* buffer, UINT count) {
  if (!open_ || !writing()) Fail(EBADF);
  if (!buffer || count == 0) return;
  // A seek past the end leaves a gap, which is filled with zero bytes up to the position.
  if (position_ > image_.size()) image_.resize(position_, '\0');
  // Overwrites what overlaps and appends the rest: with 10 bytes held, position 8 and count 5, two
  // bytes are replaced by five and the image grows to 13.
  image_.replace(position_, std::min<std::size_t>(count, image_.size() - position_),
                 static_cast<const char*>(buffer), count);
  position_ += count;
  dirty_ = true;
}

std::uint64_t CFile::Seek(std::int64_t offset, UINT from) {
  if (!open_) Fail(EBADF);
  std::int64_t base = from == begin ? 0 : from == current ? static_cast<std::int64_t>(position_) : static_cast<std::int64_t>(GetLength());
  std::int64_t target = base + offset;
  if (target < 0) AfxThrowFileException(CFileException::badSeek, EINVAL, path_.c_str());
  // Only the reading mode has a descriptor to move; for writing, position_ alone is enough.
  if (!writing() && ::lseek(fd_, target, SEEK_SET) < 0) Fail(errno);
  position_ = static_cast<std::uint64_t>(target);
  return position_;
}

std::uint64_t CFile::GetLength() const {
  if (!open_) return 0;
  if (writing()) return image_.size();
  struct stat st {};
  return ::fstat(fd_, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

void CFile::Close() {
  if (!open_) return;
  const bool write_back = writing() && dirty_;
  // Both the flag and the image are taken before Abort, which clears them. The object is thus
  // already closed when the replacement fails and throws; path_ survives Abort and is still needed
  // here.
  std::string image = std::move(image_);
  Abort();
  if (write_back && !files::replace_file(path_, image))
    AfxThrowFileException(CFileException::genericException, EIO, path_.c_str());
}

void CFile::Abort() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  image_.clear();
  dirty_ = false;
  open_ = false;
  position_ = 0;
}

}  // namespace tvx
