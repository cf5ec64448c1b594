// Writes that cannot be made leave the file as it was and say why: the file's name and a reason a
// person can act on, in the result and in the thread's last result. Symbolic links are followed
// only when they and what they lead to belong to the writer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "common/file_io.h"
#include "support/scratch_dir.h"
#include "support/unprivileged_child.h"

namespace {

using tvx::testing::kNobody;
using tvx::testing::run_as_nobody;
using tvx::testing::ScratchDir;
namespace files = tvx::files;

files::write_result edit_to_new(const std::string& path) {
  return files::update_file(path, [](const std::string&) { return std::string("new"); });
}

bool no_temporary_files(const std::string& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().ends_with(".tmp")) return false;
  return true;
}

struct FailureCase {
  const char* name;
  // Makes what stands at the name; returns the path to write.
  std::function<std::string(const ScratchDir&)> prepare;
  const char* reason;  // what the reason says
};

// Each as root would meet it: a folder, a pipe, a device, a file over the size limit.
TEST(FileWriteFailures, WhatStandsAtTheNameIsLeftAsItWasAndTheReasonGiven) {
  const FailureCase cases[] = {
      {"a folder", [](const ScratchDir& d) {
         std::filesystem::create_directory(d.file("MAP.OBI"));
         return d.file("MAP.OBI");
       }, "It is a folder"},
      {"a named pipe", [](const ScratchDir& d) {
         ::mkfifo(d.file("profile.ini").c_str(), 0600);
         return d.file("profile.ini");
       }, "It is not a regular file"},
      {"a device behind a link", [](const ScratchDir& d) {
         ::symlink("/dev/null", d.file("project.dat").c_str());
         return d.file("project.dat");
       }, "It is not a regular file"},
      {"over the size limit", [](const ScratchDir& d) {
         const std::string p = d.write("big.dat", "x");
         ::truncate(p.c_str(), static_cast<off_t>(files::max_file_size + 1));
         return p;
       }, "larger than 256 MB"},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string path = c.prepare(dir);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const files::write_result result = edit_to_new(path);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.path, path);
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
    EXPECT_EQ(files::last_write_result().reason, result.reason);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_TRUE(no_temporary_files(dir.path()));
  }
}

// Permissions, as a person without privileges meets them.
TEST(FileWriteFailures, AFolderOrFileThatMayNotBeWrittenSaysPermissionDenied) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the writer as another user";
  ScratchDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const std::string locked_folder = dir.file("readonly");
  std::filesystem::create_directory(locked_folder);
  const std::string in_locked = locked_folder + "/MAP.OBI";
  dir.write("readonly/MAP.OBI", "old");
  ASSERT_EQ(::chmod(in_locked.c_str(), 0644), 0);
  ASSERT_EQ(::chmod(locked_folder.c_str(), 0555), 0);
  const std::string open_folder = dir.file("open");
  std::filesystem::create_directory(open_folder);
  ASSERT_EQ(::chmod(open_folder.c_str(), 0777), 0);
  const std::string unreadable = dir.write("open/project.dat", "old");
  ASSERT_EQ(::chmod(unreadable.c_str(), 0200), 0);

  for (const std::string& path : {in_locked, unreadable}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(run_as_nobody([&] {
      const auto result = edit_to_new(path);
      return !result.written && result.error == EACCES && result.reason == std::strerror(EACCES) &&
             files::failure_message(result).find(path) != std::string::npos;
    }));
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_EQ(ScratchDir::read(path), "old");
    ASSERT_EQ(::chmod(path.c_str(), path == unreadable ? 0200 : 0644), 0);
  }
  ASSERT_EQ(::chmod(locked_folder.c_str(), 0755), 0);

  // A lock file that the writer may not open (another user's, of a private file) says so.
  const std::string shared = dir.write("open/shared.ini", "old");
  ASSERT_EQ(::chmod(shared.c_str(), 0666), 0);
  const std::string lock = dir.write("open/.shared.ini.lock", "");
  ASSERT_EQ(::chmod(lock.c_str(), 0600), 0);
  EXPECT_TRUE(run_as_nobody([&] {
    const auto result = edit_to_new(shared);
    return !result.written && result.reason.find("Its lock file " + lock + " cannot be opened") == 0;
  }));
  EXPECT_EQ(ScratchDir::read(shared), "old");
}

