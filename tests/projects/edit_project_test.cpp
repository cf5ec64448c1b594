// The project properties and the import list, answered as a person would: the rows and their
// columns, the catalogue descriptions, the code handed back, and the import actions.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/user/controls/list_box.h"
#include "platform/user/font_metrics.h"
#include "platform/user/window_record.h"
#include "project_installation.h"
#include "projects/property_row.h"
#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::FindEvent;
using testing::ProjectInstallation;
using testing::RunScripted;
using testing::ScriptSession;

// The rows of the property list as the list holds them (from the window's trace record).
std::string rows_of(const ScriptSession& s) {
  // Takes the text from the items key to the first closing bracket, both included, so the rows of
  // a test that uses this must not contain a bracket themselves. Without an items key the result
  // is empty.
  const std::string window = FindEvent(s, "window", "\"template\":116");
  const std::size_t items = window.find("\"items\":[");
  return items == std::string::npos ? "" : window.substr(items, window.find(']', items) - items + 1);
}

// Runs the dialog with a script that must play to its end, since s.end() has to give 0. The
// session has to exist before the call, because the dialog is answered from it while the call is
// still running.
int16_t edit_project(std::string_view script, const std::vector<ProjectPropertyItem>& items, int imports = 0,
                     std::string* rows = nullptr) {
  ScriptSession s(script);
  const int16_t r = tvx_dlgs_edit_project(nullptr, "Pilot", items.data(), static_cast<int32_t>(items.size()), imports);
  EXPECT_EQ(s.end(), 0) << script << "\n" << ScriptSession::last_error();
  if (rows) *rows = rows_of(s);
  return r;
}

// A row is a blank, the label, a tab, the text in upper case, a tab and the description, with "-"
// for whatever is empty or not found. Code 0 shows its text unchanged and without columns. Code 14
// ignores its text and shows the number of imports, where only 1 takes the singular. Unknown codes
// give a lone blank, so the list keeps one row for each item.
TEST(PropertyRow, EachCodeHasItsRow) {
  ProjectInstallation inst;
  struct Case {
    ProjectPropertyItem item;
    int imports;
    const char* row;
  };
  const Case cases[] = {
      {{0, "Free text row"}, 0, " Free text row"},
      {{0, nullptr}, 0, " "},
      {{2, "metric"}, 0, " Units of Measure\tMETRIC\t-"},
      {{4, ""}, 0, " Simulator Type\t-\t-"},
      {{12, nullptr}, 0, " Utility Specs\t-\t-"},
      {{14, "ignored"}, 0, " Project Import list\tNo Imports\t-"},
      {{14, nullptr}, 1, " Project Import list\t1 Import\t-"},
      {{14, nullptr}, 2, " Project Import list\t2 Imports\t-"},
      {{14, nullptr}, -1, " Project Import list\t-1 Imports\t-"},
      {{15, "x"}, 0, " "},
      {{-1, "x"}, 0, " "},
      {{3, "std1"}, 0, " Standard Basis Specs\tSTD1\t-"},  // no catalogue: "-"
  };
  for (const Case& c : cases) EXPECT_EQ(PropertyRow(c.item, c.imports), c.row) << c.item.code;
}

