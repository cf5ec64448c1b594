// The atomic writer and the regular-file reader: modes and owners of replaced files, temporary
// files of writers that died, symbolic links, and files that are not regular files.
#include "common/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_dir.h"
#include "support/unprivileged_child.h"

namespace {

using tvx::testing::ScratchDir;
namespace files = tvx::files;

std::vector<std::string> hidden_names(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().starts_with('.')) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// The hidden names but the lock files, which stay beside the files they guard.
std::vector<std::string> temporary_names(const std::string& dir) {
  std::vector<std::string> out = hidden_names(dir);
  std::erase_if(out, [](const std::string& name) { return name.ends_with(".lock"); });
  return out;
}

mode_t mode_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Sets the umask for the scope.
struct scoped_umask {
  explicit scoped_umask(mode_t m) : old(::umask(m)) {}
  ~scoped_umask() { ::umask(old); }
  mode_t old;
};

struct ModeCase {
  const char* name;
  int old_mode;  // -1: no old file
  mode_t mask;
  mode_t expected;
};

// The temporary file has its final mode before the first byte is written: a private file is never
// readable by others while it is filled.
TEST(AtomicWriter, TheTemporaryFileHasTheFinalModeBeforeAnyByte) {
  const ModeCase cases[] = {
      {"private file", 0600, 022, 0600},
      {"group-readable file under a strict umask", 0640, 077, 0640},
      {"file readable by all", 0644, 022, 0644},
      {"new file", -1, 027, 0640},
      {"new file, usual umask", -1, 022, 0644},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string path = dir.file("data.txt");
    if (c.old_mode >= 0) {
      dir.write("data.txt", "old");
      ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.old_mode)), 0);
    }
    scoped_umask mask(c.mask);
    mode_t seen = 0;
    ASSERT_TRUE(files::replace_file_with(path, [&](int fd) {
      struct stat st {};
      ::fstat(fd, &st);
      seen = st.st_mode & 07777;
      return files::write_all(fd, "new");
    }));
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(mode_of(path), c.expected);
    EXPECT_EQ(ScratchDir::read(path), "new");
  }
}

TEST(AtomicWriter, RootKeepsTheOwnerOfTheFileItReplaces) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  ScratchDir dir;
  const std::string path = dir.write("theirs.ini", "old");
  ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(files::replace_file(path, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 8765u);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A child that starts replacing the file holding its lock (as a stopped update does), reports that
// its temporary file holds bytes, and waits.
pid_t start_writer_that_stops_mid_write(const std::string& path) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(ready[0]);
    files::replace_file_with(path, [&](int fd) {
      files::write_all(fd, std::string(4096, 'x'));
      (void)::write(ready[1], "r", 1);
      for (;;) ::pause();
      return true;
    }, files::tracing::traced, files::links::followed, files::locking::waits);
    ::_exit(0);
  }
  ::close(ready[1]);
  char c = 0;
  (void)::read(ready[0], &c, 1);
  ::close(ready[0]);
  return pid;
}

TEST(AtomicWriter, TheNextCommitRemovesTemporaryFilesOfKilledWriters) {
  ScratchDir dir;
  const std::string path = dir.write("costs.dat", "old");
  const pid_t killed = start_writer_that_stops_mid_write(path);
  ASSERT_GT(killed, 0);
  ASSERT_EQ(::kill(killed, SIGKILL), 0);
  ASSERT_EQ(::waitpid(killed, nullptr, 0), killed);
  // The dead writer's temporary file, and its lock file, are still there.
  const auto left = hidden_names(dir.path());
  ASSERT_FALSE(left.empty());
  EXPECT_EQ(ScratchDir::read(path), "old");

  ASSERT_TRUE(files::replace_file(path, "new"));
  // The dead writer's lock file stays (it is never removed, so no waiter locks a file that
  // guards nothing).
  EXPECT_EQ(hidden_names(dir.path()), std::vector<std::string>{".costs.dat.lock"});
  EXPECT_EQ(ScratchDir::read(path), "new");
}

