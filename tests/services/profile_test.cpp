// Profile strings: reads, writes that keep every other line, and the platform-shaped functions.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "scratch.h"
#include "services/profile_text.h"
#include "tvx/profile.h"
#include "tvx/settings.h"

namespace {

using tvx::testing::read_file;
using tvx::testing::scoped_env;
using tvx::testing::scratch_dir;
using tvx::testing::write_file;

// Points the settings into a scratch directory and unsets TVX_PROFILE, so the profile path is
// derived from the settings path and the user's own files stay out of it. dir_ must be declared
// first: the other members use it in their initialisers, and it is destroyed after them.
class Profile : public ::testing::Test {
 protected:
  scratch_dir dir_;
  std::string path_ = dir_.file("profile.ini");
  scoped_env settings_{"TVX_SETTINGS", dir_.file("settings.ini")};
  scoped_env profile_{"TVX_PROFILE", std::nullopt};
};

TEST_F(Profile, LivesBesideTheSettingsUnlessTheEnvironmentNamesIt) {
  EXPECT_EQ(tvx::profile::file_path(), path_);
  scoped_env explicit_profile("TVX_PROFILE", dir_.file("elsewhere.ini"));
  EXPECT_EQ(tvx::profile::file_path(), dir_.file("elsewhere.ini"));
}

// The result is the text length without the closing NUL, so "R:" gives 2. The first call, made
// before the file exists, falls back to the empty default.
TEST_F(Profile, TheStoredDriveIsReadBackByTheNextCall) {
  char buf[256];
  EXPECT_EQ(tvx::profile::get_profile_string("TARVEL Help", "HelpDrive", "", buf, 255), 0u);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(tvx::profile::write_profile_string("TARVEL Help", "HelpDrive", "R:"), 1);
  EXPECT_EQ(tvx::profile::get_profile_string("TARVEL Help", "HelpDrive", "", buf, 255), 2u);
  EXPECT_STREQ(buf, "R:");
  EXPECT_EQ(read_file(path_), "[TARVEL Help]\nHelpDrive=R:\n");
  // Section and key names are matched without regard to case.
  EXPECT_EQ(tvx::profile::find("tarvel help", "helpdrive"), std::optional<std::string>("R:"));
}

TEST(ProfileText, EditsKeepEveryOtherLineByteForByte) {
  // Uses CRLF breaks, holds the same key in two sections and ends without a line break, so a wrong
  // section or a rewritten line changes the result.
  const std::string original =
      "; user profile\r\n"
      "[Other]\r\n"
      "HelpDrive=keep me\r\n"
      "\r\n"
      "[TARVEL Help]\r\n"
      "  HelpDrive = Q:   \r\n"
      "Colour=blue\r\n"
      "\r\n"
      "[Last]\r\n"
      "x=1";
  struct row {
    const char* what;
    std::string text;
    const char* section;
    const char* key;
    // No value means that the key is to be removed.
    std::optional<std::string> value;
    std::string expected;
  };
  // New lines take the line break the text already uses, and an empty text gets LF. A replace
  // changes the last occurrence, the one readers see. A removal has to take every occurrence:
  // dropping only k=2 would make the earlier k=1 visible again.
  const row rows[] = {
      {"replace in place, keeping its line break", original, "TARVEL Help", "HelpDrive", "R:",
       "; user profile\r\n[Other]\r\nHelpDrive=keep me\r\n\r\n[TARVEL Help]\r\nHelpDrive=R:\r\nColour=blue\r\n\r\n"
       "[Last]\r\nx=1"},
      {"add after the section's last key", original, "tarvel help", "New", "v",
       "; user profile\r\n[Other]\r\nHelpDrive=keep me\r\n\r\n[TARVEL Help]\r\n  HelpDrive = Q:   \r\n"
       "Colour=blue\r\nNew=v\r\n\r\n[Last]\r\nx=1"},
      {"add to a last line without a line break", original, "Last", "y", "2",
       original + "\r\ny=2\r\n"},
      {"append a new section", original, "Fresh", "k", "v", original + "\r\n[Fresh]\r\nk=v\r\n"},
      {"remove a key", original, "TARVEL Help", "HELPDRIVE", std::nullopt,
       "; user profile\r\n[Other]\r\nHelpDrive=keep me\r\n\r\n[TARVEL Help]\r\nColour=blue\r\n\r\n[Last]\r\nx=1"},
      {"remove a missing key", original, "TARVEL Help", "Nothing", std::nullopt, original},
      {"empty file", "", "S", "k", "v", "[S]\nk=v\n"},
      {"replace the occurrence a reader sees (the last)", "[S]\nk=1\n[S]\nk=2\n", "S", "k", "3", "[S]\nk=1\n[S]\nk=3\n"},
      {"remove every occurrence", "[S]\nk=1\n[T]\nk=0\n[S]\nk=2\n", "S", "k", std::nullopt, "[S]\n[T]\nk=0\n[S]\n"},
      {"a section with only its header", "[S]\n; note\n", "S", "k", "v", "[S]\nk=v\n; note\n"},
      {"a last line ending in a lone CR keeps its value", "[S]\r\na=1\r", "S", "b", "2", "[S]\r\na=1\r\nb=2\r\n"},
  };
  for (const auto& r : rows) {
    // The view points into the row's own string, which outlives the call.
    std::optional<std::string_view> v;
    if (r.value) v = *r.value;
    EXPECT_EQ(tvx::profile::set_key(r.text, r.section, r.key, v), r.expected) << r.what;
  }
  // The blank line that closes the section goes with it, while the one before its header belongs
  // to [Other] and stays.
  EXPECT_EQ(tvx::profile::drop_section(original, "tarvel help"),
            "; user profile\r\n[Other]\r\nHelpDrive=keep me\r\n\r\n[Last]\r\nx=1");
  // The byte order mark stands before the first header. It must not hide that header, and it has
  // to remain at the start of the file when the section goes.
  EXPECT_EQ(tvx::profile::drop_section("\xEF\xBB\xBF[A]\nx=1\n[B]\ny=2\n", "A"), "\xEF\xBB\xBF[B]\ny=2\n");
}

TEST_F(Profile, RefusesNamesAndValuesThatWouldChangeTheFilesStructure) {
  write_file(path_, "[TARVEL Help]\nHelpDrive=R:\n");
  std::vector<tvx::profile::write_record> seen;
  auto previous = tvx::profile::set_write_hook([&](const tvx::profile::write_record& r) { seen.push_back(r); });
  struct row {
    const char *section, *key, *value;
  };
  // A line break in a value would start new lines, and "=", "[" or ";" in a key would be read back
  // as something else. Each row must be refused as a whole, not trimmed to something harmless.
  const row rows[] = {
      {"TARVEL Help", "HelpDrive", "R:\n[Evil]\nx=1"}, {"TARVEL Help", "HelpDrive", "R:\rx"},
      {"TARVEL Help", "Help=Drive", "R:"},             {"TARVEL Help", "[Evil]", "R:"},
      {"TARVEL Help", "", "R:"},                       {"TARVEL]Help", "HelpDrive", "R:"},
      {"Two\nLines", "HelpDrive", "R:"},               {"", "HelpDrive", "R:"},
      {"TARVEL Help", "; comment", "R:"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(tvx::profile::write_profile_string(r.section, r.key, r.value), 0) << r.key << " " << r.value;
  }
  EXPECT_EQ(tvx::profile::write_profile_string(nullptr, "k", "v"), 0);
  // Put back before the checks, since the hook refers to the local vector and an ASSERT may leave
  // the test early.
  tvx::profile::set_write_hook(std::move(previous));
  EXPECT_EQ(read_file(path_), "[TARVEL Help]\nHelpDrive=R:\n");
  // There are nine rows and nine records: a refused write still reaches the hook, but the call
  // with a null section made after them does not.
  ASSERT_EQ(seen.size(), std::size(rows));
  for (const auto& r : seen) EXPECT_FALSE(r.written);
}

// A null value removes the key and a null key removes the whole section; the hook tells these
// apart by which of its optionals is empty.
TEST_F(Profile, TheWriteHookSeesEveryWrite) {
  std::vector<tvx::profile::write_record> seen;
  auto previous = tvx::profile::set_write_hook([&](const tvx::profile::write_record& r) { seen.push_back(r); });
  tvx::profile::write_profile_string("TARVEL Help", "HelpDrive", "S:");
  tvx::profile::write_profile_string("TARVEL Help", "HelpDrive", nullptr);
  tvx::profile::write_profile_string("TARVEL Help", nullptr, nullptr);
  tvx::profile::set_write_hook(std::move(previous));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].path, path_);
  EXPECT_EQ(seen[0].section, "TARVEL Help");
  EXPECT_EQ(seen[0].key, std::optional<std::string>("HelpDrive"));
  EXPECT_EQ(seen[0].value, std::optional<std::string>("S:"));
  EXPECT_TRUE(seen[0].written);
  EXPECT_EQ(seen[1].value, std::nullopt);
  EXPECT_EQ(seen[2].key, std::nullopt);
  EXPECT_TRUE(seen[2].written);
  // Removing the key alone would leave the header; removing the section leaves an empty file.
  EXPECT_EQ(read_file(path_), "");
}

