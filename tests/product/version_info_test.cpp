/*
 * Checks how the lines of a Version.txt become the fixed-width fields of a VersionInfoRecord, on
 * two levels. The VersionFile tests feed single lines to ApplyVersionLine through Apply. The
 * GetVersionInfo tests call the exported functions as a host would: an Installation first puts its
 * scratch directory in force through TVX_SETTINGS, then the test writes the file there, then it
 * makes the call. The Installation must outlive the call, since its destructor puts the old
 * settings back. On both levels most results are turned into Fields, so that a table row can be
 * compared and printed as a whole.
 */
#include "product/version_info.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "product/installation.h"
#include "product/version_file.h"
#include "tvxdlg32.h"

namespace tvx {
namespace {

using namespace std::string_literals;

// The record as seven texts, in the record's field order.
struct Fields {
  // The defaults let a case name only the leading fields: {"", "2"} is an empty version and a cost
  // basis of 2, with the other five empty. The constructor is not explicit, so plain braces work
  // in the tables.
  Fields(std::string v = {}, std::string cb = {}, std::string bn = {}, std::string d = {}, std::string s = {},
         std::string r = {}, std::string un = {})
      : version(std::move(v)), cost_basis(std::move(cb)), build_number(std::move(bn)), date(std::move(d)),
        suite(std::move(s)), release(std::move(r)), update_number(std::move(un)) {}
  std::string version, cost_basis, build_number, date, suite, release, update_number;
  friend bool operator==(const Fields&, const Fields&) = default;
  // gtest prints Fields with this when a comparison fails.
  friend std::ostream& operator<<(std::ostream& os, const Fields& f) {
    return os << "{version '" << f.version << "', cost basis '" << f.cost_basis << "', build '" << f.build_number
              << "', date '" << f.date << "', suite '" << f.suite << "', release '" << f.release << "', update '"
              << f.update_number << "'}";
  }
};

// Reads a field as a host does: a C string within the field's width.
template <std::size_t N>
std::string Text(const char (&field)[N]) {
  // N is the array's own size, so a field without a terminating NUL gives N characters instead of
  // running into the next field.
  return std::string(field, strnlen(field, N));
}

// The values are matched by position, so their order must be that of the Fields constructor. All
// seven are strings, and the compiler would not notice two swapped.
Fields FieldsOf(const VersionInfoRecord& r) {
  return {Text(r.version), Text(r.costBasis), Text(r.buildNumber), Text(r.date),
          Text(r.suite),   Text(r.release),   Text(r.updateNumber)};
}

// All lines go to one record that starts zeroed, so a case can show what a later line does to the
// value of an earlier one.
Fields Apply(const std::vector<std::string>& lines) {
  VersionInfoRecord record{};
  for (const std::string& line : lines) ApplyVersionLine(line, record);
  return FieldsOf(record);
}

struct LineCase {
  const char* name;
  std::vector<std::string> lines;
  Fields expected;
};

// A line sets at most one field. The keys are tried in a fixed order, wherever they stand in the
// line: "Suite=S Version=5" sets only the version, to 5. A key also needs a separator and
// something after it, if only the line feed. In "Release=R2 Version" the version key is followed
// by the line end, so it is passed over and Release takes all of "R2 Version".
TEST(VersionFile, KeysSeparatorAndLimits) {
  // Both values are longer than their fields hold. In the UTF-8 case below, 48 letters and a
  // two-byte character make 50 bytes; the limit of 49 would split the character, so it is dropped
  // whole and 48 remain.
  const std::string build25(25, 'b');
  const std::string suite60(60, 's');
  const LineCase cases[] = {
      {"every key", {"Version=9\n", "Cost Basis=Q1 2020\n", "Build Number=1234\n", "Date=2020-03-01\n",
                     "Suite=Process\n", "Release=V12\n", "Update Number=3\n"},
       {"9", "Q1 2020", "1234", "2020-03-01", "Process", "V12", "3"}},
      {"separator then line end sets the empty text", {"Version=8\n", "Version=\n"}, {}},
      {"key then line end does not match", {"Version=8\n", "Version\n"}, {"8"}},
      {"key at the very end of the file does not match", {"Version=8\n", "Version="}, {"8"}},
      {"last line without line feed", {"Version=7"}, {"7"}},
      {"a key ending the line leaves later keys their turn", {"Release=R2 Version\n"},
       {"", "", "", "", "", "R2 Version"}},
      {"Version is tried before Suite", {"Suite=S Version=5\n"}, {"5"}},
      {"Cost Basis is tried before Release", {"Release=1 Cost Basis=2\n"}, {"", "2"}},
      {"keys are case-sensitive", {"version=5\n", "SUITE=x\n"}, {}},
      {"any separator; the blank after it belongs to the value", {"Version: 5\n"}, {" 5"}},
      {"key anywhere in the line", {"# installed Date#2020-01-01\n"}, {"", "", "", "2020-01-01"}},
      {"blanks and tabs stay", {"Date= 1 \t\n"}, {"", "", "", " 1 \t"}},
      {"19 characters kept of a longer build number", {"Build Number=" + build25 + "\n"},
       {"", "", build25.substr(0, 19)}},
      {"49 characters kept of a longer suite", {"Suite=" + suite60 + "\n"}, {"", "", "", "", suite60.substr(0, 49)}},
      {"the last matching line wins", {"Version=1\n", "Version=2\n", "Date=d\n"}, {"2", "", "", "d"}},
      {"a NUL ends the line", {"Version=1\0Suite=x\n"s}, {"1"}},
      {"a line without keys is ignored", {"Product Notes\n", "\n", "=\n"}, {}},
      {"a longer suite is cut between UTF-8 characters", {"Suite=" + std::string(48, 's') + "\xC3\xA9\n"},
       {"", "", "", "", std::string(48, 's')}},
      {"a piece that the reader cut inside a character keeps the whole ones", {"Date=ab\xE2\x82"},
       {"", "", "", "ab"}},
      {"bytes of any value are copied unchanged", {"Release=\xff\xfe\x01\n"}, {"", "", "", "", "", "\xff\xfe\x01"}},
  };
  for (const LineCase& c : cases) EXPECT_EQ(Apply(c.lines), c.expected) << c.name;
}

// Copying just "ab" and its NUL over the 49 letters would leave 46 of them behind the terminator,
// where a text comparison cannot see them.
TEST(VersionFile, ShorterValueClearsTheRestOfTheField) {
  VersionInfoRecord record{};
  ApplyVersionLine("Suite=" + std::string(49, 'x') + "\n", record);
  ApplyVersionLine("Suite=ab\n", record);
  // The initialiser fills the rest of the array with zeros, so memcmp checks all 50 bytes and not
  // only those up to the first NUL.
  const char expected[50] = "ab";
  EXPECT_EQ(std::memcmp(record.suite, expected, sizeof expected), 0);
}

// ---- The export, as a host calls it -----------------------------------------------------------

struct Call {
  // 1 when the file was read, even if it held no keys; 0 when there was none to read or no record
  // to fill.
  int16_t result;
  Fields fields;
};

// Because the record is filled with 'x' first, empty fields in the answer prove that the export
// cleared them, on failure as well as on success.
Call GetVersionInfo() {
  VersionInfoRecord record;
  std::memset(&record, 'x', sizeof record);  // what a host's uninitialised record may hold
  int16_t result = tvx_dlgs_GetVersionInfoRecord(&record);
  return {result, FieldsOf(record)};
}

struct FileCase {
  const char* name;
  std::string content;
  int16_t result;
  Fields expected;
};

TEST(GetVersionInfo, ReadsVersionTxtOfTheSourceDirectory) {
  // The reader takes at most 99 characters at a time. 90 letters and "Version=" make 98, so the
  // first piece ends after the X and the version is "X". The second piece begins with the Y and
  // still holds the whole of "Release=R2".
  const std::string line150 = std::string(90, 'a') + "Version=XY" + std::string(40, 'b') + "Release=R2\n";
  const FileCase cases[] = {
      {"a file with CR LF line ends",
       "Tarvel version file\r\nVersion=12.1\r\nBuild Number=0457\r\nRelease=V12\r\nUpdate Number=2\r\n"
       "Cost Basis=1Q 2020\r\nDate=2020-05-04\r\nSuite=Process Plant Suite\r\n",
       1, {"12.1", "1Q 2020", "0457", "2020-05-04", "Process Plant Suite", "V12", "2"}},
      {"an empty file", "", 1, {}},
      {"keys missing", "nothing here\n", 1, {}},
      {"a key twice", "Version=1\nVersion=2\n", 1, {"2"}},
      {"a line of 150 characters is a piece of 99 and one of 51", line150, 1,
       {"X", "", "", "", "", "R2"}},
  };
  for (const FileCase& c : cases) {
    // Made anew for each case, so no file of an earlier case is found.
    testing::Installation install;
    install.dir().write("Version.txt", c.content);
    const Call call = GetVersionInfo();
    EXPECT_EQ(call.result, c.result) << c.name;
    EXPECT_EQ(call.fields, c.expected) << c.name;
  }
}

TEST(GetVersionInfo, NoFileGivesZeroAndEmptyFields) {
  {
    testing::Installation install;  // no Version.txt
    const Call call = GetVersionInfo();
    EXPECT_EQ(call.result, 0);
    EXPECT_EQ(call.fields, Fields{});
  }
  {
    testing::Installation install;  // a directory of that name cannot be read as a file
    ASSERT_EQ(::mkdir(install.dir().file("Version.txt").c_str(), 0755), 0);
    const Call call = GetVersionInfo();
    EXPECT_EQ(call.result, 0);
    EXPECT_EQ(call.fields, Fields{});
  }
  {
    testing::Installation install;  // nor a named pipe, which would block the reader for ever
    ASSERT_EQ(::mkfifo(install.dir().file("Version.txt").c_str(), 0600), 0);
    const Call call = GetVersionInfo();
    EXPECT_EQ(call.result, 0);
    EXPECT_EQ(call.fields, Fields{});
  }
}

// A readable file is there, so the 0 can come only from the null record.
TEST(GetVersionInfo, NullRecordGivesZero) {
  testing::Installation install;
  install.dir().write("Version.txt", "Version=1\n");
  EXPECT_EQ(tvx_dlgs_GetVersionInfo(nullptr), 0);
}

TEST(GetVersionInfo, WritesNoMoreThanTheRecord) {
  testing::Installation install;
  // Both lines are longer than a piece of 99 characters. The value comes from the piece that holds
  // the key; the pieces after it contain no key and change nothing.
  install.dir().write("Version.txt", "Suite=" + std::string(300, 's') + "\nUpdate Number=" + std::string(300, 'u'));
  // The 16 bytes after the record are a guard that must keep its '#' marks.
  char buffer[sizeof(VersionInfoRecord) + 16];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(tvx_dlgs_GetVersionInfo(buffer), 1);
  EXPECT_EQ(std::string(buffer + sizeof(VersionInfoRecord), 16), std::string(16, '#'));
  VersionInfoRecord record;
  std::memcpy(&record, buffer, sizeof record);
  EXPECT_EQ(Text(record.suite), std::string(49, 's'));
  EXPECT_EQ(Text(record.updateNumber), std::string(19, 'u'));
}

TEST(GetVersionInfo, HugeFilesAndLines) {
  testing::Installation install;
  const std::string path = install.dir().file("Version.txt");

  // 100 MB of NUL bytes (a sparse file), then a line with a key.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const off_t size = 100 << 20;
  // The leading line feed ends the run of NULs. Without it the key would stand behind a NUL on the
  // same line, and a NUL ends a line.
  const char tail[] = "\nVersion=9\n";
  // Writing beyond the end leaves a hole that reads as zeros and takes up next to no disk space.
  // The - 1 leaves out the literal's own NUL.
  ASSERT_EQ(::pwrite(fd, tail, sizeof tail - 1, size), static_cast<ssize_t>(sizeof tail - 1));
  ::close(fd);
  Call call = GetVersionInfo();
  EXPECT_EQ(call.result, 1);
  EXPECT_EQ(call.fields, Fields{"9"});

  // A line of 1 MB: a value at its end is found in the piece it falls into.
  install.dir().write("Version.txt", std::string(99 * 10600, 'x') + "Date=today\n");
  // The x's fill exactly 10,600 pieces of 99, so "Date=today" begins a piece of its own.
  call = GetVersionInfo();
  EXPECT_EQ(call.result, 1);
  EXPECT_EQ(call.fields, (Fields{"", "", "", "today"}));
}

TEST(GetVersionInfo, MissingSourceDirectoryGivesZero) {
  // Without the setting the path is "/Version.txt", which an ordinary system does not have.
  if (::access("/Version.txt", F_OK) == 0) GTEST_SKIP() << "the root directory holds a Version.txt";
  // The scratch directory gets a valid file all the same, to show that it is not searched unless
  // the settings name it.
  testing::Installation install({.source_dir = false});
  install.dir().write("Version.txt", "Version=1\n");
  const Call call = GetVersionInfo();
  EXPECT_EQ(call.result, 0);
  EXPECT_EQ(call.fields, Fields{});
}

// Installations copied from Windows spell the name in any case; the exact name comes first.
TEST(GetVersionInfo, TheVersionFileIsFoundInAnyCase) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // name, content
    int16_t result;
    Fields expected;
  };
  // An exact match wins even when other spellings exist. Without one, a single other spelling is
  // taken, but two are ambiguous and count as no file. The cases with two files need a file system
  // that tells upper from lower case.
  const Case cases[] = {
      {"upper case", {{"VERSION.TXT", "Version=1\n"}}, 1, {"1"}},
      {"mixed case", {{"version.Txt", "Version=2\n"}}, 1, {"2"}},
      {"the exact name before another spelling", {{"VERSION.TXT", "Version=3\n"}, {"Version.txt", "Version=4\n"}}, 1,
       {"4"}},
      {"two other spellings: neither is the one", {{"VERSION.TXT", "Version=5\n"}, {"version.txt", "Version=6\n"}}, 0,
       {}},
      {"another name", {{"Version.txt.bak", "Version=7\n"}}, 0, {}},
  };
  for (const Case& c : cases) {
    testing::Installation install;
    for (const auto& [name, content] : c.files) install.dir().write(name, content);
    const Call call = GetVersionInfo();
    EXPECT_EQ(call.result, c.result) << c.name;
    EXPECT_EQ(call.fields, c.expected) << c.name;
  }
}

