// Files the installation names, found as an installation copied from Windows spells them.
#include "services/installed_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scratch.h"
#include "tvx/settings.h"

namespace {

using tvx::testing::scoped_env;
using tvx::testing::scratch_dir;
using tvx::testing::write_file;

// A row passes only when find_file returns the full path spelled as on disk, so both the choice of
// entry and the returned spelling are checked. The rows with two spellings of one name need a file
// system that keeps case apart.
TEST(InstalledFiles, TheExactNameElseTheOneEntryThatMatchesIgnoringCase) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;  // files made in the directory ("a/b" makes a directory a)
    std::string wanted;
    std::optional<std::string> found;  // relative to the directory
  };
  const Case cases[] = {
      {"exact name", {"costcoa.dat"}, "costcoa.dat", "costcoa.dat"},
      {"upper case on disk", {"COSTCOA.DAT"}, "costcoa.dat", "COSTCOA.DAT"},
      {"the exact name wins over another spelling", {"Tarvel.ver", "TARVEL.VER"}, "Tarvel.ver", "Tarvel.ver"},
      {"two other spellings are no answer", {"TARVEL.VER", "tarvel.ver"}, "Tarvel.ver", std::nullopt},
      {"each directory of the name", {"SUBSYSTEMS/Dwkb/dwkb_csh.HTM"}, "Subsystems/DWKB/DWKB_CSH.htm",
       "SUBSYSTEMS/Dwkb/dwkb_csh.HTM"},
      {"missing", {"other.dat"}, "costcoa.dat", std::nullopt},
      {"a longer name is not a match", {"costcoa.dat.old"}, "costcoa.dat", std::nullopt},
      {"no way out of the directory", {"x"}, "../x", std::nullopt},
      {"letters beyond ASCII must match exactly", {"\xC3\x9C" "ber.txt"}, "\xC3\xBC" "ber.txt", std::nullopt},
  };
  // A fresh directory for each row keeps the entries of one row from answering the next.
  for (const Case& c : cases) {
    scratch_dir dir;
    for (const std::string& e : c.entries) {
      // Entries such as SUBSYSTEMS/Dwkb/dwkb_csh.HTM need their directories before the file can be
      // written.
      std::filesystem::create_directories(std::filesystem::path(dir.file(e)).parent_path());
      write_file(dir.file(e), "x");
    }
    const auto found = tvx::install::find_file(dir.path(), c.wanted);
    EXPECT_EQ(found, c.found ? std::optional<std::string>(dir.file(*c.found)) : std::nullopt) << c.name;
  }
  EXPECT_EQ(tvx::install::find_file("", "costcoa.dat"), std::nullopt) << "no directory";
  EXPECT_EQ(tvx::install::find_file("/nonexistent-dir-of-tvx", "costcoa.dat"), std::nullopt);
}

TEST(InstalledFiles, ADirectorySettingThatCannotBeHadIsMissing) {
  scratch_dir dir;
  // Stored in upper case, so the row that succeeds also goes through the match that ignores case.
  write_file(dir.file("COSTCOA.DAT"), "x");
  struct Case {
    const char* name;
    std::string source_dir;
    bool found;
  };
  // The last row is a path of 5001 characters, above the 4096 that Linux allows.
  const Case cases[] = {
      {"the directory", dir.path(), true},
      {"not set", "", false},
      {"longer than any path", "/" + std::string(5000, 'd'), false},
  };
  for (const Case& c : cases) {
    const std::string settings = dir.file("settings.ini");
    // An empty source_dir leaves the key out altogether instead of writing it with an empty value.
    write_file(settings, c.source_dir.empty() ? "[install]\n" : "[install]\nSourceDir = " + c.source_dir + "\n");
    scoped_env env("TVX_SETTINGS", settings);
    // The reload has to follow both the new file and the new environment, since each round
    // rewrites the same settings.ini.
    tvx::settings::reload();
    // The overlong path must already fail here, not just in the file lookup below.
    EXPECT_EQ(tvx::install::directory("SourceDir").has_value(), !c.source_dir.empty() && c.found) << c.name;
    EXPECT_EQ(tvx::install::find_installed_file("SourceDir", "costcoa.dat"),
              c.found ? std::optional<std::string>(dir.file("COSTCOA.DAT")) : std::nullopt)
        << c.name;
  }
  // The last round's environment override has ended by now, so this reload drops the settings of
  // that row before other tests run.
  tvx::settings::reload();
}

}  // namespace
