#include "common/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "common/hook_slot.h"

namespace tvx::files {

namespace {

// Closes the descriptor on every way out.
struct fd_guard {
  int fd = -1;
  ~fd_guard() {
    if (fd >= 0) ::close(fd);
  }
};

std::string base_name(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string beside(const std::string& target, const std::string& name) {
  const std::string dir = parent_directory(target);
  return dir.empty() ? name : (dir == "/" ? dir : dir + "/") + name;
}

constexpr const char* kNotRegular = "It is not a regular file (a pipe, a device or a socket)";

std::atomic<int> g_lock_wait_ms{default_lock_wait_ms};

thread_local write_result t_last;

// A failure of the step that set errno.
write_result failed(const std::string& path, int error) {
  write_result r{path, false, error, {}};
  if (error == EISDIR)
    r.reason = "It is a folder";
  else if (error == EFBIG)
    r.reason = "It is larger than " + std::to_string(max_file_size >> 20) + " MB, the largest file that is read";
  else
    r.reason = std::strerror(error);
  return r;
}

// A failure for a reason of the writer's own.
write_result refused(const std::string& path, std::string reason) { return {path, false, 0, std::move(reason)}; }

write_result& note(write_result& r) {
  t_last = r;
  return r;
}

// What names the writer's files beside a target: the same for every process, and short, so that
// the longest name a folder takes still leaves room for them.
std::string name_hash(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  char text[9];
  std::snprintf(text, sizeof text, "%08x", h);
  return text;
}

// Temporary files are ".tvx<hash>.<pid>.<random>.tmp": hidden from listings, never guessed, at
// most 39 bytes whatever the target's name, and the writer's process id tells a later writer
// whether the file can still be finished.
std::string temporary_prefix(const std::string& target) { return ".tvx" + name_hash(base_name(target)) + "."; }

// A new, exclusively created file beside the target, made with the mode given (less the umask).
int create_temporary(const std::string& target, mode_t mode, std::string& temp_path) {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char tail[32];
    std::snprintf(tail, sizeof tail, "%d.%08x.tmp", static_cast<int>(::getpid()),
                  static_cast<unsigned>(rd() ^ (counter++ * 2654435761u)));
    temp_path = beside(target, temporary_prefix(target) + tail);
    const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Removes the temporary files of the target whose writers are no longer alive: no one can finish
// them. A live writer's file is kept, whether it holds the lock or writes the whole file anew.
void remove_stale_temporaries(const std::string& target) {
  const std::string dir = parent_directory(target);
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  const std::string prefix = temporary_prefix(target);
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name(e->d_name);
    if (name.substr(0, prefix.size()) != prefix || !name.ends_with(".tmp")) continue;
    const std::string_view rest = name.substr(prefix.size());
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (ec != std::errc() || end == rest.data() || *end != '.' || pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) != 0 && errno == ESRCH) stale.emplace_back(name);
  }
  for (const std::string& name : stale) ::unlinkat(::dirfd(d), name.c_str(), 0);
  ::closedir(d);
}

// The new file gets the old one's owner where this process may give it: root keeps any owner,
// others at least a group they belong to. Failures leave the writer's own.
void keep_owner(int fd, const struct stat& old) {
  if (old.st_uid == ::geteuid() && old.st_gid == ::getegid()) return;
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 && old.st_gid != ::getegid()) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

// The lock file of a target: ".NAME.lock", or a hashed name where that is longer than a name may be.
std::string lock_path_for_target(const std::string& target) {
  const std::string name = base_name(target);
  const std::string plain = "." + name + ".lock";
  return beside(target, plain.size() <= NAME_MAX ? plain : ".tvx" + name_hash(name) + ".lock");
}

std::string seconds_text(long long ms) {
  char text[32];
  if (ms % 1000 == 0) std::snprintf(text, sizeof text, "%lld second%s", ms / 1000, ms == 1000 ? "" : "s");
  else std::snprintf(text, sizeof text, "%.1f seconds", static_cast<double>(ms) / 1000.0);
  return text;
}

void pause_for(std::chrono::microseconds us) {
  const timespec t{static_cast<time_t>(us.count() / 1000000), static_cast<long>(us.count() % 1000000) * 1000};
  ::nanosleep(&t, nullptr);
}

// Holds the target's lock for its lifetime. The lock file is never removed: removing it would
// let a waiter lock a file that no longer guards anything, and every writer would have to try
// again with no end. It is created with the mode (and owner) of the file it guards, so that
// those who may not read the file may not hold its lock either.
class file_lock {
 public:
  file_lock(const std::string& target, const struct stat* guarded, locking wait) {
    const std::string path = lock_path_for_target(target);
    const mode_t mode = guarded ? (guarded->st_mode & 0666) : 0666;
    bool created = true;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd_ < 0 && errno == EEXIST) {
      created = false;
      fd_ = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      // A lock file that its owner may not read (a file of mode 0200) is opened for writing.
      if (fd_ < 0 && errno == EACCES) fd_ = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd_ < 0) {
      const int error = errno;
      if (error == ELOOP) result_ = refused(target, "Its lock file " + path + " is a symbolic link");
      else if (!created) result_ = refused(target, "Its lock file " + path + " cannot be opened: " + std::strerror(error));
      else result_ = failed(target, error);
      result_.error = error;
      return;
    }
    struct stat held {};
    if (::fstat(fd_, &held) != 0 || !S_ISREG(held.st_mode)) {
      result_ = refused(target, "Its lock file " + path + " is not a regular file");
      close();
      return;
    }
    if (created && guarded) {
      keep_owner(fd_, *guarded);
      (void)::fchmod(fd_, mode);
    } else if (!created && guarded && held.st_uid == ::geteuid() && (held.st_mode & 0777) != mode) {
      (void)::fchmod(fd_, mode);  // a lock file made before the file's mode was narrowed
    }
    if (!take(target, wait)) close();
  }
  ~file_lock() { close(); }
  file_lock(const file_lock&) = delete;
  file_lock& operator=(const file_lock&) = delete;
  bool locked() const { return fd_ >= 0; }
  const write_result& failure() const { return result_; }

