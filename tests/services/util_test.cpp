// The utility library: field splitting and file copy.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scratch.h"
#include "tvx/util.h"

namespace {

using tvx::testing::read_file;
using tvx::testing::scratch_dir;
using tvx::testing::write_file;

// Every field that repeated calls give, "<null>" for the null token that ends them.
std::vector<std::string> split_all(std::string text, char separator) {
  // The text is taken by value because the splitting writes terminators into it. Each token is
  // copied into the result, so nothing points into the text after the return.
  std::vector<std::string> fields;
  char* cursor = text.data();
  // The limit of 100 calls ends the loop even if the cursor never runs out.
  for (int guard = 0; guard < 100; ++guard) {
    // A value that is neither null nor a real token, so that a call which leaves the token unset
    // does not look like the end.
    char* token = reinterpret_cast<char*>(0x1);
    const int got = str_pointers_pop_first(&cursor, &token, separator);
    // The return value and the token must agree: nonzero exactly when there is a token.
    EXPECT_EQ(got != 0, token != nullptr);
    if (!token) {
      fields.emplace_back("<null>");
      break;
    }
    fields.emplace_back(token);
  }
  return fields;
}

// A text with n separators gives n + 1 fields, empty ones included. "1|_RUN_||||" has five
// separators and so six fields, the last four empty, and even an empty text gives one field.
TEST(StrPointersPopFirst, SplitsAtEachSeparatorUntilTheCursorRunsOut) {
  struct row {
    std::string text;
    std::vector<std::string> fields;
  };
  const row rows[] = {
      {"2||CashFlow.ics|_END_|15|", {"2", "", "CashFlow.ics", "_END_", "15", "", "<null>"}},
      {"1|_RUN_||||", {"1", "_RUN_", "", "", "", "", "<null>"}},
      {"no separator", {"no separator", "<null>"}},
      {"", {"", "<null>"}},
      {"|", {"", "", "<null>"}},
      {"a|b", {"a", "b", "<null>"}},
  };
  for (const auto& r : rows) EXPECT_EQ(split_all(r.text, '|'), r.fields) << r.text;
}

TEST(StrPointersPopFirst, TheTokenPointsIntoTheTextAndTheSeparatorBecomesATerminator) {
  char text[] = "ab|cd";
  char* cursor = text;
  char* token = nullptr;
  ASSERT_EQ(str_pointers_pop_first(&cursor, &token, '|'), 1);
  EXPECT_EQ(token, text);
  // The separator at index 2 is overwritten, so the text must be writable, and the cursor moves to
  // index 3.
  EXPECT_EQ(text[2], '\0');
  EXPECT_EQ(cursor, text + 3);
  ASSERT_EQ(str_pointers_pop_first(&cursor, &token, '|'), 1);
  EXPECT_EQ(token, text + 3);
  // Taking the last field makes the cursor null, which is how the next call knows to report the
  // end instead of another empty field.
  EXPECT_EQ(cursor, nullptr);
}

// A null cursor, or a cursor already at its end, clears the token and returns 0.
TEST(StrPointersPopFirst, NullArgumentsAndANulSeparator) {
  char* token = reinterpret_cast<char*>(0x1);
  EXPECT_EQ(str_pointers_pop_first(nullptr, &token, '|'), 0);
  EXPECT_EQ(token, nullptr);
  char* null_cursor = nullptr;
  token = reinterpret_cast<char*>(0x1);
  EXPECT_EQ(str_pointers_pop_first(&null_cursor, &token, '|'), 0);
  EXPECT_EQ(token, nullptr);
  char text[] = "a|b";
  char* cursor = text;
  EXPECT_EQ(str_pointers_pop_first(&cursor, nullptr, '|'), 0);
  EXPECT_EQ(cursor, text);  // nothing moves without a place for the token
  // With NUL as the separator nothing is split: the text comes back as one field.
  EXPECT_EQ(split_all("a|b", '\0'), (std::vector<std::string>{"a|b", "<null>"}));
}

TEST(DirCopyFile, TheDestinationBecomesACopyReplacingAnOldFile) {
  scratch_dir dir;
  // 14 + 1 + 300000 bytes make 300015 in all. The NUL and the CRLF show that the copy goes by
  // length and changes no line ends.
  std::string blank("Empty report\r\n", 14);
  blank += std::string(1, '\0');
  blank += std::string(300000, '\xAB');  // larger than one block of the copy
  write_file(dir.file("Empty.ics"), blank);
  write_file(dir.file("plant.ics"), "an older report that is longer than nothing");
  ::chmod(dir.file("plant.ics").c_str(), 0600);
  EXPECT_EQ(dir_copy_file(dir.file("Empty.ics").c_str(), dir.file("plant.ics").c_str()), 1);
  EXPECT_EQ(read_file(dir.file("plant.ics")), blank);
  struct stat st {};
  ::stat(dir.file("plant.ics").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // the replaced file keeps its permissions
  EXPECT_EQ(dir_copy_file(dir.file("Empty.ics").c_str(), dir.file("new.ics").c_str()), 1);
  EXPECT_EQ(read_file(dir.file("new.ics")), blank);
  // Must not empty the file before reading it, since source and destination are the same.
  EXPECT_EQ(dir_copy_file(dir.file("new.ics").c_str(), dir.file("new.ics").c_str()), 1);  // onto itself
  EXPECT_EQ(read_file(dir.file("new.ics")), blank);
  // No temporary name starting with "." may remain after the three copies.
  EXPECT_EQ(tvx::testing::hidden_files(dir.path()), 0);
}

// All rows but two aim at the same "dest" file, so one check after the loop covers every failure
// that could have harmed it.
TEST(DirCopyFile, FailuresLeaveTheDestinationAsItWas) {
  scratch_dir dir;
  write_file(dir.file("dest"), "keep");
  write_file(dir.file("src"), "data");
  // A plain file used as a parent, so that "plain/dest" can never be created, even by root.
  write_file(dir.file("plain"), "not a directory");
  ::mkdir(dir.file("folder").c_str(), 0755);
  struct row {
    std::string what;
    // nullopt is passed on as a null pointer, which keeps it apart from the empty path of the last
    // row.
    std::optional<std::string> source, destination;
  };
  const row rows[] = {
      {"missing source", dir.file("nothing"), dir.file("dest")},
      {"source is a directory", dir.file("folder"), dir.file("dest")},
      {"destination is a directory", dir.file("src"), dir.file("folder")},
      {"destination under a plain file", dir.file("src"), dir.file("plain/dest")},
      {"null source", std::nullopt, dir.file("dest")},
      {"null destination", dir.file("src"), std::nullopt},
      {"empty source", "", dir.file("dest")},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(dir_copy_file(r.source ? r.source->c_str() : nullptr, r.destination ? r.destination->c_str() : nullptr), 0)
        << r.what;
  }
  EXPECT_EQ(read_file(dir.file("dest")), "keep");
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
  EXPECT_EQ(tvx::testing::hidden_files(dir.path()), 0);
}

TEST(DirCopyFile, TheWriteHookSeesTheCopy) {
  scratch_dir dir;
  write_file(dir.file("src"), "x");
  std::vector<tvx::util::write_record> seen;
  // The hook holds a reference to seen, so it must not stay installed once this test returns. The
  // hook it replaces is kept to be put back.
  auto previous = tvx::util::set_write_hook([&](const tvx::util::write_record& r) { seen.push_back(r); });
  dir_copy_file(dir.file("src").c_str(), dir.file("dst").c_str());
  dir_copy_file(dir.file("none").c_str(), dir.file("dst2").c_str());
  // Done before the checks, because a failed ASSERT leaves the function at once.
  tvx::util::set_write_hook(std::move(previous));
  // A failed copy is reported too: the second record comes from the missing source and has written
  // false.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].path, dir.file("dst"));
  EXPECT_EQ(seen[0].operation, "copy");
  EXPECT_TRUE(seen[0].written);
  EXPECT_FALSE(seen[1].written);
}

}  // namespace
