// CFile: the class library's binary file. Opening, reading and writing raise CFileException on
// failure (Open answers FALSE instead). A file opened for writing is written crash-safely: its
// bytes are kept until Close, which replaces the file through a temporary file beside it; Abort
// (or destruction without Close) leaves the file as it was.
#pragma once
#include <cstdint>
#include <string>

#include "platform/afx/afx_types.h"

namespace tvx {

class CFileException;

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  // Opens or throws CFileException.
  CFile(const char* path, UINT flags);
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // FALSE when the file cannot be opened; error (when given) then says why.
  virtual BOOL Open(const char* path, UINT flags, CFileException* error = nullptr);
  // Reads up to count bytes; the number read (0 at the end).
  virtual UINT Read(void* buffer, UINT count);
  virtual void Write(const void* buffer, UINT count);
  virtual std::uint64_t Seek(std::int64_t offset, UINT from);
  std::uint64_t SeekToBegin() { return Seek(0, begin); }
  std::uint64_t SeekToEnd() { return Seek(0, end); }
  std::uint64_t GetPosition() const { return position_; }
  virtual std::uint64_t GetLength() const;
  // Writes what was written (for a file open for writing) and closes; throws when that fails.
  virtual void Close();
  // Closes without writing anything and without raising.
  virtual void Abort();
  BOOL IsOpen() const { return open_; }
  const std::string& GetFilePath() const { return path_; }

 protected:
  [[noreturn]] void Fail(int os_error) const;
  bool writing() const { return (flags_ & (modeWrite | modeReadWrite)) != 0; }

 private:
  int fd_ = -1;            // open for reading only
  std::string image_;      // the file's bytes, for a file open for writing
  bool dirty_ = false;
  bool open_ = false;
  UINT flags_ = 0;
  std::uint64_t position_ = 0;
  std::string path_;
};

}  // namespace tvx