// The size counts the closing NUL: "beta" into 3 bytes gives "be" and result 2. Lists end in two
// NULs, so a cut list returns size - 2, here 4 for 6 bytes. In 4 bytes, three of the four bytes of
// the "u" value would fit, but that splits the second character, so the result is 2. The repeated
// [one] and its key A don't appear in the lists a second time.
TEST_F(Profile, GetProfileStringCutsAndListsAsThePlatformDoes) {
  write_file(path_, "[One]\na=alpha\nb=beta\n[Two]\nc=gamma\nu=\xC3\xA9\xC3\xA9\n[one]\nA=again\n");
  char buf[32];
  struct row {
    const char *section, *key, *def;
    std::uint32_t size;
    std::uint32_t result;
    std::string bytes;  // the buffer's first result + 1 (or + 2 for lists) bytes
  };
  const row rows[] = {
      {"One", "a", "d", 32, 5, std::string("again\0", 6)},  // later duplicate wins across repeated sections
      {"One", "b", "d", 3, 2, std::string("be\0", 3)},
      {"One", "zz", "default", 32, 7, std::string("default\0", 8)},
      {"One", "zz", nullptr, 32, 0, std::string("\0", 1)},
      {nullptr, nullptr, "", 32, 8, std::string("One\0Two\0\0", 9)},
      {nullptr, nullptr, "", 6, 4, std::string("One\0\0\0", 6)},  // cut: two NULs close it
      {"One", nullptr, "", 32, 4, std::string("a\0b\0\0", 5)},
      {"Missing", nullptr, "", 32, 0, std::string("\0", 1)},
      {"One", "a", "", 1, 0, std::string("\0", 1)},
      {"Two", "u", "", 4, 2, std::string("\xC3\xA9\0", 3)},  // never half a UTF-8 character
  };
  for (const auto& r : rows) {
    // The filler makes any write past the given size visible in the loop below.
    std::memset(buf, 'Z', sizeof buf);
    EXPECT_EQ(tvx::profile::get_profile_string(r.section, r.key, r.def, buf, r.size), r.result)
        << (r.section ? r.section : "null") << "/" << (r.key ? r.key : "null") << " size " << r.size;
    // Compares by length because lists contain NULs, at which a C string comparison would stop.
    EXPECT_EQ(std::string(buf, r.bytes.size()), r.bytes);
    for (std::size_t i = r.size; i < sizeof buf; ++i) ASSERT_EQ(buf[i], 'Z');
  }
  // A null buffer gives 0 whatever size is claimed.
  EXPECT_EQ(tvx::profile::get_profile_string("One", "a", "", nullptr, 10), 0u);
}

