// File reading and crash-safe replacing shared by the services.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::files {

// Files larger than this are not read: the services treat them as unreadable.
constexpr std::uint64_t max_file_size = 256ull << 20;

// The whole content of a regular file, or nothing when it is missing, not a regular file
// (a directory, a pipe), unreadable or larger than the limit.
std::optional<std::string> read_file(const std::string& path, std::uint64_t limit = max_file_size);

// The content of a file that is about to be replaced: empty for a missing file, nothing when the
// file exists but cannot be read (replacing it would lose what it holds).
std::optional<std::string> read_for_update(const std::string& path);

// What identifies one version of a file; equal stamps mean the file did not change.
struct stamp {
  bool exists = false;
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t mtime_ns = 0;
  friend bool operator==(const stamp&, const stamp&) = default;
};
stamp stamp_of(const std::string& path);

bool is_regular_file(const std::string& path);

// A file the library replaced, for tracing: the path as the writer named it, and whether it now
// holds the new content.
struct write_record {
  std::string path;
  bool written = false;
};
using write_hook = std::function<void(const write_record&)>;

// Called after every traced replacement attempt; returns the previous hook.
write_hook set_write_hook(write_hook hook);
// Tells the hook of a file written by other crash-safe means (the drawing layer's PNG and PDF files).
void report_write(const std::string& path, bool written);

// Whether a replacement goes to the write hook. Writers whose files are traced with records of
// their own (the profile, the data file) and the trace file itself pass untraced.
enum class tracing { traced, untraced };

// Replaces the file with new content: the content goes to a temporary file beside the target,
// which is flushed and renamed over it, so a crash leaves the old file or the new one. A symbolic
// link is followed (its target is replaced); an existing file's permissions are kept. False when
// any step fails; the target is then as it was and no temporary file is left.
bool replace_file(const std::string& path, std::string_view content, tracing how = tracing::traced);

// As replace_file, with the content produced by the writer into the open temporary file
// descriptor (the writer returns false to abandon the replacement).
bool replace_file_with(const std::string& path, const std::function<bool(int fd)>& writer,
                       tracing how = tracing::traced);

// Writes all bytes to the descriptor, retrying short writes.
bool write_all(int fd, std::string_view bytes);

// The part of a path before its last "/" ("" for a bare name, "/" for a file in the root).
std::string parent_directory(std::string_view path);

// Creates the directory and its missing parents (mode 0700 for those made here).
bool make_directories(const std::string& path);

}  // namespace tvx::files
