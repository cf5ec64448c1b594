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
#include <climits>
#include <memory>
#include <cstdlib>
#include <random>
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

// The file that a replacement must write: the target of a symbolic link, else the path itself.
std::string resolve_target(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      std::string resolved(real);
      std::free(real);
      return resolved;
    }
  }
  return path;
}

std::string base_name(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string beside(const std::string& target, const std::string& name) {
  const std::string dir = parent_directory(target);
  return dir.empty() ? name : (dir == "/" ? dir : dir + "/") + name;
}

// Temporary files are ".NAME.tmp<pid>-<n>-<random>": hidden from listings, never guessed, and the
// writer's process id tells a later writer whether the file can still be finished.
std::string temporary_prefix(const std::string& target) { return "." + base_name(target) + ".tmp"; }

// A new, exclusively created file beside the target, made with the mode given (less the umask).
int create_temporary(const std::string& target, mode_t mode, std::string& temp_path) {
  static std::atomic<unsigned> counter{0};
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path = beside(target, temporary_prefix(target) + std::to_string(::getpid()) + "-" +
                                   std::to_string(counter++) + "-" + std::to_string(rd() % 1000000));
    const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Removes the temporary files of the target whose writers are no longer alive. Called with the
// target's lock held, so no live writer that takes the lock is between its create and its rename.
void remove_stale_temporaries(const std::string& target) {
  const std::string dir = parent_directory(target);
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return;
  const std::string prefix = temporary_prefix(target);
  std::vector<std::string> stale;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name(e->d_name);
    if (name.substr(0, prefix.size()) != prefix) continue;
    const std::string_view rest = name.substr(prefix.size());
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (ec != std::errc() || end == rest.data() || *end != '-' || pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) != 0 && errno == ESRCH) stale.emplace_back(name);
  }
  for (const std::string& name : stale) ::unlinkat(::dirfd(d), name.c_str(), 0);
  ::closedir(d);
}

// Holds the target's lock for its lifetime; locked() is false when the lock file cannot be had.
// The holder removes the lock file before it lets go, so none is left beside the target; a waiter
// that then gets the lock of the removed file sees that the path no longer names it and tries
// again with the file now there.
class file_lock {
 public:
  explicit file_lock(const std::string& target) : path_(lock_path_for_target(target)) {
    for (int attempt = 0; attempt < 1000 && fd_ < 0; ++attempt) {
      fd_ = ::open(path_.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
      if (fd_ < 0) return;
      struct stat held {}, named {};
      if (::fstat(fd_, &held) != 0 || !S_ISREG(held.st_mode) || !take()) {
        close();
        return;
      }
      if (::lstat(path_.c_str(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino)
        close();
    }
  }
  ~file_lock() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    close();
  }
  file_lock(const file_lock&) = delete;
  file_lock& operator=(const file_lock&) = delete;
  bool locked() const { return fd_ >= 0; }

  static std::string lock_path_for_target(const std::string& target) {
    return beside(target, "." + base_name(target) + ".lock");
  }

 private:
  bool take() {
    while (::flock(fd_, LOCK_EX) != 0)
      if (errno != EINTR) return false;
    return true;
  }
  void close() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
    fd_ = -1;
  }
  std::string path_;
  int fd_ = -1;
};

// The new file gets the old one's owner where this process may give it: root keeps any owner,
// others at least a group they belong to. Failures leave the writer's own.
void keep_owner(int fd, const struct stat& old) {
  if (old.st_uid == ::geteuid() && old.st_gid == ::getegid()) return;
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 && old.st_gid != ::getegid()) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
}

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
  if (static_cast<std::uint64_t>(st.st_size) > limit) return std::nullopt;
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
    if (content.size() + static_cast<std::size_t>(n) > limit) return std::nullopt;  // grew while read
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

// The file a replacement writes: the target of a symbolic link when links are followed, else
// the path itself; nothing when a link is refused.
std::optional<std::string> target_of(const std::string& path, links symlinks) {
  if (symlinks == links::followed) return resolve_target(path);
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return std::nullopt;
  return path;
}

}  // namespace

struct replacement::state {
  explicit state(const std::string& t) : target(t), lock(t) {}
  std::string target;
  file_lock lock;
  std::string temp;
  int fd = -1;
};

replacement::replacement(const std::string& path, links symlinks) {
  if (path.empty()) return;
  const auto target = target_of(path, symlinks);
  if (!target) return;
  auto s = std::make_unique<state>(*target);
  if (!s->lock.locked()) return;
  struct stat old {};
  const bool existed =
      (symlinks == links::followed ? ::stat(target->c_str(), &old) : ::lstat(target->c_str(), &old)) == 0;
  if (existed && !S_ISREG(old.st_mode)) return;  // never replace a directory, a device or a link
  remove_stale_temporaries(*target);
  // Created no wider than the old file's mode (the umask may narrow it), then given that mode
  // exactly; the owner first, as a change of owner clears the set-id bits.
  s->fd = create_temporary(*target, existed ? (old.st_mode & 0777) : 0666, s->temp);
  if (s->fd < 0) return;
  state_ = std::move(s);
  if (existed) {
    keep_owner(state_->fd, old);
    if (::fchmod(state_->fd, old.st_mode & 07777) != 0) discard();
  }
}

replacement::~replacement() { discard(); }

int replacement::fd() const { return state_ ? state_->fd : -1; }

const std::string& replacement::target() const {
  static const std::string none;
  return state_ ? state_->target : none;
}

bool replacement::commit() {
  if (!state_) return false;
  bool ok = ::fsync(state_->fd) == 0;
  ok = ::close(state_->fd) == 0 && ok;
  state_->fd = -1;
  if (ok) ok = ::rename(state_->temp.c_str(), state_->target.c_str()) == 0;
  if (ok) {
    sync_directory(state_->target);
    state_->temp.clear();
  }
  discard();
  return ok;
}

void replacement::discard() {
  if (!state_) return;
  if (state_->fd >= 0) ::close(state_->fd);
  if (!state_->temp.empty()) ::unlink(state_->temp.c_str());
  state_.reset();  // lets go of the lock
}

bool replace_file_with(const std::string& path, const std::function<bool(int fd)>& writer, tracing how,
                       links symlinks) {
  bool ok = false;
  if (!path.empty()) {
    replacement r(path, symlinks);
    ok = r && writer(r.fd()) && r.commit();
  }
  if (how == tracing::traced) report_write(path, ok);
  return ok;
}

bool replace_file(const std::string& path, std::string_view content, tracing how, links symlinks) {
  return replace_file_with(path, [&](int fd) { return write_all(fd, content); }, how, symlinks);
}

bool update_file(const std::string& path, const file_edit& edit, tracing how) {
  bool ok = false;
  if (!path.empty()) {
    // The replacement holds the lock: what another process committed before it is read and kept.
    replacement r(path);
    if (r) {
      if (const auto current = read_for_update(r.target()))
        if (const auto next = edit(*current)) ok = write_all(r.fd(), *next) && r.commit();
    }
  }
  if (how == tracing::traced) report_write(path, ok);
  return ok;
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
