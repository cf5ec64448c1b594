// The quoted equipment category: the category file read and listed, a category chosen by its
// description and its code returned.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "areas/category_file.h"
#include "prompts/scripted_call.h"
#include "support/scoped_env.h"

namespace tvx {
namespace {

using testing::FindEvent;
using testing::RunScripted;
using testing::ScriptSession;
using testing::TestInstallation;

// A line of the file: five columns not read, the code, a blank, the description.
std::string Line(const char* code, const std::string& description) {
  // The prefix is five characters long, so a three-digit code fills columns 5 to 7 counted from
  // zero and the description starts at column 9.
  return std::string("COA  ") + code + " " + description + "\n";
}

// Codes 100, 110 and 200 end in 0 and start groups; 111 continues one. "tiny line" is too short to
// count and is skipped. Code 300 ends the list, so 250 behind it is not reached.
const std::string kFile = Line("100", "PUMPS                         ") + Line("110", "Centrifugal pumps") +
                          Line("111", "Reciprocating pumps") + "tiny line\n" + Line("200", "COMPRESSORS") +
                          Line("300", "NOT LISTED") + Line("250", "AFTER THE END");

// The base class is built first, so its directory exists when the body writes the category file.
struct Installation : TestInstallation {
  explicit Installation(const std::string& contents) { dir().write("costcoa.dat", contents); }
};

// The length includes the line feed, so ten digits make 11 characters and are skipped. The code is
// the three columns from 5 on and the next column is ignored: "1234Digits" gives 123 and "Digits".
// A 3 in the first code column ends the list even with no digits after it. A description of 40
// characters is cut short.
TEST(CategoryFile, LinesAreSkippedListedOrEndTheList) {
  struct Case {
    std::string piece;
    CategoryFile::Piece kind;
    int code;
    bool group;
    const char* description;
  };
  const Case cases[] = {
      {"0123456789\n", CategoryFile::Piece::skipped, 0, false, ""},      // 11 characters
      {"xxxxx167x90\n", CategoryFile::Piece::category, 167, false, "90"},  // 12 characters
      {"xxxxx110 Pumps\n", CategoryFile::Piece::category, 110, true, "Pumps"},
      {"xxxxx300 Tanks\n", CategoryFile::Piece::end, 0, false, ""},
      {"xxxxx3\n---------", CategoryFile::Piece::end, 0, false, ""},
      {"xxxxx\xC3" "00 Accented\n", CategoryFile::Piece::category, 0, true, "Accented"},  // a byte above 127
      {"xxxxx 12 Leading blank\n", CategoryFile::Piece::category, 12, false, "Leading blank"},
      {"xxxxx1234Digits go on\n", CategoryFile::Piece::category, 123, false, "Digits go on"},
      {std::string("xxxxx111 ") + std::string(40, 'D') + "\n", CategoryFile::Piece::category, 111, false, "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD"},
      {std::string("xxxxx111 A\0B tail\n", 18), CategoryFile::Piece::skipped, 0, false, ""},  // a C string ends at NUL
  };
  for (const Case& c : cases) {
    CategoryLine line;
    EXPECT_EQ(CategoryFile::Classify(c.piece, line), c.kind) << c.piece;
    // For skipped and end pieces the remaining columns of the table are fillers and are not
    // compared.
    if (c.kind != CategoryFile::Piece::category) continue;
    EXPECT_EQ(line.code, c.code) << c.piece;
    EXPECT_EQ(line.starts_group, c.group) << c.piece;
    EXPECT_EQ(line.description, c.description) << c.piece;
  }
}

TEST(CategoryFile, ALongLineIsReadIn254CharacterPieces) {
  testing::ScratchDir dir;
  // The second piece of the long line is a category of its own.
  const std::string long_line = Line("120", std::string(245, 'x') + "xxxxx130 Second piece");
  const std::string path = dir.write("costcoa.dat", long_line + Line("140", "Third"));
  CategoryFile file(path);
  CategoryLine line;
  std::vector<int> codes;
  while (file.next(line)) codes.push_back(line.code);
  EXPECT_EQ(codes, (std::vector<int>{120, 130, 140}));
}

// A blank item and a separator come before each group. Counted from 0, PUMPS is item 2, the 110
// line item 5, the 111 line item 6 and COMPRESSORS item 9; the later tests select by these
// numbers. The subject "pump" appears in capitals in the caption.
TEST(SelectCoa, ListsTheCategoriesInFileOrderGrouped) {
  Installation inst(kFile);
  ScriptSession s("dialog \"Select a Quoted Equipment Category for PUMP\"\nexpect 1085 selection 0\n"
                  "expect 1085 focused 1\nkey Esc\n");
  EXPECT_EQ(tvx_dlgs_select_coa(nullptr, "pump"), -1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  const char* sep = "\" *************************\"";
  const std::string items = std::string("\"items\":[\" \",") + sep + ",\" PUMPS                         \",\" \"," + sep +
                            ",\" Centrifugal pumps\",\" Reciprocating pumps\",\" \"," + sep + ",\" COMPRESSORS\"]";
  // The failure message tests for an empty event list first, because taking element 0 of it would
  // be out of range.
  EXPECT_NE(FindEvent(s, "window", items), "") << (s.events("window").empty() ? "" : s.events("window")[0]);
}

// Item 6 gives 111, item 5 gives 110, item 2 gives 100, and End reaches the last item with code
// 200. Leaving without a choice gives -1.
TEST(SelectCoa, OkAndADoubleClickReturnTheChosenCode) {
  Installation inst(kFile);
  struct Case {
    const char* script;
    int16_t code;
  };
  const Case cases[] = {
      {"select 1085 item 6\nclick 1044\n", 111},
      {"dblclick 1085 item 5\n", 110},
      {"select 1085 item 2\nkey Enter\n", 100},
      {"key End\nkey Enter\n", 200},
      {"select 1085 item 6\nclick 1045\n", -1},
      {"close\n", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(RunScripted(c.script, [] { return tvx_dlgs_select_coa(nullptr, "Pump"); }), c.code) << c.script;
}

// The three beeps come from OK on the blank item selected at opening, OK on the separator at 1 and
// a double click on the separator at 4. Item 6 is then accepted.
TEST(SelectCoa, BlankItemsAndSeparatorsBeepAndKeepTheDialogOpen) {
  Installation inst(kFile);
  ScriptSession s("click 1044\nselect 1085 item 1\nclick 1044\ndblclick 1085 item 4\nselect 1085 item 6\nclick 1044\n");
  EXPECT_EQ(tvx_dlgs_select_coa(nullptr, "Pump"), 111);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(s.events("beep").size(), 3u);
  EXPECT_NE(FindEvent(s, "beep", "\"type\":-1"), "");
}

// Each row gives the code of its own line, also when a description is listed more than once
// (in one group or in two).
TEST(SelectCoa, ADescriptionListedTwiceGivesTheCodeOfTheChosenRow) {
  Installation inst(Line("100", "PUMPS") + Line("121", "Fans") + Line("122", "Fans") + Line("200", "COMPRESSORS") +
                    Line("201", "Fans"));
  struct Case {
    const char* script;
    int16_t code;
  };
  const Case cases[] = {
      {"select 1085 item 3\nclick 1044\n", 121},
      {"select 1085 item 4\nclick 1044\n", 122},
      {"dblclick 1085 item 4\n", 122},
      {"select 1085 item 8\nclick 1044\n", 201},
      {"select 1085 item 7\nclick 1044\n", 200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RunScripted(c.script, [] { return tvx_dlgs_select_coa(nullptr, "X"); }), c.code) << c.script;
}

// Since 0 is a real code here, a caller has to compare with -1 to recognise a cancelled dialog.
TEST(SelectCoa, ACategoryCodeZeroIsReturnedAsZero) {
  Installation inst(Line("000", "GENERAL") + Line("001", "Miscellaneous"));
  EXPECT_EQ(RunScripted("select 1085 item 3\nclick 1044\n", [] { return tvx_dlgs_select_coa(nullptr, "X"); }), 1);
  EXPECT_EQ(RunScripted("select 1085 item 2\nclick 1044\n", [] { return tvx_dlgs_select_coa(nullptr, "X"); }), 0);
}

// The warning comes before the dialog, which still opens with an empty list and can only be left
// without a code.
TEST(SelectCoa, AMissingFileIsToldAndTheListIsEmpty) {
  TestInstallation inst;
  ScriptSession s("msgbox OK\ndialog \"Select a Quoted Equipment Category for PUMP\"\nclick 1044\nclick 1045\n");
  EXPECT_EQ(tvx_dlgs_select_coa(nullptr, "Pump"), -1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  auto boxes = s.events("msgbox");
  ASSERT_EQ(boxes.size(), 1u);
  // The trace writes a line feed as a backslash and an n, hence the doubled backslash in the
  // searched text.
  EXPECT_NE(boxes[0].find("The equipment category file cannot be read:\\n" + inst.dir().file("costcoa.dat")),
            std::string::npos)
      << boxes[0];
  EXPECT_NE(boxes[0].find("\"icon\":\"warning\""), std::string::npos) << boxes[0];
  EXPECT_NE(FindEvent(s, "window", "\"items\":[]"), "");
  // OK on the empty list beeps (the warning's own beep aside).
  int simple_beeps = 0;
  // Each comparison adds 1 or 0, so the sum counts just the beeps of type -1.
  for (const std::string& b : s.events("beep")) simple_beeps += b.find("\"type\":-1") != std::string::npos;
  EXPECT_EQ(simple_beeps, 1);
}

TEST(SelectCoa, TheFileIsFoundInAnySpelling) {
  TestInstallation inst;
  inst.dir().write("COSTCOA.DAT", Line("100", "PUMPS") + Line("101", "Centrifugal"));
  EXPECT_EQ(RunScripted("select 1085 item 3\nclick 1044\n", [] { return tvx_dlgs_select_coa(nullptr, "X"); }), 101);
}

TEST(SelectCoa, WithoutASourceDirectoryTheWarningSaysSo) {
  testing::ScratchDir dir;
  // These settings name a help directory but no source directory, so the warning gives the bare
  // file name and the reason in place of a path.
  testing::scoped_env settings("TVX_SETTINGS", dir.write("settings.ini", "[install]\nHelpDir = " + dir.path() + "\n"));
  ScriptSession s("msgbox OK\nclick 1045\n");
  EXPECT_EQ(tvx_dlgs_select_coa(nullptr, "Pump"), -1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_NE(FindEvent(s, "msgbox", "costcoa.dat (the installation names no source directory)"), "");
}

// OK reads the file again to find the code, so a filled list is not enough once the file is gone.
// The failure brings a message, and Cancel then returns -1.
TEST(SelectCoa, AFileGoneBeforeOkIsToldAndTheDialogStaysOpen) {
  Installation inst(kFile);
  const std::string path = inst.dir().file("costcoa.dat");
  ScriptSession s("select 1085 item 6\nclick 1044\nmsgbox OK\nclick 1045\n");
  // Whatever watches the trace takes the file away once the list is shown.
  tvx_auto_set_trace_callback(
      [](const char* line, size_t length, void* file) {
        // Later events of this kind call remove again, which then merely fails.
        if (std::string_view(line, length).find("\"event\":\"ask\"") != std::string_view::npos)
          std::remove(static_cast<std::string*>(file)->c_str());
      },
      const_cast<std::string*>(&path));
  EXPECT_EQ(tvx_dlgs_select_coa(nullptr, "Pump"), -1);
  // The callback holds a pointer to the local path, so it is unset before that string is
  // destroyed.
  tvx_auto_set_trace_callback(nullptr, nullptr);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
}

TEST(SelectCoa, HelpOpensTheContents) {
  Installation inst(kFile);
  ScriptSession s("click 1040\nclick 1045\n");
  EXPECT_EQ(tvx_dlgs_select_coa(nullptr, ""), -1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  auto help = s.events("help");
  ASSERT_EQ(help.size(), 1u);
  EXPECT_NE(help[0].find("Tarvel_CSH.htm#0\""), std::string::npos) << help[0];
}

// The caption keeps the blank after "for", and the null subject is shown as empty text.
TEST(SelectCoa, ANullSubjectShowsTheCaptionPrefixAlone) {
  Installation inst(kFile);
  EXPECT_EQ(RunScripted("dialog \"Select a Quoted Equipment Category for \"\nclose\n",
                        [] { return tvx_dlgs_select_coa(nullptr, nullptr); }),
            -1);
}

}  // namespace
}  // namespace tvx