// Profiles copied from Windows quote values; the platform's reader drops one matching pair.
TEST_F(Profile, OnePairOfMatchingQuotesAroundAValueIsDropped) {
  struct row {
    const char* stored;  // the text after "HelpDrive = "
    const char* value;
  };
  // Only the outermost pair goes, and only when both ends carry the same quote. A lone quote is no
  // pair, so it stays, and quotes inside the text are ordinary characters.
  const row rows[] = {
      {"\"Q:\"", "Q:"},
      {"'Q:'", "Q:"},
      {"\"\"Q:\"\"", "\"Q:\""},  // one pair only
      {"\" Q: \"", " Q: "},      // blanks inside the quotes are the value's
      {"\"\"", ""},
      {"\"Q:'", "\"Q:'"},  // not a matching pair
      {"\"", "\""},
      {"Q:\"", "Q:\""},
      {"a \"b\" c", "a \"b\" c"},
  };
  for (const auto& r : rows) {
    write_file(path_, std::string("[TARVEL Help]\nHelpDrive = ") + r.stored + "\n");
    EXPECT_EQ(tvx::profile::find("TARVEL Help", "HelpDrive"), std::optional<std::string>(r.value)) << r.stored;
    char buf[32] = {};
    // The length is counted after the quotes are dropped: the stored "Q:" with its quotes has 4
    // characters and gives 2.
    EXPECT_EQ(tvx::profile::get_profile_string("TARVEL Help", "HelpDrive", "", buf, sizeof buf), std::strlen(r.value));
    EXPECT_STREQ(buf, r.value) << r.stored;
  }
}