 private:
  bool take(const std::string& target, locking wait) {
    using clock = std::chrono::steady_clock;
    const auto patience = std::chrono::milliseconds(g_lock_wait_ms.load());
    auto deadline = clock::now() + patience;
    stamp seen = stamp_of(target);
    // Short pauses: a commit takes a few milliseconds, and a waiter asleep for longer than that
    // leaves the file idle while others queue behind it.
    auto pause = std::chrono::microseconds(200);
    for (;;) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
      if (errno != EWOULDBLOCK && errno != EINTR) {
        result_ = failed(target, errno);
        return false;
      }
      if (wait == locking::skips || clock::now() >= deadline) {
        result_ = refused(target, wait == locking::skips ? "Another program is writing it"
                                                          : "Another program is writing it: its lock was not let go within " +
                                                                seconds_text(patience.count()));
        result_.error = EWOULDBLOCK;
        return false;
      }
      pause_for(pause);
      pause = std::min(pause * 2, std::chrono::microseconds(2000));
      // A holder that replaced the file made progress: the wait starts again.
      if (const stamp now = stamp_of(target); now != seen) {
        seen = now;
        deadline = clock::now() + patience;
      }
    }
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
    fd_ = -1;
  }
  int fd_ = -1;
  write_result result_;
};


// Makes the rename itself lasting; file systems that cannot sync a directory are not an error.
void sync_directory(const std::string& target) {
  const std::string dir = parent_directory(target);
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

write_hook set_write_hook(write_hook hook) { return services::slot<write_hook>().replace(std::move(hook)); }

void report_write(const std::string& path, bool written) { services::slot<write_hook>()(write_record{path, written}); }

int open_regular_for_reading(const std::string& path) {
  // O_NONBLOCK keeps the open of a named pipe from waiting for a writer; a regular file's reads
  // do not block anyway, and the flag is taken off again for the other kinds of file systems.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = error;
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::optional<std::string> read_file(const std::string& path, std::uint64_t limit) {
  fd_guard f{open_regular_for_reading(path)};
  if (f.fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return std::nullopt;
  if (static_cast<std::uint64_t>(st.st_size) > limit) {
    errno = EFBIG;
    return std::nullopt;
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(st.st_size));
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(f.fd, block, sizeof block);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    if (content.size() + static_cast<std::size_t>(n) > limit) {  // grew while read
      errno = EFBIG;
      return std::nullopt;
    }
    content.append(block, static_cast<std::size_t>(n));
  }
  return content;
}

std::optional<std::string> read_for_update(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return std::string();
  return read_file(path);
}

stamp stamp_of(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true, static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool is_regular_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

namespace {

// Who owns the file at the path (after no link); nothing when it does not exist.
std::optional<uid_t> owner_of(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return st.st_uid;
}

// The file a replacement writes. A symbolic link at the path is followed when links are, and
// only while the link, each link it leads to and the file at the end (for a link to no file: the
// folder it would be made in) belong to this user: a link that someone else put in a shared
// folder must not make the writer replace a file of its own somewhere else. The link is read,
// not resolved by realpath, so that every step is checked.
std::optional<std::string> target_of(const std::string& path, links symlinks, write_result& why) {
  std::string current = path;
  const uid_t me = ::geteuid();
  for (int hop = 0;; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (hop == 0) return current;  // no file yet (or a folder that cannot be searched: said later)
      const std::string dir = parent_directory(current);
      const auto dir_owner = owner_of(dir.empty() ? "." : dir);
      if (dir_owner && *dir_owner == me) return current;
      why = refused(path, "It is a symbolic link to a file in a folder that belongs to another user");
      return std::nullopt;
    }
    if (!S_ISLNK(st.st_mode)) {
      if (hop == 0 || st.st_uid == me) return current;
      why = refused(path, "It is a symbolic link to a file that belongs to another user");
      return std::nullopt;
    }
    if (symlinks == links::refused) {
      why = refused(path, "It is a symbolic link, which is not followed for this file");
      return std::nullopt;
    }
    if (st.st_uid != me) {
      why = refused(path, "It is a symbolic link that belongs to another user");
      return std::nullopt;
    }
    if (hop >= 40) {
      why = failed(path, ELOOP);
      return std::nullopt;
    }
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
    const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<std::size_t>(n) >= link.size()) {
      why = failed(path, n < 0 ? errno : ENAMETOOLONG);
      return std::nullopt;
    }
    link.resize(static_cast<std::size_t>(n));
    current = link.starts_with('/') ? link : beside(current, link);
  }
}

}  // namespace

struct replacement::state {
  explicit state(const std::string& t) : target(t) {}
  std::string target;
  std::optional<file_lock> lock;
  std::string temp;
  int fd = -1;
};

replacement::replacement(const std::string& path, links symlinks, locking lock) {
  outcome_.path = path;
  if (path.empty()) {
    outcome_ = failed(path, ENOENT);
    note(outcome_);
    return;
  }
  const auto target = target_of(path, symlinks, outcome_);
  if (!target) {
    note(outcome_);
    return;
  }
  struct stat old {};
  bool existed = ::lstat(target->c_str(), &old) == 0;
  auto s = std::make_unique<state>(*target);
  if (lock != locking::none) {
    s->lock.emplace(*target, existed && S_ISREG(old.st_mode) ? &old : nullptr, lock);
    if (!s->lock->locked()) {
      outcome_ = s->lock->failure();
      outcome_.path = path;
      note(outcome_);
      return;
    }
  }
  // Looked at again under the lock: its last holder may have made or replaced the file.
  existed = ::lstat(target->c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) {  // never replace a folder, a device, a pipe or a link
    outcome_ = S_ISDIR(old.st_mode) ? failed(path, EISDIR)
                                    : refused(path, kNotRegular);
    note(outcome_);
    return;
  }
  remove_stale_temporaries(*target);
  // Created no wider than the old file's mode (the umask may narrow it), then given that mode
  // exactly; the owner first, as a change of owner clears the set-id bits.
  s->fd = create_temporary(*target, existed ? (old.st_mode & 0777) : 0666, s->temp);
  if (s->fd < 0) {
    outcome_ = failed(path, errno);
    note(outcome_);
    return;
  }
  state_ = std::move(s);
  if (existed) {
    keep_owner(state_->fd, old);
    if (::fchmod(state_->fd, old.st_mode & 07777) != 0) fail(errno);
  }
}

replacement::~replacement() { discard(); }

int replacement::fd() const { return state_ ? state_->fd : -1; }

const std::string& replacement::target() const {
  static const std::string none;
  return state_ ? state_->target : none;
}

void replacement::fail(int error, std::string reason) {
  outcome_ = reason.empty() ? failed(outcome_.path, error ? error : EIO) : refused(outcome_.path, std::move(reason));
  if (!outcome_.reason.empty() && error) outcome_.error = error;
  note(outcome_);
  discard();
}

bool replacement::commit() {
  if (!state_) return false;
  int error = ::fsync(state_->fd) == 0 ? 0 : errno;
  if (::close(state_->fd) != 0 && !error) error = errno;
  state_->fd = -1;
  if (!error && ::rename(state_->temp.c_str(), state_->target.c_str()) != 0) error = errno;
  if (error) {
    fail(error);
    return false;
  }
  sync_directory(state_->target);
  state_->temp.clear();
  discard();
  outcome_ = write_result{outcome_.path, true, 0, {}};
  note(outcome_);
  return true;
}

void replacement::discard() {
  if (!state_) return;
  if (state_->fd >= 0) ::close(state_->fd);
  if (!state_->temp.empty()) ::unlink(state_->temp.c_str());
  state_.reset();  // lets go of the lock
}

const write_result& last_write_result() { return t_last; }

std::string failure_message(const write_result& result) {
  std::string text = "File \"" + result.path + "\" could not be written.\n";
  text += result.reason.empty() ? std::string("The reason is not known") : result.reason;
  return text + ".\nThe file was left as it was.";
}

int set_lock_wait_ms(int ms) { return g_lock_wait_ms.exchange(ms < 0 ? 0 : ms); }

write_result replace_file_with(const std::string& path, const std::function<bool(int fd)>& writer, tracing how,
                               links symlinks, locking lock) {
  write_result result;
  {
    replacement r(path, symlinks, lock);
    if (r) {
      errno = 0;
      if (!writer(r.fd())) r.fail(errno);
      else r.commit();
    }
    result = r.outcome();
  }
  if (how == tracing::traced) report_write(path, result.written);
  return note(result);
}

write_result replace_file(const std::string& path, std::string_view content, tracing how, links symlinks,
                          locking lock) {
  return replace_file_with(path, [&](int fd) { return write_all(fd, content); }, how, symlinks, lock);
}

write_result update_file(const std::string& path, const file_edit& edit, tracing how) {
  write_result result;
  {
    // The replacement holds the lock: what another process committed before it is read and kept.
    replacement r(path, links::followed, locking::waits);
    if (r) {
      errno = 0;
      if (const auto current = read_for_update(r.target())) {
        if (const auto next = edit(*current)) {
          if (!write_all(r.fd(), *next)) r.fail(errno);
          else r.commit();
        } else {
          r.fail(0, "Its content cannot be changed as asked");
        }
      } else if (const int error = errno; error == EINVAL) {
        r.fail(error, kNotRegular);
      } else {
        r.fail(error);
      }
    }
    result = r.outcome();
  }
  if (how == tracing::traced) report_write(path, result.written);
  return note(result);
}

std::string parent_directory(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

bool make_directories(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const std::string parent = parent_directory(path);
  if (!parent.empty() && parent != path && !make_directories(parent)) return false;
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace tvx::files
