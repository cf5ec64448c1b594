// "Show Cost Basis" (tvx_dlgs_costbasis): the lines of "Tarvel.ver" and the dialog that shows
// them, answered as a person would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/afx/dialog_templates.h"
#include "product/cost_basis_file.h"
#include "product/help_about_more_dlg.h"
#include "prompts/failing_watcher.h"
#include "resources/dialog_templates.h"
#include "support/script_session.h"

namespace tvx {
namespace {

using testing::ScriptSession;
using testing::TestInstallation;

// Feeds the lines in order into one set of texts that starts empty, so a case can show what a
// later line does to the result of an earlier one.
CostBasisTexts Apply(const std::vector<std::string>& lines) {
  CostBasisTexts texts;
  for (const std::string& line : lines) ApplyCostBasisLine(line, texts);
  return texts;
}

// The name is all that stands before the first colon and must match as a whole, in any case.
// COSTBASE replaces its text, while HEADING and the regions append their value and a line feed to
// the list.
TEST(CostBasisFile, NamesValuesAndTheLinesThatCount) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* cost_basis;
    const char* data_list;
  };
  // "Cost Basis: " already ends in a blank, so " 1Q 2020" gives two blanks in a row. The list's
  // line feed is added to the value, as "ME:last" shows by giving "last\n". The NUL cases pass
  // lengths 8 and 7, because a string built from the literal alone would stop at the NUL.
  const Case cases[] = {
      // The blank after the colon belongs to the value.
      {"cost basis", {"COSTBASE: 1Q 2020\n"}, "Cost Basis:  1Q 2020", ""},
      {"name in lower case", {"costbase:1Q\n"}, "Cost Basis: 1Q", ""},
      {"a blank before the colon", {"COSTBASE :1Q\n"}, "", ""},
      {"a later cost basis replaces", {"COSTBASE:1Q\n", "CostBase:2Q\n"}, "Cost Basis: 2Q", ""},
      {"an empty value", {"COSTBASE:\n"}, "Cost Basis: ", ""},
      {"heading and regions in file order",
       {"HEADING:Region Basis\n", "USA:US 1Q\n", "japan:JP 2Q\n", "Uk:UK 3Q\n"},
       "",
       "Region Basis\nUS 1Q\nJP 2Q\nUK 3Q\n"},
      {"every region", {"EU:e\n", "ME:m\n", "USA:u\n", "UK:k\n", "JAPAN:j\n"}, "", "e\nm\nu\nk\nj\n"},
      {"the value after the first colon, blanks kept", {"USA: a:b  \n"}, "", " a:b  \n"},
      {"unknown name and no colon", {"CANADA:x\n", "COSTBASE 1Q\n", "\n", ":x\n"}, "", ""},
      {"the last line without a line feed", {"ME:last"}, "", "last\n"},
      {"a region name with more after it", {"USAX:x\n", "USA :x\n"}, "", ""},
      // The line is a C string: a NUL ends it.
      {"a NUL ends the line", {std::string("USA:a\0b\n", 8), std::string("US\0A:x\n", 7)}, "", "a\n"},
  };
  for (const Case& c : cases) {
    CostBasisTexts got = Apply(c.lines);
    EXPECT_EQ(got.cost_basis, c.cost_basis) << c.name;
    EXPECT_EQ(got.data_list, c.data_list) << c.name;
  }
}

TEST(CostBasisFile, ALongLineIsReadInPiecesOf511Bytes) {
  testing::ScratchDir dir;
  // The first piece holds the name and 507 bytes of the value; the rest of the line is a piece of
  // its own, which counts when it looks like a line of the file.
  const std::string value(600, 'v');
  // "USA:" and 507 v make 511 bytes. The other 93 v and the line feed form a piece with no colon,
  // which is dropped. "HEADING:" and 503 h fill 511 bytes again, so "UK:tail" starts a piece of
  // its own and is taken as a region line.
  const std::string file = dir.write("Tarvel.ver", "USA:" + value + "\nHEADING:" + std::string(503, 'h') + "UK:tail\n");
  CostBasisTexts texts;
  ASSERT_TRUE(ReadCostBasisFile(file, texts));
  EXPECT_EQ(texts.data_list, std::string(507, 'v') + "\n" + std::string(503, 'h') + "\ntail\n");
}

