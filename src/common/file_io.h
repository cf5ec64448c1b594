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

// What a replacement does with a symbolic link at the path: follow it (its target is replaced)
// only while the link, every link after it and the file at the end belong to the writing user,
// and refuse to write otherwise; or refuse every link (for caches).
enum class links { followed, refused };

// Whether a replacement takes the file's lock (below): waiting a bounded time while the holder
// makes no progress (the read-modify-rename of update_file), only when it is free at once (caches,
// which never keep a dialog waiting), or not at all (a whole file written anew: the last rename
// wins either way, and no lock file is left beside a printed PDF or a snapshot).
enum class locking { waits, skips, none };

// How long a commit waits for a lock whose holder commits nothing meanwhile; every replacement
// of the file by another writer starts the wait again, so a busy file is waited for as long as
// others make progress, and a held, idle lock fails the commit after this time.
constexpr int default_lock_wait_ms = 5000;
// Sets the wait for this process (tests); returns the previous one.
int set_lock_wait_ms(int ms);

// The outcome of a replacement: whether the file now holds the new content, else which file was
// not written and why (the file itself is then as it was).
struct write_result {
  std::string path;     // the file as the writer named it
  bool written = false;
  int error = 0;        // the errno of the step that failed, 0 for a reason of the writer's own
  std::string reason;   // one sentence, without the final stop ("Permission denied")
  explicit operator bool() const { return written; }
};

// The outcome of this thread's latest replacement attempt, for callers that reach the writer
// through a C function whose result says only yes or no (as errno does for a system call).
const write_result& last_write_result();

// The text that tells the person of a failed write: the file's name and the reason.
std::string failure_message(const write_result& result);

// Replaces the file with new content: the content goes to a temporary file beside the target,
// which is synced and renamed over it, and the directory is synced after the rename, so a crash
// or a power loss leaves the old file or the new one.
// - The temporary file has a short name of its own (".tvx<hash>.<pid>.<random>.tmp"), so any
//   name the file system takes can be written, and the final mode before its first byte (the
//   old file's mode, else 0666 less the umask) and the old file's owner and group where the
//   writer may set them.
// - The replacement removes temporary files left by writers of the same file that are no longer
//   alive (a writer's process id in the name tells), and holds the file's lock when asked to.
// - A folder, a pipe, a device or a socket at the name is never replaced.
// Fails when any step fails; the target is then as it was and no temporary file is left.
write_result replace_file(const std::string& path, std::string_view content, tracing how = tracing::traced,
                          links symlinks = links::followed, locking lock = locking::none);

// As replace_file, with the content produced by the writer into the open temporary file
// descriptor (the writer returns false to abandon the replacement, with errno set).
write_result replace_file_with(const std::string& path, const std::function<bool(int fd)>& writer,
                               tracing how = tracing::traced, links symlinks = links::followed,
                               locking lock = locking::none);

// Reads, edits and replaces a file as one step against other processes: the file's lock is held
// from the read to the rename, so two processes that update the same file keep each other's
// changes. The edit gets the current content ("" for a missing file) and returns the new content,
// or nothing to leave the file as it is. Fails when the file cannot be read (it is then never
// replaced: unreadable, not a regular file, over max_file_size), the edit returned nothing or the
// replacement failed.
using file_edit = std::function<std::optional<std::string>(const std::string& current)>;
write_result update_file(const std::string& path, const file_edit& edit, tracing how = tracing::traced);

// One replacement in progress, for writers that produce the content over time (drawings,
// printed pages). The constructor takes the file's lock (when asked to) and creates the temporary
// file (with the final mode and owner); commit() syncs it, renames it over the target and syncs
// the directory; destruction without a commit removes the temporary file. Either way the lock is
// let go.
//
// The lock is an advisory lock (flock) on ".NAME.lock" beside the file the path names (after
// symbolic links; a hashed ".tvx<hash>.lock" where NAME is too long for that), created with the
// mode and owner of the file it guards and never removed: a waiter always waits on the lock file
// the next writer takes, so no commit is lost or retried. A writer that is not alive no longer
// holds it.
class replacement {
 public:
  explicit replacement(const std::string& path, links symlinks = links::followed, locking lock = locking::none);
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
  // Why the replacement could not begin, or why its commit failed (written once committed).
  const write_result& outcome() const { return outcome_; }
  // Records a failure of the content's writer (errno, or a reason of its own) as the outcome.
  void fail(int error, std::string reason = {});

 private:
  struct state;
  std::unique_ptr<state> state_;
  write_result outcome_;
};

// Writes all bytes to the descriptor, retrying short writes.
bool write_all(int fd, std::string_view bytes);

// The part of a path before its last "/" ("" for a bare name, "/" for a file in the root).
std::string parent_directory(std::string_view path);

// Creates the directory and its missing parents (mode 0700 for those made here).
bool make_directories(const std::string& path);

}  // namespace tvx::files
