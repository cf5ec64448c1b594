// File reading and crash-safe replacing: every file the library reads or writes goes through here.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::files {

// Files larger than this are not read: the services treat them as unreadable.
constexpr std::uint64_t max_file_size = 256ull << 20;

// The whole content of a regular file, or nothing when it is missing, not a regular file
// (a directory, a pipe), unreadable or larger than the limit.
std::optional<std::string> read_file(const std::string& path, std::uint64_t limit = max_file_size);

// Opens a regular file for reading: a descriptor (close-on-exec, blocking reads), or -1 with errno
// set when the file is missing, unreadable or not a regular file (EISDIR for a directory, EINVAL
// for a pipe, a socket or a device). A named pipe never blocks the open.
int open_regular_for_reading(const std::string& path);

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

// What a replacement does with a symbolic link at the path: follow it (its target is replaced) or
// refuse to write (for files at paths that others may prepare, such as caches).
enum class links { followed, refused };

// Replaces the file with new content: the content goes to a temporary file beside the target,
// which is synced and renamed over it, and the directory is synced after the rename, so a crash
// or a power loss leaves the old file or the new one.
// - The temporary file has the final mode before its first byte (the old file's mode, else
//   0666 less the umask) and the old file's owner and group where the writer may set them.
// - The replacement holds the file's lock (below), and removes temporary files left by writers
//   of the same file that are no longer alive.
// False when any step fails; the target is then as it was and no temporary file is left.
bool replace_file(const std::string& path, std::string_view content, tracing how = tracing::traced,
                  links symlinks = links::followed);

// As replace_file, with the content produced by the writer into the open temporary file
// descriptor (the writer returns false to abandon the replacement).
bool replace_file_with(const std::string& path, const std::function<bool(int fd)>& writer,
                       tracing how = tracing::traced, links symlinks = links::followed);

// Reads, edits and replaces a file as one step against other processes: the file's lock is held
// from the read to the rename, so two processes that update the same file keep each other's
// changes. The edit gets the current content ("" for a missing file) and returns the new content,
// or nothing to leave the file as it is. False when the file cannot be read (it is then never
// replaced), the edit returned nothing or the replacement failed.
using file_edit = std::function<std::optional<std::string>(const std::string& current)>;
bool update_file(const std::string& path, const file_edit& edit, tracing how = tracing::traced);

// One replacement in progress, for writers that produce the content over time (drawings,
// printed pages). The constructor takes the file's lock and creates the temporary file (with the
// final mode and owner); commit() syncs it, renames it over the target and syncs the directory;
// destruction without a commit removes the temporary file. Either way the lock is let go.
//
// The lock is an advisory lock (flock) on ".NAME.lock" beside the file the path names (after
// symbolic links), removed by its holder when done: a lock file of its own, because the file
// itself is replaced by each rename and may not exist yet. Writers that are not alive no longer
// hold it, so their temporary files (".NAME.tmp<pid>-...") are removed by the next replacement.
class replacement {
 public:
  explicit replacement(const std::string& path, links symlinks = links::followed);
  ~replacement();
  replacement(const replacement&) = delete;
  replacement& operator=(const replacement&) = delete;

  // Whether the temporary file is open for writing.
  explicit operator bool() const { return state_ != nullptr; }
  int fd() const;
  // The file that the rename replaces ("" when the replacement could not begin).
  const std::string& target() const;
  bool commit();
  void discard();

 private:
  struct state;
  std::unique_ptr<state> state_;
};

// Writes all bytes to the descriptor, retrying short writes.
bool write_all(int fd, std::string_view bytes);

// The part of a path before its last "/" ("" for a bare name, "/" for a file in the root).
std::string parent_directory(std::string_view path);

// Creates the directory and its missing parents (mode 0700 for those made here).
bool make_directories(const std::string& path);

}  // namespace tvx::files