// On failure the function returns false and does not clear the texts, so a caller that wants empty
// ones has to start with empty ones.
TEST(CostBasisFile, AFileThatCannotBeOpenedLeavesTheTexts) {
  testing::ScratchDir dir;
  CostBasisTexts texts{"kept", "kept\n"};
  EXPECT_FALSE(ReadCostBasisFile(dir.file("missing"), texts));
  EXPECT_FALSE(ReadCostBasisFile(dir.path(), texts));  // a directory
  EXPECT_EQ(texts.cost_basis, "kept");
  EXPECT_EQ(texts.data_list, "kept\n");
}

// Two of these lines must not reach the dialog: the remark, which has no colon, and CANADA, which
// is not a known name. The part up to the colon is dropped, so a row starts with the second "USA"
// of "USA:USA".
constexpr const char* kTarvelVer =
    "COSTBASE: 1Q 2020\n"
    "HEADING:Region    Currency  Basis\n"
    "USA:USA       USD       1Q 2020\n"
    "remark without a colon\n"
    "UK:UK        GBP       1Q 2020\n"
    "CANADA:not shown\n"
    "JAPAN:JAPAN     JPY       1Q 2020\n";
// The line feeds are written as \\n because this text goes into a script, where the escape stands
// inside quotes. They are bare line feeds, with no CR before them.
constexpr const char* kShownList =
    "Region    Currency  Basis\\nUSA       USD       1Q 2020\\nUK        GBP       1Q 2020\\n"
    "JAPAN     JPY       1Q 2020\\n";

