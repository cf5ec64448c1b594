// The sample programs' scratch folder: files written whole into a folder of its own, which goes
// with everything in it.
#include "common/scratch_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tvx::files {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps CR, LF and NUL as stored. A file that cannot be opened also gives "", so an
// empty result does not prove that the file exists.
std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ScratchFolder, HoldsTheFilesWrittenAndGoesWithThem) {
  // Declared outside the block so the path can still be checked after the folder's destructor has
  // run.
  std::string dir, file;
  {
    ScratchFolder folder("tvx-scratch-test");
    dir = folder.path();
    ASSERT_FALSE(dir.empty());
    // rfind with position 0 matches only at the start, making this a prefix test; what follows the
    // last hyphen is left open.
    EXPECT_EQ(fs::path(dir).filename().string().rfind("tvx-scratch-test-", 0), 0u) << dir;
    struct stat st {};
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "a folder only its owner reads";
    // The explicit length 5 counts a, CR, LF, NUL and b; without it the string would stop at the
    // NUL.
    file = folder.write("messages.txt", std::string("a\r\n\0b", 5));
    EXPECT_EQ(file, dir + "/messages.txt");
    EXPECT_EQ(Content(file), std::string("a\r\n\0b", 5)) << "every byte, NULs too";
    EXPECT_EQ(folder.write("empty.txt", ""), dir + "/empty.txt");
    EXPECT_EQ(fs::file_size(dir + "/empty.txt"), 0u);
  }
  EXPECT_FALSE(fs::exists(dir)) << "removed with its files";
}

TEST(ScratchFolder, RefusesANameOutsideItAndAFileThatIsThere) {
  ScratchFolder folder("tvx-scratch-test");
  ASSERT_FALSE(folder.path().empty());
  ASSERT_FALSE(folder.write("once.txt", "first").empty());
  EXPECT_EQ(folder.write("once.txt", "second"), "") << "an existing file is not replaced";
  EXPECT_EQ(Content(folder.path() + "/once.txt"), "first");
  EXPECT_EQ(folder.write("../outside.txt", "x"), "");
  // The parent folder is where "../outside.txt" would have landed.
  EXPECT_FALSE(fs::exists(fs::path(folder.path()).parent_path() / "outside.txt"));
  EXPECT_EQ(folder.write("", "x"), "");
}

}  // namespace
}  // namespace tvx::files
