// Installation and user settings read from the settings file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "scratch.h"
#include "services/settings_store.h"
#include "tvx/settings.h"

namespace {

using tvx::testing::scoped_env;
using tvx::testing::scratch_dir;
using tvx::testing::write_file;

// Every test reads a settings file of its own through TVX_SETTINGS.
class Settings : public ::testing::Test {
 protected:
  // Replaces the whole file. No file exists until a test first calls this, which the tests of a
  // missing file rely on.
  void use(const std::string& content) { write_file(path_, content); }
  const std::string& path() const { return path_; }
  // The buffer starts full of 'Z', so a call that writes nothing comes back as a run of 'Z' and
  // cannot pass for an empty answer. Returning c_str() cuts the text at the first NUL, as a C
  // caller would read it.
  std::string install_dir(const char* key, int size = 260) {
    std::string buf(static_cast<std::size_t>(size), 'Z');
    TvRegGetInstallDir(key, buf.data(), size);
    return buf.c_str();
  }
  std::string user_info(const char* key, int size = 128) {
    std::string buf(static_cast<std::size_t>(size), 'Z');
    TvRegGetUserInfo(0, key, buf.data(), size);
    return buf.c_str();
  }
  std::string product_name(int size = 256) {
    std::string buf(static_cast<std::size_t>(size), 'Z');
    TvRegGetProductName(buf.data(), size);
    return buf.c_str();
  }