// The lookup ignores case: "long" finds LONG, and "std1" finds an entry written in lower case. The
// entry's own letters are kept; only the file column is upper-cased. A description may have 42
// characters: d42 is shown whole, while d43 loses its last one and gets three dots. The \n written
// in the TWO entry counts as a line break, and only the first line is shown.
TEST(PropertyRow, DescriptionsAreLookedUpAsGivenAndShownUpperCaseAndCut) {
  ProjectInstallation inst;
  const std::string d42(42, 'x'), d43 = std::string(42, 'y') + "z";
  inst.write("archive", "STDBASIS.OBI",
             "[Standard Basis Files]\nstd1 = Lower case entry\nLONG = " + d43 + "\nEXACT = " + d42 +
                 "\nTWO = First line\\nsecond line\n");
  inst.write("archive", "PROJECTS.OBI", "[Projects]\nPILOT = Pilot plant\n");
  inst.write("archive", "OP.OBI", "[Operating Unit Costs]\nOPC1 = Gulf Coast\n");
  // Code 10 has no catalogue, even where one of the same name could be found.
  inst.write("archive", "RAW.OBI", "[Raw Material Specifications]\nRAW1 = never shown\n");
  struct Case {
    ProjectPropertyItem item;
    const char* row;
  };
  // Named strings, because Case keeps only a pointer: the result of c_str() on a temporary would
  // dangle by the time the loop runs.
  const std::string long_row = " Standard Basis Specs\tLONG\t" + std::string(42, 'y') + "...";
  const std::string exact_row = " Standard Basis Specs\tEXACT\t" + d42;
  const Case cases[] = {
      {{3, "std1"}, " Standard Basis Specs\tSTD1\tLower case entry"},
      {{3, "long"}, long_row.c_str()},
      {{3, "exact"}, exact_row.c_str()},
      {{3, "two"}, " Standard Basis Specs\tTWO\tFirst line"},
      {{3, "missing"}, " Standard Basis Specs\tMISSING\t-"},
      {{1, "Pilot"}, " Project Description\tPILOT\tPilot plant"},
      {{13, "opc1"}, " Operating Unit Costs\tOPC1\tGulf Coast"},
      {{6, "metric"}, " Units of Measure Specs\tMETRIC\t-"},  // no UNITS.OBI
      {{10, "raw1"}, " Raw Material Specs\tRAW1\t-"},
  };
  for (const Case& c : cases) EXPECT_EQ(PropertyRow(c.item, 0), c.row) << c.item.text;
}

// The rows of one list share their catalogues: each file is read once, on the first row that
// names it, so a catalogue rewritten while the list fills does not mix two readings.
TEST(PropertyRow, TheRowsOfOneListReadEachCatalogueOnce) {
  ProjectInstallation inst;
  inst.write("archive", "STDBASIS.OBI", "[Standard Basis Files]\nS1 = First reading\nS2 = Second entry\n");
  // Holds what has been read so far and is handed to every PropertyRow call of the same list. The
  // overload without it reads the files afresh, as the last check shows.
  PropertyCatalogues catalogues;
  EXPECT_EQ(PropertyRow({3, "s1"}, 0, catalogues), " Standard Basis Specs\tS1\tFirst reading");
  inst.write("archive", "STDBASIS.OBI", "[Standard Basis Files]\nS1 = Rewritten\nS3 = Added later\n");
  inst.write("archive", "PROJECTS.OBI", "[Projects]\nP1 = Read when first named\n");
  // S2 is gone from the rewritten file but still found, and S3 is in the file but not found, as
  // both answers come from the first reading. P1 is found although its file was written after the
  // first row, because a catalogue is not read until a row names it.
  const struct {
    ProjectPropertyItem item;
    const char* row;
  } cases[] = {
      {{3, "S1"}, " Standard Basis Specs\tS1\tFirst reading"},
      {{3, "s2"}, " Standard Basis Specs\tS2\tSecond entry"},
      {{3, "S3"}, " Standard Basis Specs\tS3\t-"},
      {{1, "p1"}, " Project Description\tP1\tRead when first named"},
      {{7, "m1"}, " Component Map Specs\tM1\t-"},  // no MAP.OBI
  };
  for (const auto& c : cases) EXPECT_EQ(PropertyRow(c.item, 0, catalogues), c.row) << c.item.text;
  // A new list reads the files again.
  EXPECT_EQ(PropertyRow({3, "s1"}, 0), " Standard Basis Specs\tS1\tRewritten");
}

// The limit counts characters and not bytes: 42 of these take 84 bytes. A limit of 42 bytes would
// show only 21 of them.
TEST(PropertyRow, ADescriptionIsCutBetweenCharactersNotInsideOne) {
  const std::string e = "\xC3\xA9";  // é in UTF-8
  std::string text;
  for (int i = 0; i < 50; ++i) text += e;
  std::string cut;
  for (int i = 0; i < 42; ++i) cut += e;
  EXPECT_EQ(ShortDescription(text), cut + "...");
  EXPECT_EQ(ShortDescription("line one\r\nline two"), "line one");
  EXPECT_EQ(ShortDescription(""), "");
}