// Puts a CR before each line feed. The input must have plain line feeds, since an existing CR LF
// would become CR CR LF.
std::string windows_copy(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// All three files must give the same two texts: CR LF line ends leave no CR in them, and one file
// whose name differs only in case is accepted as the cost basis file.
TEST(CostBasisDialog, ShowsTheCostBasisAndTheDataList) {
  struct Case {
    const char* name;
    const char* file_name;
    std::string bytes;
  };
  const Case cases[] = {
      {"as written on Linux", "Tarvel.ver", kTarvelVer},
      {"copied from Windows", "TARVEL.VER", windows_copy(kTarvelVer)},
      {"in another case", "tarvel.Ver", kTarvelVer},
  };
  for (const Case& c : cases) {
    TestInstallation inst;
    inst.dir().write(c.file_name, c.bytes);
    ScriptSession s(std::string("dialog \"Show Cost Basis\"\n"
                                "expect 1181 text \"Cost Basis:  1Q 2020\"\n"
                                "expect 1064 text \"") +
                    kShownList + "\"\nkey Enter\n");
    EXPECT_EQ(tvx_dlgs_costbasis(nullptr), 1) << c.name;
    EXPECT_EQ(s.end(), 0) << c.name << ": " << ScriptSession::last_error();
  }
}

// A missing file is no error here: the dialog comes up empty, no message box appears and the
// result is 1.
TEST(CostBasisDialog, WithoutTheFileBothTextsAreEmpty) {
  struct Case {
    const char* name;
    std::vector<const char*> files;  // in the installation directory, none of them the cost basis file
  };
  const Case cases[] = {
      {"no file", {}},
      {"another file only", {"Tarvel.ver.bak"}},
      // Two spellings of the name and not the exact one: neither is taken for the other.
      {"two spellings", {"TARVEL.ver", "tarvel.VER"}},
  };
  for (const Case& c : cases) {
    TestInstallation inst;
    // The files hold valid cost basis lines, so if one of them were read by mistake, the texts
    // would not be empty.
    for (const char* file : c.files) inst.dir().write(file, kTarvelVer);
    ScriptSession s(
        "dialog \"Show Cost Basis\"\n"
        "expect 1181 text \"\"\n"
        "expect 1064 text \"\"\n"
        "key Esc\n");
    EXPECT_EQ(tvx_dlgs_costbasis(nullptr), 1) << c.name;
    EXPECT_EQ(s.end(), 0) << c.name << ": " << ScriptSession::last_error();
    EXPECT_TRUE(s.events("msgbox").empty()) << c.name;
  }
}

TEST(CostBasisDialog, ASourceDirectorySettingThatIsMissingNamesNoFile) {
  TestInstallation inst;
  // These settings name a product but no source directory.
  inst.dir().write("settings.ini", "[product]\nname = TVX\n");
  // With no directory no path is made: the file in the working directory is not read.
  testing::ScratchDir cwd;
  // Bait for a bare relative name: if the reader tried "Tarvel.ver" without a directory, it would
  // find this file and fill the texts.
  cwd.write("Tarvel.ver", kTarvelVer);
  // The working directory belongs to the whole process, so the old one is kept and set again at
  // the end. Otherwise later tests would run in this test's scratch directory.
  const auto old_cwd = std::filesystem::current_path();
  std::filesystem::current_path(cwd.path());
  ScriptSession s("dialog \"Show Cost Basis\"\nexpect 1181 text \"\"\nexpect 1064 text \"\"\nkey Enter\n");
  EXPECT_EQ(tvx_dlgs_costbasis(nullptr), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  std::filesystem::current_path(old_cwd);
}

TEST(CostBasisDialog, EveryWayOfClosingItGivesOne) {
  TestInstallation inst;
  inst.dir().write("Tarvel.ver", kTarvelVer);
  // Space works only because control 1 has the focus, which the script checks before each answer.
  for (const char* answer : {"key Enter\n", "key Esc\n", "close\n", "click 1\n", "key Space\n"}) {
    ScriptSession s(std::string("dialog \"Show Cost Basis\"\nexpect 1 focused 1\n") + answer);
    EXPECT_EQ(tvx_dlgs_costbasis(nullptr), 1) << answer;
    EXPECT_EQ(s.end(), 0) << answer << ": " << ScriptSession::last_error();
  }
}

// The script names the dialog twice but the export is called once. The second block answers the
// dialog that is still up after F1, and Enter then closes it.
TEST(CostBasisDialog, F1OpensHelpContextZeroAndLeavesTheDialogOpen) {
  TestInstallation inst;
  ScriptSession s("dialog \"Show Cost Basis\"\nkey F1\ndialog \"Show Cost Basis\"\nkey Enter\n");
  EXPECT_EQ(tvx_dlgs_costbasis(nullptr), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  auto help = s.events("help");
  ASSERT_EQ(help.size(), 1u);
  // The 0 after the # is the help context, placed behind the page's path in the help directory.
  EXPECT_NE(help[0].find("file://" + inst.help_dir() + "/Tarvel_CSH.htm#0"), std::string::npos) << help[0];
}

// Result 0 is kept for a dialog that never came up, so a caller can tell it from one that was
// closed, which gives 1.
TEST(CostBasisDialog, ADialogThatCannotBeShownGivesZero) {
  TestInstallation inst;
  UnregisterDialogTemplate(CHelpAboutMoreDlg::IDD);
  ScriptSession s("");
  // The result is stored first so that the templates are registered again before anything is
  // checked. The registration outlives this test, and the other tests of the dialog depend on it.
  const int16_t result = tvx_dlgs_costbasis(nullptr);
  RegisterLibraryTemplates();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_TRUE(s.events("window").empty());
}

TEST(CostBasisDialog, AClassLibraryExceptionWhileItIsUpGivesZero) {
  TestInstallation inst;
  // The same caption and Enter give 1 in the tests above, so the 0 here comes from the failure and
  // not from the way the dialog was closed.
  EXPECT_EQ(testing::RunWithFailingWatcher("dialog \"Show Cost Basis\"\nkey Enter\n",
                                          [] { return tvx_dlgs_costbasis(nullptr); }),
            0);
}

}  // namespace
}  // namespace tvx