// A source directory longer than a 260-byte buffer is still the source directory.
TEST(GetVersionInfo, ALongSourceDirectoryIsReadInFull) {
  std::string below;
  // Six levels of 51 bytes with their slashes make 306, beyond 260 even before the scratch path is
  // added, while each name stays short enough for the file system.
  for (int i = 0; i < 6; ++i) below += "/" + std::string(50, static_cast<char>('a' + i));
  testing::Installation install({.source_subdir = below});
  ASSERT_TRUE(std::filesystem::create_directories(install.dir().path() + below));
  // The leading slash is dropped because write takes a name relative to the scratch directory.
  install.dir().write(below.substr(1) + "/Version.txt", "Version=long\n");
  const Call call = GetVersionInfo();
  EXPECT_EQ(call.result, 1);
  EXPECT_EQ(call.fields, Fields{"long"});
}

// Ties the test to the shipped example: a change to that file has to be repeated in the values
// below.
TEST(GetVersionInfo, TheExampleInstallation) {
  testing::Installation install;
  install.dir().write("Version.txt", testing::ScratchDir::read(TVX_SOURCE_DIR "/examples/install/Version.txt"));
  const Call call = GetVersionInfo();
  EXPECT_EQ(call.result, 1);
  EXPECT_EQ(call.fields,
            (Fields{"12.1", "1Q 2020 (USA)", "0457", "2020-05-04", "Process Economics Suite", "V12", "2"}));
}

}  // namespace
}  // namespace tvx