// A unit is a quarter of the base's low word in pixels, rounded down but at least 1. For a width
// of 537 and a base of 8 that is 2 pixels, so the list is 268 units wide and the stops are 80 and
// 134, both rounded down. A base of 2 would give a unit of 0 and a division by zero without the
// lower limit.
TEST(PropertyTabStops, ThreeAndFiveTenthsOfTheListsWidthInSystemDialogUnits) {
  struct Case {
    int width;
    DWORD base;
    int first, second;
  };
  const Case cases[] = {
      {537, MAKELONG(8, 16), 80, 134},   // 268 units wide
      {718, MAKELONG(8, 16), 107, 179},  // 359 units
      {537, MAKELONG(6, 13), 161, 268},  // a base of 6: a unit of 1 pixel
      {100, MAKELONG(2, 8), 30, 50},     // a base below 4 still counts a pixel a unit
      {0, MAKELONG(8, 16), 0, 0},
  };
  for (const Case& c : cases) {
    const PropertyTabStops t = PropertyTabStopsFor(c.width, c.base);
    EXPECT_EQ(t.stops[0], c.first) << c.width << " " << LOWORD(c.base);
    EXPECT_EQ(t.stops[1], c.second) << c.width << " " << LOWORD(c.base);
  }
}

// The columns as the list draws them: every label ends before the file column, every file text
// before the description column, and a cut description fits what is left of the list.
TEST(EditProject, TheColumnsDoNotRunIntoEachOther) {
  ProjectInstallation inst;
  inst.write("archive", "DESIGN.OBI",
             "[Design Criteria]\nDC2 = Design criteria for stainless steel and high-alloy service, revision B\n");
  // Static, because the callback is a plain function pointer and its lambda can capture nothing.
  // They keep their values when the test is repeated in one process, hence the clearing below.
  static std::vector<std::string> problems;
  static bool looked;
  problems.clear();
  looked = false;
  tvx_auto_set_trace_callback(
      [](const char* line, size_t length, void*) {
        // Measures once, at the first "ask" event, when the dialog is up and its list filled. The
        // flag is set before any message is sent, so an event traced during the measuring returns
        // here at once.
        if (looked || std::string_view(line, length).find("\"event\":\"ask\"") == std::string_view::npos) return;
        looked = true;
        HWND list = GetDlgItem(GetActiveWindow(), 1051);
        auto* state = GetWindowExtra<ListBox>(list);
        if (!state) return problems.push_back("no list");
        const std::vector<int> stops = state->tab_stops();
        if (stops.size() != 2) return problems.push_back("not two tab stops");
        HFONT font = reinterpret_cast<HFONT>(SendMessage(list, WM_GETFONT));
        RECT client{};
        GetClientRect(list, &client);
        const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT));
        for (int i = 0; i < count; ++i) {
          // One byte more than the text length, for the NUL that LB_GETTEXT writes. The message
          // returns the length without it, and the resize below cuts the string to that.
          std::string row(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, i)) + 1, '\0');
          row.resize(static_cast<std::size_t>(SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()))));
          const std::size_t t1 = row.find('\t'), t2 = row.find('\t', t1 + 1);
          // Rows without both tabs have no columns to compare.
          if (t2 == std::string::npos) continue;
          const int label = TextWidth(font, row.substr(0, t1));
          const int file = TextWidth(font, row.substr(t1 + 1, t2 - t1 - 1));
          const int description = TextWidth(font, row.substr(t2 + 1));
          if (label >= stops[0]) problems.push_back(row + ": the label reaches the file column");
          // The file text starts at the first stop, so its width is added to that stop before it
          // is compared with the second.
          if (stops[0] + file >= stops[1]) problems.push_back(row + ": the file reaches the description column");
          // The description runs from the second stop to the right edge, less 4 pixels.
          if (stops[1] + description > client.right - 4) problems.push_back(row + ": the description is clipped");
        }
      },
      nullptr);
  // The dc2 entry is longer than 42 characters, so its row shows a cut description with its dots.
  // The import count of 10 gives that row a two-digit text.
  const std::vector<ProjectPropertyItem> items = {
      {9, "inv1"}, {6, "units1"}, {4, "steady state"}, {8, "dc2"}, {14, nullptr}, {5, "pilot.rep"}};
  const char script[] = "key Esc\n";
  tvx_auto_begin(script, sizeof script - 1);
  EXPECT_EQ(tvx_dlgs_edit_project(nullptr, "P", items.data(), static_cast<int32_t>(items.size()), 10), 0);
  // Taken out before the session ends, so that the callback does not run for later events or later
  // tests.
  tvx_auto_set_trace_callback(nullptr, nullptr);
  EXPECT_EQ(tvx_auto_end(), 0);
  // Without this the test would also pass if the callback had never run, as the list of problems
  // would be empty.
  EXPECT_TRUE(looked);
  EXPECT_EQ(problems, std::vector<std::string>{});
}