TEST(AtomicWriter, ALiveWritersTemporaryFileIsKeptAndItsCommitWaitedFor) {
  ScratchDir dir;
  const std::string path = dir.write("costs.dat", "old");
  const pid_t alive = start_writer_that_stops_mid_write(path);
  ASSERT_GT(alive, 0);
  // The live writer holds the lock: another process's update waits for it.
  const pid_t second = ::fork();
  if (second == 0) ::_exit(files::update_file(path, [](const std::string&) { return std::string("second"); }) ? 0 : 1);
  ::usleep(200 * 1000);
  int status = 0;
  EXPECT_EQ(::waitpid(second, &status, WNOHANG), 0) << "the second commit did not wait for the lock";
  EXPECT_FALSE(hidden_names(dir.path()).empty());
  ::kill(alive, SIGKILL);
  ::waitpid(alive, nullptr, 0);
  ASSERT_EQ(::waitpid(second, &status, 0), second);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ScratchDir::read(path), "second");
}

TEST(AtomicWriter, ATemporaryFileOfAnotherNameOrOfALiveProcessIsNotTouched) {
  ScratchDir dir;
  const std::string path = dir.write("costs.dat", "old");
  const std::string other = dir.write("other.dat", "old");
  // A killed writer of the other file leaves its temporary file; one of this file, named as this
  // (live) process names its own, is copied from that one's pattern.
  const pid_t killed = start_writer_that_stops_mid_write(other);
  ASSERT_GT(killed, 0);
  ::kill(killed, SIGKILL);
  ::waitpid(killed, nullptr, 0);
  const auto others = temporary_names(dir.path());
  ASSERT_EQ(others.size(), 1u);
  const pid_t me = ::getpid();
  const pid_t writer = start_writer_that_stops_mid_write(path);
  ASSERT_GT(writer, 0);
  auto mine = temporary_names(dir.path());
  std::erase(mine, others[0]);
  ASSERT_EQ(mine.size(), 1u);
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  const std::string pid_text = std::to_string(writer);
  std::string live = mine[0];
  live.replace(live.find("." + pid_text + ".") + 1, pid_text.size(), std::to_string(me));
  ASSERT_EQ(::rename(dir.file(mine[0]).c_str(), dir.file(live).c_str()), 0);

  ASSERT_TRUE(files::replace_file(path, "new"));
  EXPECT_EQ(temporary_names(dir.path()), (std::vector<std::string>{std::min(live, others[0]), std::max(live, others[0])}));
}

TEST(AtomicWriter, ARefusedLinkIsNeitherFollowedNorReplaced) {
  ScratchDir dir;
  const std::string victim = dir.write("victim", "keep");
  const std::string link = dir.file("cache");
  ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
  EXPECT_FALSE(files::replace_file(link, "new", files::tracing::untraced, files::links::refused));
  EXPECT_EQ(ScratchDir::read(victim), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  // Followed, as the other writers do, the link's target is replaced.
  EXPECT_TRUE(files::replace_file(link, "new"));
  EXPECT_EQ(ScratchDir::read(victim), "new");
}

// Every reader opens through open_regular_for_reading: a pipe must not block, nor a device read.
TEST(RegularFileReader, RefusesWhatIsNotARegularFileWithoutBlocking) {
  ScratchDir dir;
  const std::string fifo = dir.file("Version.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string path;
    int error;
  } cases[] = {
      {"named pipe", fifo, EINVAL},
      {"directory", dir.path(), EISDIR},
      {"character device", "/dev/null", EINVAL},
      {"missing file", dir.file("missing"), ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errno = 0;
    EXPECT_EQ(files::open_regular_for_reading(c.path), -1);
    EXPECT_EQ(errno, c.error);
    EXPECT_FALSE(files::read_file(c.path));
  }
  const std::string regular = dir.write("ok.txt", "text");
  const int fd = files::open_regular_for_reading(regular);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  ::close(fd);
  EXPECT_EQ(files::read_file(regular), "text");
}

}  // namespace