  // The order of these three members matters: path_ is built from dir_, and env_ from path_. They
  // go in reverse, so the variable is put back before the directory is removed.
  scratch_dir dir_;
  std::string path_ = dir_.file("settings.ini");
  scoped_env env_{"TVX_SETTINGS", path_};
};

// Mixes what the reader must cope with: a byte order mark before the first comment, CRLF endings
// that turn into plain LF in the last section, both comment signs, blanks inside a section's
// brackets, and a key written twice in different case.
constexpr const char* kExample =
    "\xEF\xBB\xBF; installation of the example\r\n"
    "[product]\r\n"
    "name = TVX\r\n"
    "\r\n"
    "[install]\r\n"
    "SourceDir = /opt/tarvel/\r\n"
    "HelpDir=/opt/tarvel/help///\r\n"
    "  TemplatesDir   =   /opt/tarvel/templates  \r\n"
    "RootDir = /\r\n"
    "WorkingDir = projects/current/\r\n"
    "MapRefDir = /first\r\n"
    "mapREFdir = /second\r\n"
    "# a comment = not a key\r\n"
    "[ user ]\r\n"
    "TitleBar - TVX = Cost Estimator 2\r\n"
    "Empty =\r\n"
    "[display]\n"
    "scale = 1.5\n";

TEST_F(Settings, AnswersEachKindOfLookupFromTheFile) {
  use(kExample);
  struct row {
    std::string got;
    std::string expected;
  };
  // The lookups run while the array is built, so all answers are taken before the first
  // comparison. The last row asks the C++ interface, since no export used here reads the display
  // section.
  const row rows[] = {
      {product_name(), "TVX"},
      {install_dir("SourceDir"), "/opt/tarvel"},           // trailing "/" dropped
      {install_dir("HelpDir"), "/opt/tarvel/help"},        // every trailing "/"
      {install_dir("TemplatesDir"), "/opt/tarvel/templates"},  // blanks around names and values
      {install_dir("RootDir"), "/"},                       // the root keeps its "/"
      {install_dir("WorkingDir"), dir_.path() + "/projects/current"},  // relative to the settings file
      {install_dir("MapRefDir"), "/second"},               // later duplicate wins, case ignored
      {install_dir("sourcedir"), "/opt/tarvel"},
      {install_dir("NoSuchDir"), ""},
      {install_dir("name"), ""},                           // keys belong to their section
      {user_info("TitleBar - TVX"), "Cost Estimator 2"},
      {user_info("Empty"), ""},
      {user_info("# a comment"), ""},
      {tvx::settings::value("display", "scale"), "1.5"},
  };
  for (const auto& r : rows) EXPECT_EQ(r.got, r.expected);
  // The second export that looks up directories must give the same trimmed answer.
  std::string buf(512, 'Z');
  TVXRegGetInstallDir("SourceDir", buf.data(), 512);
  EXPECT_STREQ(buf.c_str(), "/opt/tarvel");
  // find tells an absent key from one with an empty value; user_info gives "" for both.
  EXPECT_EQ(tvx::settings::find("user", "Missing"), std::nullopt);
  EXPECT_EQ(tvx::settings::find("user", "Empty"), std::optional<std::string>(""));
}

// The size counts the terminating NUL. Names and user values are cut to fit, while a directory is
// given whole or not at all.
TEST_F(Settings, NeverWritesPastTheSizeGiven) {
  use("[product]\nname = ABCDEFGHIJ\n[user]\nk = 0123456789\n[install]\nd = /abcdefgh\n");
  struct row {
    const char* what;
    int size;
    std::string expected;  // what the buffer holds, or "untouched"
  };
  // "ABCDEFGHIJ" has 10 characters, so 11 bytes hold it and 5 bytes hold "ABCD" and the NUL.
  // "/abcdefgh" has 9, so 10 bytes are just enough and 9 give the empty string.
  const row rows[] = {
      {"name", 11, "ABCDEFGHIJ"}, {"name", 5, "ABCD"},  {"name", 1, ""},       {"name", 0, "untouched"},
      {"name", -3, "untouched"},  {"user", 11, "0123456789"}, {"user", 4, "012"},
      {"dir", 11, "/abcdefgh"},   {"dir", 10, "/abcdefgh"}, {"dir", 9, ""},      // a cut directory would name another
      {"dir", 0, "untouched"},
  };
  for (const auto& r : rows) {
    char buf[32];
    std::memset(buf, 'Z', sizeof buf);
    if (std::string(r.what) == "name") TvRegGetProductName(buf, r.size);
    else if (std::string(r.what) == "user") TvRegGetUserInfo(0, "k", buf, r.size);
    else TvRegGetInstallDir("d", buf, r.size);
    // From this index on, each byte must still be 'Z'. For a size of 0 or -3 the limit is 0, so
    // the loop covers the whole buffer.
    const int limit = r.size > 0 ? r.size : 0;
    for (int i = limit; i < static_cast<int>(sizeof buf); ++i) ASSERT_EQ(buf[i], 'Z') << r.what << " " << r.size;
    if (r.expected == "untouched") EXPECT_EQ(buf[0], 'Z') << r.what << " " << r.size;
    else EXPECT_EQ(std::string(buf), r.expected) << r.what << " " << r.size;
  }
}

// A null buffer has no visible result: those three calls need only return. A null key with a real
// buffer must empty it, so that the caller does not read what was there before.
TEST_F(Settings, NullArgumentsWriteNothingOrTheEmptyString) {
  use("[install]\nSourceDir = /s\n");
  TvRegGetInstallDir("SourceDir", nullptr, 260);
  TvRegGetUserInfo(0, "x", nullptr, 128);
  TvRegGetProductName(nullptr, 256);
  // Seven letters and the NUL fill all 8 bytes, so an untouched buffer would still read as
  // "garbage".
  char buf[8] = "garbage";
  TvRegGetInstallDir(nullptr, buf, sizeof buf);
  EXPECT_STREQ(buf, "");
  std::strcpy(buf, "garbage");
  TvRegGetUserInfo(0, nullptr, buf, sizeof buf);
  EXPECT_STREQ(buf, "");
}

// One path goes through three states, no file, a directory and an empty file, and each must read
// as no values without an error reaching the caller.
TEST_F(Settings, MissingOrUnreadableFilesGiveEmptyValues) {
  // No file at all.
  EXPECT_EQ(product_name(), "");
  EXPECT_EQ(install_dir("SourceDir"), "");
  // A directory where the file should be.
  ::mkdir(path().c_str(), 0755);
  // The directory has to be removed again before use(), which could not open the path for writing
  // while it stands there.
  EXPECT_EQ(product_name(), "");
  ::rmdir(path().c_str());
  // An empty file.
  use("");
  EXPECT_EQ(product_name(), "");
}

// Each step changes the file in another way and asks again at once, with no call that would force
// a new reading.
TEST_F(Settings, ReadsTheFileAgainWhenItChanges) {
  use("[product]\nname = One\n");
  EXPECT_EQ(product_name(), "One");
  use("[product]\nname = Two\n");  // same size, new modification time
  struct stat st {};
  ::stat(path().c_str(), &st);
  // The first entry is the access time, kept as it was, and the second the modification time. Five
  // seconds on is a visible change even where a file system keeps coarse times.
  struct timespec times[2] = {st.st_atim, {st.st_mtim.tv_sec + 5, st.st_mtim.tv_nsec}};
  ::utimensat(AT_FDCWD, path().c_str(), times, 0);
  EXPECT_EQ(product_name(), "Two");
  // Swapped by rename, as editors and the tests do.
  write_file(dir_.file("other.ini"), "[product]\nname = Three\n");
  ::rename(dir_.file("other.ini").c_str(), path().c_str());
  EXPECT_EQ(product_name(), "Three");
  // Another file named by the environment.
  write_file(dir_.file("second.ini"), "[product]\nname = Four\n");
  {
    // Lives only to the end of this block. The variable then names the first file again, and the
    // answer must go back to "Three".
    scoped_env other("TVX_SETTINGS", dir_.file("second.ini"));
    EXPECT_EQ(product_name(), "Four");
  }
  EXPECT_EQ(product_name(), "Three");
  ::unlink(path().c_str());
  // With the file gone, the values read from it earlier must not be given any more.
  EXPECT_EQ(product_name(), "");
}

// Shows both sides of keeping values in memory: an unchanged stamp gives the old answer, and
// TvRegInitializeProduct drops it.
TEST_F(Settings, InitializeProductReadsTheFileAgainEvenWhenItLooksUnchanged) {
  use("[product]\nname = Old\n");
  EXPECT_EQ(product_name(), "Old");
  struct stat before {};
  ::stat(path().c_str(), &before);
  // Rewritten in place with the same size and the old time put back: the stamp cannot tell.
  const int fd = ::open(path().c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  // "[product]" and its line end take 10 bytes and "name = " takes 7, so the value starts at
  // offset 17. Three letters replace three, with no truncation, so the size stays the same.
  ASSERT_EQ(::pwrite(fd, "New", 3, 17), 3);
  ::close(fd);
  struct timespec times[2] = {before.st_atim, before.st_mtim};
  ::utimensat(AT_FDCWD, path().c_str(), times, 0);
  // Needed to give the next step a meaning: if the file were read on each call, "New" would appear
  // here already. The kernel's change time cannot be put back by utimensat, so the stamp must not
  // depend on it.
  EXPECT_EQ(product_name(), "Old");
  TvRegInitializeProduct(0x1234, 0);
  EXPECT_EQ(product_name(), "New");
  // The first argument of the initialisation is kept and can be asked for.
  EXPECT_EQ(tvx::settings::product_id(), 0x1234);
}

TEST_F(Settings, BadBytesDoNotDisturbTheOtherLines) {
  std::string content = "[product]\nname = Good\n";
  content += "[install]\nSourceDir = /with";
  // Added as a string of length one, because a NUL inside a literal would end the text appended
  // there.
  content += std::string(1, '\0');
  content += "hidden\n";
  content += "\xFF\xFE garbage \x80\x81 = \xC3\x28\n";
  // A value of 1,048,576 characters: the parser has to take a line of this length and go on to the
  // section after it.
  content += "Long = " + std::string(1 << 20, 'x') + "\n";
  content += "[user]\nLatin = caf\xE9\n";
  use(content);
  EXPECT_EQ(product_name(), "Good");
  EXPECT_EQ(install_dir("SourceDir"), "/with");  // a NUL byte ends the line's content
  // The C++ interface has no buffer to fit, so it gives the value in full.
  EXPECT_EQ(tvx::settings::value("install", "Long").size(), std::size_t{1} << 20);
  EXPECT_EQ(install_dir("Long", 512), "");  // does not fit: empty, never cut
  EXPECT_EQ(user_info("Latin"), "caf\xE9");  // bytes pass as they are
  // A name that is not valid UTF-8 can still be looked up by the same bytes.
  EXPECT_EQ(tvx::settings::value("install", "\xFF\xFE garbage \x80\x81"), "\xC3\x28");
}

// The file is made with a hole instead of written data, so it has its full length without the test
// writing 100 MB.
TEST_F(Settings, AHundredMegabyteFileIsRead) {
  {
    const int fd = ::open(path().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string head = "[install]\nSourceDir = /big\n";
    // The leading line end closes the huge line of NUL bytes, so that "[product]" starts a line of
    // its own.
    const std::string tail = "\n[product]\nname = Big\n";
    ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    ASSERT_EQ(::ftruncate(fd, 100 << 20), 0);  // a hole of NUL bytes
    // Written at 104,857,600, exactly where ftruncate ended the file, so the hole reaches from the
    // end of head to the start of tail.
    ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), 100 << 20), static_cast<ssize_t>(tail.size()));
    ::close(fd);
  }
  EXPECT_EQ(install_dir("SourceDir"), "/big");
  // Found only if reading goes on past the NUL bytes to the end of the file.
  EXPECT_EQ(product_name(), "Big");
}

