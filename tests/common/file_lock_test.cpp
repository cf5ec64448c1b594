// The writer's lock: a held lock is waited for a bounded time and then fails the commit, a cache
// does not wait at all, the lock file has the mode and owner of the file it guards, and names up
// to the longest a folder takes are written (the lock and temporary names stay short).
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "support/scratch_dir.h"

namespace {

using tvx::testing::ScratchDir;
namespace files = tvx::files;
using std::chrono::steady_clock;

// Sets the lock wait for the scope.
struct scoped_lock_wait {
  // The setter returns the previous wait, which the destructor puts back, so a test's wait does
  // not leak into the next one.
  explicit scoped_lock_wait(int ms) : old(files::set_lock_wait_ms(ms)) {}
  ~scoped_lock_wait() { files::set_lock_wait_ms(old); }
  int old;
};

// A child holding a lock (shared or exclusive, as any process that may open the file can) on the
// lock file until it is killed.
struct lock_holder {
  // Returns after the child has reported over the pipe that it has the lock, so a test never races
  // with the locking. Callers check held before relying on it.
  lock_holder(const std::string& lock_path, int how) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid = ::fork();
    if (pid == 0) {
      // O_CREAT because no writer may have made the lock file yet. Read access is enough, since
      // flock takes either kind of lock on any open descriptor.
      const int fd = ::open(lock_path.c_str(), O_RDONLY | O_CREAT, 0644);
      if (fd < 0 || ::flock(fd, how) != 0) ::_exit(1);
      (void)::write(ready[1], "r", 1);
      // The lock lives as long as the child's open descriptor, so the child sleeps until it is
      // killed.
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    // If the child exits without the lock, its end of the pipe closes and read returns 0, leaving
    // held false. This works because the parent has already closed its own write end.
    held = ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
  }
  ~lock_holder() {
    // pid stays -1 if pipe or fork failed, and kill(-1) would signal every process the user may
    // signal. Waiting for the child's end also means its lock is gone when the destructor returns.
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
  pid_t pid = -1;
  bool held = false;
};

// Puts content in place of whatever the file held; the old text passed to the callback is ignored.
files::write_result update_to(const std::string& path, const std::string& content) {
  return files::update_file(path, [&](const std::string&) { return content; });
}

long long elapsed_ms(steady_clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - since).count();
}

TEST(FileLock, AHeldLockFailsTheCommitAfterTheWaitAndChangesNothing) {
  const struct {
    const char* name;
    int how;
  } holders[] = {{"shared lock of a reader", LOCK_SH}, {"exclusive lock of a stopped writer", LOCK_EX}};
  // Short enough for a quick test, and the value that the reason must report: 300 ms appears below
  // as "0.3 seconds".
  scoped_lock_wait wait(300);
  for (const auto& h : holders) {
    SCOPED_TRACE(h.name);
    ScratchDir dir;
    const std::string path = dir.write("MAP.OBI", "old");
    // The lock file's name is the guarded file's name between a leading dot and ".lock", in the
    // same folder.
    lock_holder holder(dir.file(".MAP.OBI.lock"), h.how);
    ASSERT_TRUE(holder.held);
    const auto start = steady_clock::now();
    const files::write_result result = files::update_file(path, [](const std::string&) { return std::string("new"); });
    const long long waited = elapsed_ms(start);
    EXPECT_FALSE(result.written);
    EXPECT_GE(waited, 300);
    // A loose upper bound, so a busy machine does not fail the test while an endless wait still
    // does.
    EXPECT_LT(waited, 3000);
    EXPECT_EQ(result.path, path);
    EXPECT_NE(result.reason.find("Another program is writing it"), std::string::npos) << result.reason;
    EXPECT_NE(result.reason.find("0.3 seconds"), std::string::npos) << result.reason;
    EXPECT_EQ(files::last_write_result().reason, result.reason);
    EXPECT_EQ(ScratchDir::read(path), "old");
  }
}

TEST(FileLock, ACacheDoesNotWaitForAHeldLock) {
  ScratchDir dir;
  const std::string path = dir.write("font-matches", "old");
  lock_holder holder(dir.file(".font-matches.lock"), LOCK_EX);
  ASSERT_TRUE(holder.held);
  // A long wait makes the two behaviours easy to tell apart: a writer that waited would need about
  // 5000 ms, while the check below allows less than 1000.
  scoped_lock_wait wait(5000);
  const auto start = steady_clock::now();
  const auto result = files::replace_file(path, "new", files::tracing::untraced, files::links::refused,
                                          files::locking::skips);
  EXPECT_FALSE(result.written);
  EXPECT_LT(elapsed_ms(start), 1000);
  EXPECT_EQ(ScratchDir::read(path), "old");
}

TEST(FileLock, TheCommitTakesTheLockOnceItsHolderLetsGo) {
  ScratchDir dir;
  const std::string path = dir.write("profile.ini", "old");
  scoped_lock_wait wait(5000);
  // Held by pointer so that the test can end the holder in the middle, while the writer is
  // waiting.
  auto holder = std::make_unique<lock_holder>(dir.file(".profile.ini.lock"), LOCK_EX);
  ASSERT_TRUE(holder->held);
  const pid_t writer = ::fork();
  // _exit skips destructors, so the writer's copy of holder does not kill the process that has the
  // lock.
  if (writer == 0) ::_exit(update_to(path, "new").written ? 0 : 1);
  ::usleep(100 * 1000);
  // The pause before this gives the writer time to reach the held lock. Killing the holder then
  // frees it, well within the 5 seconds.
  holder.reset();
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ScratchDir::read(path), "new");
}