struct LinkCase {
  const char* name;
  bool link_is_theirs;
  bool target_is_theirs;
  bool followed;
};

// A link in a shared folder is followed only when it and its target belong to the writer.
TEST(FileWriteFailures, ALinkIsFollowedOnlyWhenItAndItsTargetAreTheWriters) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give links and files to another user";
  const LinkCase cases[] = {
      {"own link to own file", false, false, true},
      {"another user's link to the writer's private file", true, false, false},
      {"own link to another user's file", false, true, false},
      {"another user's link to their own file", true, true, false},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string target = dir.write("private.ini", "keep");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    const std::string link = dir.file("MAP.OBI");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(c.link_is_theirs ? ::lchown(link.c_str(), kNobody, kNobody) : 0, 0);
    ASSERT_EQ(c.target_is_theirs ? ::chown(target.c_str(), kNobody, kNobody) : 0, 0);
    const auto result = edit_to_new(link);
    EXPECT_EQ(result.written, c.followed) << result.reason;
    EXPECT_EQ(ScratchDir::read(target), c.followed ? "new" : "keep");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(result.reason.find("symbolic link") != std::string::npos, !c.followed) << result.reason;
  }
}

TEST(FileWriteFailures, ChainsAndLinksToNoFileAreCheckedAtEveryStep) {
  ScratchDir dir;
  const std::string target = dir.write("real.ini", "old");
  ASSERT_EQ(::symlink("real.ini", dir.file("middle").c_str()), 0);
  ASSERT_EQ(::symlink("middle", dir.file("profile.ini").c_str()), 0);
  EXPECT_TRUE(edit_to_new(dir.file("profile.ini")));
  EXPECT_EQ(ScratchDir::read(target), "new");
  // A link to a file not made yet, in the writer's own folder: made there.
  ASSERT_EQ(::symlink("later.ini", dir.file("pending").c_str()), 0);
  EXPECT_TRUE(edit_to_new(dir.file("pending")));
  EXPECT_EQ(ScratchDir::read(dir.file("later.ini")), "new");
  // A loop is refused with the system's reason.
  ASSERT_EQ(::symlink("loop-b", dir.file("loop-a").c_str()), 0);
  ASSERT_EQ(::symlink("loop-a", dir.file("loop-b").c_str()), 0);
  const auto loop = edit_to_new(dir.file("loop-a"));
  EXPECT_FALSE(loop.written);
  EXPECT_EQ(loop.error, ELOOP);
  if (::geteuid() != 0) return;
  // A link to no file in a folder of another user would make the file there.
  const std::string theirs = dir.file("theirs");
  std::filesystem::create_directory(theirs);
  ASSERT_EQ(::chown(theirs.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::symlink((theirs + "/planted.ini").c_str(), dir.file("planted").c_str()), 0);
  EXPECT_FALSE(edit_to_new(dir.file("planted")));
  EXPECT_FALSE(std::filesystem::exists(theirs + "/planted.ini"));
}

TEST(FileWriteFailures, TheMessageNamesTheFileAndTheReason) {
  const files::write_result result{"/srv/plant/MAP.OBI", false, EACCES, "Permission denied"};
  EXPECT_EQ(files::failure_message(result),
            "File \"/srv/plant/MAP.OBI\" could not be written.\nPermission denied.\nThe file was left as it was.");
}

TEST(FileWriteFailures, ASuccessfulWriteIsTheLastResultToo) {
  ScratchDir dir;
  EXPECT_FALSE(edit_to_new(dir.file("missing-folder/x.ini")));
  EXPECT_FALSE(files::last_write_result().written);
  EXPECT_EQ(files::last_write_result().error, ENOENT);
  EXPECT_TRUE(edit_to_new(dir.file("x.ini")));
  EXPECT_TRUE(files::last_write_result().written);
  EXPECT_EQ(files::last_write_result().path, dir.file("x.ini"));
}

}  // namespace