TEST_F(Profile, ReplacesAtomicallyKeepingModeAndFollowingLinks) {
  write_file(dir_.file("real.ini"), "[A]\nx=1\n");
  ::chmod(dir_.file("real.ini").c_str(), 0640);
  // The link target is relative, so it is resolved from the directory that holds the link.
  ASSERT_EQ(::symlink("real.ini", path_.c_str()), 0);
  EXPECT_TRUE(tvx::profile::write("A", "y", "2"));
  struct stat st {};
  // lstat looks at the link itself. Replacing the file at path_ instead of at the link's target
  // would leave a regular file here and real.ini unchanged.
  ASSERT_EQ(::lstat(path_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(read_file(dir_.file("real.ini")), "[A]\nx=1\ny=2\n");
  ASSERT_EQ(::stat(dir_.file("real.ini").c_str(), &st), 0);
  // The mask strips the file type bits. A replacement file has to be given the old mode, or it
  // would carry the one it was created with.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(tvx::testing::hidden_files(dir_.path()), 0);
}

TEST_F(Profile, CreatesTheSettingsDirectoryWhenItIsMissing) {
  // Overrides the fixture's setting, so the location now comes from XDG_CONFIG_HOME. Neither
  // config nor the tarvel directory below it exists before the write.
  scoped_env no_settings("TVX_SETTINGS", std::nullopt);
  scoped_env xdg("XDG_CONFIG_HOME", dir_.file("config"));
  EXPECT_TRUE(tvx::profile::write("TARVEL Help", "HelpDrive", "D:"));
  EXPECT_EQ(read_file(dir_.file("config/tarvel/profile.ini")), "[TARVEL Help]\nHelpDrive=D:\n");
}

TEST_F(Profile, AnUnwritableLocationFailsWithoutDamage) {
  // A plain file in the place of a directory makes the path unusable even for root, which
  // permission bits would not.
  write_file(dir_.file("plain"), "not a directory");
  scoped_env blocked("TVX_PROFILE", dir_.file("plain/profile.ini"));
  EXPECT_FALSE(tvx::profile::write("S", "k", "v"));
  char buf[8];
  // Reading from the unusable path is no error: the default "d" is returned with length 1.
  EXPECT_EQ(tvx::profile::get_profile_string("S", "k", "d", buf, sizeof buf), 1u);
  EXPECT_STREQ(buf, "d");
  // A profile that is a directory is neither read nor replaced.
  ::mkdir(dir_.file("dir.ini").c_str(), 0755);
  scoped_env is_dir("TVX_PROFILE", dir_.file("dir.ini"));
  EXPECT_FALSE(tvx::profile::write("S", "k", "v"));
  struct stat st {};
  ASSERT_EQ(::stat(dir_.file("dir.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(Profile, OddBytesInTheFileAreKeptAcrossAWrite) {
  std::string odd = "[Bin]\nraw=\xFF\xFE";
  // Added as a single character, because a NUL inside the literal would end it there.
  odd += '\0';
  odd += "after nul\n\x80\x81\n";
  write_file(path_, odd + "[TARVEL Help]\nHelpDrive=A:\n");
  EXPECT_TRUE(tvx::profile::write("TARVEL Help", "HelpDrive", "B:"));
  // The line with the NUL and the bytes that aren't valid UTF-8 come before the edited section, so
  // the write has to carry them over unchanged.
  EXPECT_EQ(read_file(path_), odd + "[TARVEL Help]\nHelpDrive=B:\n");
  // As a value, the raw line ends at its NUL, although the file keeps what follows it.
  EXPECT_EQ(tvx::profile::find("Bin", "raw"), std::optional<std::string>("\xFF\xFE"));
}

}  // namespace