// Uses no fixture, because the fixture sets TVX_SETTINGS itself. Only the path is worked out here,
// so none of the files named has to exist.
TEST(SettingsLocation, EnvironmentDecidesWhereTheFileIs) {
  struct row {
    std::optional<std::string> tvx_settings, xdg, home;
    std::string expected;
  };
  // The first usable variable wins: TVX_SETTINGS names the file itself, while the other two name a
  // directory to which the rest is added. An empty TVX_SETTINGS counts as none, and with nothing
  // set the path is empty.
  const row rows[] = {
      {"/etc/tvx.ini", "/xdg", "/home/u", "/etc/tvx.ini"},
      {std::nullopt, "/xdg", "/home/u", "/xdg/tarvel/settings.ini"},
      {"", "/xdg", "/home/u", "/xdg/tarvel/settings.ini"},
      {std::nullopt, "relative/xdg", "/home/u", "/home/u/.config/tarvel/settings.ini"},  // not absolute: ignored
      {std::nullopt, std::nullopt, "/home/u", "/home/u/.config/tarvel/settings.ini"},
      {std::nullopt, std::nullopt, std::nullopt, ""},
  };
  for (const auto& r : rows) {
    // The three objects put the variables back at the end of each round, so no row sees the values
    // of the one before.
    scoped_env a("TVX_SETTINGS", r.tvx_settings);
    scoped_env b("XDG_CONFIG_HOME", r.xdg);
    scoped_env c("HOME", r.home);
    EXPECT_EQ(tvx::settings::file_path(), r.expected);
  }
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  // A relative name is completed with the current directory, so the path given is absolute.
  scoped_env rel("TVX_SETTINGS", "conf/s.ini");
  EXPECT_EQ(tvx::settings::file_path(), std::string(cwd) + "/conf/s.ini");
  EXPECT_EQ(tvx::settings::file_directory(), std::string(cwd) + "/conf");
}

