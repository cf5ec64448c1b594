// A file written crash-safely through a stream: a replacement of file_io.h (a temporary
// file beside the target, renamed over it only when everything was written). Until then the old
// file (or none) stays; a discarded or destroyed AtomicFile leaves no trace.
#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "common/file_io.h"

namespace tvx::files {

class AtomicFile {
 public:
  explicit AtomicFile(std::string target);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file; false when the directory does not take it.
  bool open();
  std::FILE* stream() const { return stream_; }
  const std::string& target() const { return target_; }
  // Flushes, syncs and renames over the target. False (and nothing renamed) on any write error.
  // The attempt is reported to the write hook of common/file_io.h, for traces.
  bool commit();
  void discard();

 private:
  std::string target_;
  std::unique_ptr<replacement> replacement_;
  std::FILE* stream_ = nullptr;
};

}  // namespace tvx::files