// The rows stay in the order given and are not sorted, and the list opens with no row selected.
// The tabs appear as \t in the expected text because the trace record escapes them.
TEST(EditProject, TheCaptionAndTheRowsInTheHostsOrder) {
  ProjectInstallation inst;
  std::string rows;
  const std::vector<ProjectPropertyItem> items = {{7, "map1"}, {1, "pilot"}, {14, nullptr}, {0, "note"}};
  EXPECT_EQ(edit_project("dialog \"Edit Project: Pilot\"\nexpect 1051 selection -1\nclick 1049\n", items, 3, &rows), 0);
  EXPECT_EQ(rows, "\"items\":[\" Component Map Specs\\tMAP1\\t-\",\" Project Description\\tPILOT\\t-\","
                  "\" Project Import list\\t3 Imports\\t-\",\" note\"]");
}

// The code comes back as 16 bits, so 0x10007 arrives as 7. A row with an unknown code can be
// chosen like the others and returns its code, even -1. Leaving by button 1049, Esc or the close
// box gives 0 although a row is selected.
TEST(EditProject, EditAndADoubleClickHandBackTheChosenCode) {
  ProjectInstallation inst;
  const std::vector<ProjectPropertyItem> items = {{1, "p"}, {3, "s"}, {15, "odd"}, {-1, "neg"}, {0x10007, "big"}};
  struct Case {
    const char* script;
    int16_t result;
  };
  const Case cases[] = {
      {"select 1051 item 1\nclick 1048\n", 3},
      {"select 1051 item 0\nkey Enter\n", 1},
      {"dblclick 1051 item 1\n", 3},
      {"select 1051 item 2\nclick 1048\n", 15},
      {"select 1051 item 3\nclick 1048\n", -1},
      {"select 1051 item 4\nclick 1048\n", 7},  // the code's low 16 bits
      {"select 1051 item 1\nclick 1049\n", 0},
      {"select 1051 item 1\nkey Esc\n", 0},
      {"select 1051 item 1\nclose\n", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(edit_project(c.script, items), c.result) << c.script;
}

// A code of 0 could not be told from leaving without a choice, so a plain row cannot be edited.
// The three beeps are for the click without a selection, the click on the plain row and the double
// click on it. The dialog line in the script shows that the window is still open after them.
TEST(EditProject, EditWithoutASelectionOrOnAPlainRowOnlyBeeps) {
  ProjectInstallation inst;
  const std::vector<ProjectPropertyItem> items = {{0, "plain"}, {2, "m"}};
  ScriptSession s("click 1048\nselect 1051 item 0\nclick 1048\ndblclick 1051 item 0\ndialog \"Edit Project: P\"\n"
                  "click 1049\n");
  EXPECT_EQ(tvx_dlgs_edit_project(nullptr, "P", items.data(), 2, 0), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  const auto beeps = s.events("beep");
  ASSERT_EQ(beeps.size(), 3u);
  for (const std::string& b : beeps) EXPECT_NE(b.find("\"type\":-1"), std::string::npos) << b;
}

// Null items with a count of 5, and a real item with a count of -4, both give an empty list. A
// null project name leaves the caption without one. Neither help nor the refused edit closes the
// dialog, so the script still has to press Esc.
TEST(EditProject, NoItemsHelpAndNullTexts) {
  ProjectInstallation inst;
  ScriptSession s("dialog \"Edit Project: \"\nexpect 1051 selection -1\nclick 1040\nclick 1048\nkey Esc\n");
  EXPECT_EQ(tvx_dlgs_edit_project(nullptr, nullptr, nullptr, 5, 0), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  ASSERT_EQ(s.events("help").size(), 1u);
  EXPECT_NE(s.events("help")[0].find("Tarvel_CSH.htm#0\""), std::string::npos);
  const ProjectPropertyItem one[] = {{2, "m"}};
  EXPECT_EQ(RunScripted("expect 1051 selection -1\nkey Esc\n", [&] { return tvx_dlgs_edit_project(nullptr, "P", one, -4, 0); }), 0);
}

struct ImportsAnswer {
  int16_t result;
  std::string selected;
};

// The buffer starts as "keep", so a call that never wrote the name would show up in the answer. An
// empty vector is passed as a null pointer with a count of 0.
ImportsAnswer edit_imports(std::string_view script, const std::vector<ImportItem>& items) {
  char selected[64];
  std::strcpy(selected, "keep");
  const int16_t r = RunScripted(script, [&] {
    return tvx_dlgs_edit_imports(nullptr, "Pilot", items.empty() ? nullptr : items.data(),
                                 static_cast<int32_t>(items.size()), selected);
  });
  return {r, selected};
}

// Column comes first although it was given second, and it is selected from the start. The line
// feed in the description of Reactor is shown as CR LF, the line break that a Windows edit control
// needs.
TEST(EditImports, TheNamesSortedTheFirstSelectedAndItsDescription) {
  ProjectInstallation inst;
  const std::vector<ImportItem> items = {{"Reactor", "Reactor section\nfrom May"}, {"Column", "Column C-201"}};
  ImportsAnswer a = edit_imports("dialog \"Pilot : Import List\"\nexpect 1094 selection \"Column\"\n"
                                 "expect 1095 text \"Column C-201\"\nselect 1094 \"Reactor\"\n"
                                 "expect 1095 text \"Reactor section\\r\\nfrom May\"\n"
                                 "click 1010\n",
                                 items);
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.selected, "Reactor");
}

// Button 1010 gives 0, 1009 gives 1 and 1011 gives 2, while Esc and the close box give -1. The
// name is written in every case, even on -1, so a host must go by the result and not by the name.
// A null description and an empty one both show as empty text.
TEST(EditImports, EachButtonGivesItsActionAndTheSelectedName) {
  ProjectInstallation inst;
  const std::vector<ImportItem> items = {{"B", "b"}, {"A", nullptr}, {"C", ""}};
  struct Case {
    const char* script;
    int16_t result;
    const char* selected;
  };
  const Case cases[] = {
      {"click 1010\n", 0, "A"},
      {"click 1009\n", 1, "A"},
      {"select 1094 \"C\"\nclick 1011\n", 2, "C"},
      {"select 1094 \"B\"\nkey Esc\n", -1, "B"},
      {"close\n", -1, "A"},
      {"expect 1095 text \"\"\nselect 1094 \"C\"\nexpect 1095 text \"\"\nclick 1009\n", 1, "C"},
  };
  for (const Case& c : cases) {
    ImportsAnswer a = edit_imports(c.script, items);
    EXPECT_EQ(a.result, c.result) << c.script;
    EXPECT_EQ(a.selected, c.selected) << c.script;
  }
}

// Names are matched with their case here: "unit" is another import and does not replace the
// description of "Unit". Of the two entries spelled alike, the third item overrides the first.
TEST(EditImports, TheLaterOfTwoImportsOfTheSameNameGivesTheDescription) {
  ProjectInstallation inst;
  const std::vector<ImportItem> items = {{"Unit", "first"}, {"unit", "other case"}, {"Unit", "second"}};
  ImportsAnswer a = edit_imports("expect 1094 selection \"Unit\"\nexpect 1095 text \"second\"\nclick 1010\n", items);
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.selected, "Unit");
}

// The delete button still answers 2 with nothing selected, so the host has to check for an empty
// name. The buffer is overwritten with an empty string and does not keep its old content.
TEST(EditImports, AnEmptyListSelectsNothingAndDeleteGivesAnEmptyName) {
  ProjectInstallation inst;
  ImportsAnswer a = edit_imports("expect 1094 selection -1\nexpect 1095 text \"\"\nclick 1011\n", {});
  EXPECT_EQ(a.result, 2);
  EXPECT_EQ(a.selected, "");
}

// The action is still returned when there is no buffer for the name. Help leaves the dialog open,
// as the caption check after it shows.
TEST(EditImports, HelpOpensTheContentsAndANullBufferIsNotWritten) {
  ProjectInstallation inst;
  const ImportItem items[] = {{"A", "a"}};
  ScriptSession s("click 1012\ndialog \"P : Import List\"\nclick 1009\n");
  EXPECT_EQ(tvx_dlgs_edit_imports(nullptr, "P", items, 1, nullptr), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  ASSERT_EQ(s.events("help").size(), 1u);
  EXPECT_NE(s.events("help")[0].find("Tarvel_CSH.htm#0\""), std::string::npos);
}

}  // namespace
}  // namespace tvx