// Parses text directly, with no file or environment involved.
TEST(SettingsParse, NamesAndValuesFollowTheFileRules) {
  const auto values = tvx::settings::parse_values(
      "top = before any section\n"
      "[A]\n"
      "k=1\n"
      "k = 2\n"
      " = no name\n"
      "[B] trailing text\n"
      "k = a = b\n"
      "[unclosed\n"
      "k2 = still B\n"
      "novalue\n");
  // The key is built with value_key, so that a lookup treats case as the parser does. "<missing>"
  // keeps an absent entry apart from an empty value.
  auto get = [&](const char* s, const char* k) {
    auto it = values.find(tvx::settings::value_key(s, k));
    return it == values.end() ? std::string("<missing>") : it->second;
  };
  // Keys above the first section belong to the section with the empty name.
  EXPECT_EQ(get("", "top"), "before any section");
  EXPECT_EQ(get("a", "K"), "2");
  EXPECT_EQ(get("B", "k"), "a = b");  // split at the first "="
  // "[unclosed" has no "]" and starts no section, so k2 stays in B. The text after "[B]" did not
  // stop that section from opening.
  EXPECT_EQ(get("B", "k2"), "still B");
  EXPECT_EQ(get("A", ""), "<missing>");
  EXPECT_EQ(get("B", "novalue"), "<missing>");
}

}  // namespace

namespace {

// The example installation: every directory that its settings file names is there.
TEST(ExampleSettings, EveryDirectoryKeyNamesAFolderOfTheExampleInstallation) {
  const std::string examples = std::string(TVX_SOURCE_DIR) + "/examples";
  scoped_env env("TVX_SETTINGS", examples + "/settings.ini");
  const char* keys[] = {"SourceDir", "HelpDir", "TemplatesDir", "ProjectArchiveDir", "WorkingDir",
                        "MapRefDir", "UnitsRefDir", "StandardBasisRefDir", "DesignRefDir",
                        "OperatingCostsRefDir", "InvestmentAnalysisRefDir", "RawMaterialsRefDir",
                        "ProductsRefDir", "UtilityRefDir", "CustomExternalIndirectsDir",
                        "CustomExternalCivilDir", "CustomExternalBldgDir", "CustomExternalInPartsDir",
                        "CustomExternalInAsmblyDir", "CustomExternalInControlDir", "CustomExternalInsulDir"};
  for (const char* key : keys) {
    char buf[512] = {};
    TVXRegGetInstallDir(key, buf, sizeof buf);
    // Also catches a key missing from the file, since its empty answer does not start with this
    // folder.
    EXPECT_TRUE(std::string(buf).starts_with(examples + "/install")) << key << ": " << buf;
    struct stat st {};
    EXPECT_TRUE(::stat(buf, &st) == 0 && S_ISDIR(st.st_mode)) << key << ": " << buf;
  }
  char source[260] = {};
  TvRegGetInstallDir("SourceDir", source, sizeof source);
  EXPECT_EQ(std::string(source), examples + "/install");
  char name[256] = {}, title[128] = {};
  TvRegGetProductName(name, sizeof name);
  // The product's name is part of this key, as in "TitleBar - TVX", so the name has to be read
  // first.
  TvRegGetUserInfo(0, ("TitleBar - " + std::string(name)).c_str(), title, sizeof title);
  EXPECT_STREQ(name, "TVX");
  EXPECT_STRNE(title, "");
}

}  // namespace