mode_t mode_of(const std::string& path) {
  struct stat st {};
  // lstat looks at the entry itself and not at a link's target. A missing file gives 0, which
  // matches none of the expected modes.
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(FileLock, TheLockFileHasTheModeAndOwnerOfTheFileItGuards) {
  // The lock file takes the read and write bits but no execute bits: 0750 gives 0640. With no file
  // to copy from, the umask decides: 0666 without 022 is 0644.
  const struct {
    const char* name;
    int mode;  // -1: no file yet
    mode_t expected;
  } cases[] = {{"private file", 0600, 0600}, {"group file", 0660, 0660}, {"readable by all", 0644, 0644},
               {"executable file", 0750, 0640}, {"new file under umask 022", -1, 0644}};
  const mode_t old_mask = ::umask(022);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string path = dir.file("project.dat");
    if (c.mode >= 0) {
      dir.write("project.dat", "old");
      ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(c.mode)), 0);
    }
    ASSERT_TRUE(update_to(path, "new"));
    EXPECT_EQ(mode_of(dir.file(".project.dat.lock")), c.expected);
  }
  ::umask(old_mask);
  // Giving a file to another user needs root, so other users stop here with the mode checks done.
  if (::geteuid() != 0) return;
  ScratchDir dir;
  const std::string path = dir.write("theirs.ini", "old");
  ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
  ASSERT_TRUE(update_to(path, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(dir.file(".theirs.ini.lock").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u) << "a lock file of root's would lock its owner out";
  EXPECT_EQ(st.st_gid, 8765u);
}

std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
  return out;
}

// Every name the file system takes can be written, whichever way it is written.
TEST(FileLock, NamesUpToTheLongestAFolderTakesAreWritten) {
  // The lock name adds six characters, a dot and ".lock": a name of 249 still fits the usual limit
  // of 255 that way, and one of 250 does not. 255 is the longest name itself.
  for (const std::size_t length : {236u, 237u, 249u, 250u, 255u}) {
    SCOPED_TRACE(length);
    ScratchDir dir;
    // The four characters of ".OBI" are part of the length, so the whole name has exactly length
    // bytes.
    const std::string name = std::string(length - 4, 'n') + ".OBI";
    const std::string path = dir.file(name);
    EXPECT_TRUE(files::replace_file(path, "one"));
    EXPECT_EQ(ScratchDir::read(path), "one");
    // The callback gets the current content, so "one two" proves that the update read the file it
    // replaced.
    EXPECT_TRUE(files::update_file(path, [](const std::string& text) { return text + " two"; }));
    EXPECT_EQ(ScratchDir::read(path), "one two");
    {
      // The third way to write: the caller fills the descriptor and commits. The block ends the
      // object's life before the folder is counted.
      files::replacement r(path);
      ASSERT_TRUE(r);
      ASSERT_TRUE(files::write_all(r.fd(), "three"));
      EXPECT_TRUE(r.commit());
    }
    EXPECT_EQ(ScratchDir::read(path), "three");
    // Beside it: the update's lock file only.
    EXPECT_EQ(entries(dir.path()).size(), 2u);
  }
}

// A name one byte too long is the file system's refusal, said as such.
TEST(FileLock, ANameTooLongForTheFolderSaysSo) {
  ScratchDir dir;
  // One byte over the 255 that common Linux file systems allow for a name.
  const std::string path = dir.file(std::string(256, 'n'));
  const auto result = files::replace_file(path, "x");
  EXPECT_FALSE(result.written);
  EXPECT_EQ(result.error, ENAMETOOLONG);
  // The reason is the system's own text for the error, not the message about another program
  // writing the file.
  EXPECT_EQ(result.reason, std::strerror(ENAMETOOLONG));
}

}  // namespace
