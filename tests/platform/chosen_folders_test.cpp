// The folder last chosen for each kind of file: kept for the process, read from and written to
// the store the library gives (the profile), a store that cannot keep it told once.
#include "platform/afx/chosen_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "support/scratch_dir.h"

namespace tvx {
namespace {

TEST(ChosenFolders, TheKindIsTheDefaultExtensionElseTheFirstPatterns) {
  struct Case {
    const char* extension;
    const char* pattern;
    const char* kind;
  };
  const Case cases[] = {
      {"*.ics", "*.tra", "ics"}, {".TRA", "", "tra"}, {"map", "", "map"}, {"", "*.Obi", "obi"},
      {"", "*", ""},             {"", "", ""},         {"*.*", "", ""},    {"", "*.tar.gz", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FileKindOf(c.extension, c.pattern), c.kind) << c.extension << " " << c.pattern;
}

TEST(ChosenFolders, TheStoreKeepsTheFolderForTheNextRun) {
  testing::ScratchDir dir;
  std::filesystem::create_directories(dir.file("a"));
  std::filesystem::create_directories(dir.file("b"));
  std::map<std::string, std::string, std::less<>> kept;
  bool writable = true;
  int writes = 0;
  SetChosenFolderStore({
      [&](std::string_view kind) -> std::optional<std::string> {
        auto it = kept.find(kind);
        return it == kept.end() ? std::nullopt : std::optional<std::string>(it->second);
      },
      [&](std::string_view kind, const std::string& folder) {
        ++writes;
        if (writable) kept[std::string(kind)] = folder;
        return writable;
      },
      [] { return std::string("the test's store"); },
  });
  std::vector<std::string> told;
  diagnostics::Sink before = diagnostics::set_sink([&](std::string_view line) { told.emplace_back(line); });

  // A kind the process has not chosen yet: the store's folder (as a previous run left it).
  kept["walkkind"] = dir.file("a");
  EXPECT_EQ(LastChosenFolder("walkkind"), dir.file("a"));
  // A folder that is gone is no place to start.
  kept["gonekind"] = dir.file("missing");
  EXPECT_EQ(LastChosenFolder("gonekind"), std::nullopt);
  EXPECT_EQ(LastChosenFolder(""), std::nullopt);

  RememberChosenFolder("walkkind", dir.file("b"));
  EXPECT_EQ(LastChosenFolder("walkkind"), dir.file("b"));
  EXPECT_EQ(kept["walkkind"], dir.file("b"));
  RememberChosenFolder("walkkind", dir.file("b"));
  EXPECT_EQ(writes, 1) << "the same folder again is not written again";

  // A store that cannot keep it: the process still starts there, and the person hears once.
  writable = false;
  RememberChosenFolder("failkind", dir.file("a"));
  RememberChosenFolder("failkind", dir.file("b"));
  EXPECT_EQ(LastChosenFolder("failkind"), dir.file("b"));
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("cannot be kept in the test's store"), std::string::npos) << told[0];

  diagnostics::set_sink(before);
  SetChosenFolderStore({});
}

}  // namespace
}  // namespace tvx
