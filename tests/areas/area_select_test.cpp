// The selection lists: areas to merge, specifications to select or drop, each within its limit.
#include <gtest/gtest.h>

#include <string>

#include "areas/str_lists.h"
#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::MakeStrList;
using testing::MakeTextList;
using testing::Numbered;
using testing::RunScripted;
using testing::ScriptSession;
using testing::TestInstallation;
using testing::TextsOf;
using testing::ValuesOf;
using Strings = std::vector<std::string>;

// Runs the selection-list dialog under a script with a list, a mode and two caption texts, and
// checks the result, the selected list and the event trace. show_list makes the call and gathers
// all three in a MergeCall, which outlives the script session. The result list starts with one
// known entry, so a test can tell a replaced list from one left alone. The mode decides the
// caption, the prompt, the starting marks, the limit and the help page, and the case tables go
// through these one by one.
struct MergeCall {
  int16_t result = 0;
  CStrList selected;
  std::vector<std::string> trace;
};

// The two caption texts default to empty, which gives each mode its fixed caption. A script that
// did not run to its end is reported here, so the tests need not check it themselves.
MergeCall show_list(std::string_view script, const CStrList& items, int mode, const char* caption1 = "",
                    const char* caption2 = "") {
  MergeCall call;
  // OK must replace this entry, and a cancelled dialog must leave it with its text and its value
  // 7.
  call.selected.AddItem("before", 7);
  ScriptSession s(script);
  // The dialog takes a pointer to a list it could change, so it gets a copy and the caller's const
  // list can serve several calls.
  CStrList in = items;
  call.result = tvx_dlgs_show_list_merge(nullptr, CtvString(caption1), CtvString(caption2), &in, &call.selected, mode);
  EXPECT_EQ(s.end(), 0) << script << "\n" << ScriptSession::last_error();
  // The trace is taken after end() and before the session is destroyed on return.
  call.trace = s.trace();
  return call;
}

// Gives an empty string when no window was recorded, so a search in the result fails as an
// ordinary expectation.
std::string first_window(const MergeCall& c) {
  for (const std::string& l : c.trace)
    if (l.find("\"event\":\"window\"") != std::string::npos) return l;
  return {};
}

// The values 1, 0 and 2 show that only a value of exactly 1 starts as marked, giving [1,0,0].
// Modes 34 to 36 ignore the values and mark everything, giving [1,1,1].
TEST(ShowListMerge, EachModeHasItsCaptionPromptAndStartingMarks) {
  TestInstallation inst;
  const CStrList items = MakeStrList({{"A", 1}, {"B", 0}, {"C", 2}});
  struct Case {
    int mode;
    const char* caption;
    const char* prompt;
    const char* checks;
  };
  const Case cases[] = {
      {27, "Select Steel Material Specification", "Select Steel Material Specification:Maximum of 10", "[1,0,0]"},
      {32, "Select Hot Insulation Specification", "Select Hot Insulation Specification:Maximum of 20", "[1,0,0]"},
      {33, "Select Cold Insulation Specification", "Select Cold Insulation Specification:Maximum of 10", "[1,0,0]"},
      {34, "DeSelect Hot Insulation Specification", "DeSelect Hot Insulation Specification", "[1,1,1]"},
      {35, "DeSelect Cold Insulation Specification", "DeSelect Cold Insulation Specification", "[1,1,1]"},
      {36, "DeSelect Steel Material Specification", "DeSelect Steel Material Specification", "[1,1,1]"},
      {37, "Area List of MergeProject", "Select Areas For Merging", "[1,0,0]"},
      // A mode the host does not have keeps the template's texts.
      {99, "Area List for Merge Project", "Select Areas:", "[1,0,0]"},
  };
  for (const Case& c : cases) {
    // The script checks the caption and the prompt (1191) while the dialog is open; the items and
    // marks are looked up in the trace afterwards.
    MergeCall call = show_list(std::string("dialog \"") + c.caption + "\"\nexpect 1191 text \"" + c.prompt +
                                   "\"\nkey Esc\n",
                               items, c.mode);
    EXPECT_EQ(call.result, 0) << c.mode;
    const std::string w = first_window(call);
    EXPECT_NE(w.find("\"items\":[\"A\",\"B\",\"C\"]"), std::string::npos) << w;
    EXPECT_NE(w.find(std::string("\"checks\":") + c.checks), std::string::npos) << c.mode << ": " << w;
  }
}

// The project caption needs mode 37 and both texts: "P" and "S" give "Merge Areas:P(S)". With
// either text empty the fixed caption stays, and mode 27 ignores the texts altogether.
TEST(ShowListMerge, TheMergeCaptionNamesTheProjectWhenBothTextsAreGiven) {
  TestInstallation inst;
  const CStrList items = MakeTextList(Strings{"U-100"});
  struct Case {
    const char* first;
    const char* second;
    int mode;
    const char* caption;
  };
  const Case cases[] = {
      {"P", "S", 37, "Merge Areas:P(S)"},
      {"Plant A", "C:/proj/a.prj", 37, "Merge Areas:Plant A(C:/proj/a.prj)"},
      {"", "S", 37, "Area List of MergeProject"},
      {"P", "", 37, "Area List of MergeProject"},
      {"P", "S", 27, "Select Steel Material Specification"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(show_list(std::string("dialog \"") + c.caption + "\"\nclose\n", items, c.mode, c.first, c.second).result,
              0);
}

// A check step flips a mark. A and C start marked, B is switched on and C off, so A and B come
// back. D's value 5 is no mark. The returned values are 0 whatever the input held.
TEST(ShowListMerge, OkReturnsTheMarkedTextsInListOrderWithValueZero) {
  TestInstallation inst;
  const CStrList items = MakeStrList({{"A", 1}, {"B", 0}, {"C", 1}, {"D", 5}});
  MergeCall call = show_list("check 1190 item 1\ncheck 1190 item 2\nclick 1\n", items, 37);
  EXPECT_EQ(call.result, 1);
  EXPECT_EQ(TextsOf(call.selected), (Strings{"A", "B"}));
  EXPECT_EQ(ValuesOf(call.selected), (std::vector<unsigned long long>{0, 0}));
  // Nothing marked is an answer too.
  call = show_list("check 1190 item 0\ncheck 1190 item 2\nkey Enter\n", items, 37);
  EXPECT_EQ(call.result, 1);
  EXPECT_TRUE(TextsOf(call.selected).empty());
}

// Only C starts marked. Space marks B, a double click clears C and another marks A. The result is
// A, B although B was marked first, because the order is that of the list.
TEST(ShowListMerge, SpaceAndADoubleClickOnTheTextChangeTheMark) {
  TestInstallation inst;
  const CStrList items = MakeStrList({{"A", 0}, {"B", 0}, {"C", 1}});
  // A click on the text selects without marking; Space marks the selected item.
  MergeCall call = show_list("select 1190 item 1\nkey Space\ndblclick 1190 item 2\ndblclick 1190 item 0\nclick 1\n",
                             items, 37);
  EXPECT_EQ(call.result, 1);
  EXPECT_EQ(TextsOf(call.selected), (Strings{"A", "B"}));
  // Twice is no change.
  call = show_list("dblclick 1190 item 0\ndblclick 1190 item 0\nclick 1\n", items, 37);
  EXPECT_EQ(TextsOf(call.selected), (Strings{"C"}));
}

// The refused OK keeps the dialog and its marks. Clearing items 0 and 5 takes away S1 and S6,
// which leaves ten, exactly the limit, and the second OK passes.
TEST(ShowListMerge, TooManyMarksAreRefusedUntilSomeAreTakenAway) {
  TestInstallation inst;
  // Mode 35 starts with every item marked: 12 are two too many.
  const CStrList twelve = MakeTextList(Numbered("S", 12));
  MergeCall call = show_list("click 1\nmsgbox OK\ndialog \"DeSelect Cold Insulation Specification\"\n"
                             "check 1190 item 0\ncheck 1190 item 5\nclick 1\n",
                             twelve, 35);
  EXPECT_EQ(call.result, 1);
  EXPECT_EQ(TextsOf(call.selected), (Strings{"S2", "S3", "S4", "S5", "S7", "S8", "S9", "S10", "S11", "S12"}));
  int boxes = 0;
  for (const std::string& l : call.trace) {
    // Other events are passed over, and the count after the loop shows that the second OK raised
    // no further box.
    if (l.find("\"event\":\"msgbox\"") == std::string::npos) continue;
    ++boxes;
    EXPECT_NE(l.find("\"text\":\"No. of selections exceeded the limit of 10. Please deselect to continue\","
                     "\"caption\":\"Selection Error\",\"icon\":\"none\",\"buttons\":[\"OK\"]"),
              std::string::npos)
        << l;
  }
  EXPECT_EQ(boxes, 1);
}

// The limit itself still passes: in mode 27, 10 marks return 1 and 11 bring the message. Mode 35
// has its own test above.
TEST(ShowListMerge, EachModeLetsExactlyItsLimitThrough) {
  TestInstallation inst;
  struct Case {
    int mode;
    int limit;
  };
  for (Case c : {Case{27, 10}, Case{32, 20}, Case{33, 10}, Case{34, 20}, Case{36, 10}, Case{37, 300}}) {
    for (int marked : {c.limit, c.limit + 1}) {
      CStrList items = MakeTextList(Numbered("N", marked), 1);
      // The extra item shows that the limit counts marks and not items. In the drop modes it would
      // start marked and raise the count by one, so it is left out there.
      if (c.mode < 34 || c.mode > 36) items.AddItem("unmarked", 0);  // the drop modes mark every item
      // Past the limit the message is answered and the dialog cancelled, which is why 0 is
      // expected.
      const std::string script = marked > c.limit ? "click 1\nmsgbox OK\nclick 2\n" : "click 1\n";
      MergeCall call = show_list(script, items, c.mode);
      const bool passes = marked <= c.limit;
      EXPECT_EQ(call.result, passes ? 1 : 0) << c.mode << " with " << marked;
      if (passes) {
        EXPECT_EQ(call.selected.GetLength(), static_cast<unsigned>(marked)) << c.mode;
      }
    }
  }
}

// 400 marks are more than the largest limit in the table, 300, and all of them come back.
TEST(ShowListMerge, AModeOutsideTheTableSetsNoLimit) {
  TestInstallation inst;
  const CStrList items = MakeTextList(Numbered("N", 400), 1);
  MergeCall call = show_list("click 1\n", items, 12);
  EXPECT_EQ(call.result, 1);
  EXPECT_EQ(call.selected.GetLength(), 400u);
}

// The first script changes a mark before cancelling, so the kept entry shows that changed marks
// are discarded too.
TEST(ShowListMerge, CancelEscAndTheCloseBoxLeaveTheResultAlone) {
  TestInstallation inst;
  const CStrList items = MakeStrList({{"A", 1}, {"B", 0}});
  for (const char* script : {"check 1190 item 1\nclick 2\n", "key Esc\n", "close\n"}) {
    MergeCall call = show_list(script, items, 37);
    EXPECT_EQ(call.result, 0) << script;
    EXPECT_EQ(TextsOf(call.selected), (Strings{"before"})) << script;
    EXPECT_EQ(ValuesOf(call.selected), (std::vector<unsigned long long>{7}));
  }
}

// With no item under it, the double click has no mark to flip, and OK still clears the starting
// entry from the result. A null input list is accepted in the same way and returns 1.
TEST(ShowListMerge, AnEmptyListOpensAndADoubleClickInItDoesNothing) {
  TestInstallation inst;
  MergeCall call = show_list("dblclick 1190\nclick 1\n", CStrList(), 37);
  EXPECT_EQ(call.result, 1);
  EXPECT_EQ(call.selected.GetLength(), 0u);
  // No list at all is an empty one.
  ScriptSession s("click 1\n");
  CStrList out;
  EXPECT_EQ(tvx_dlgs_show_list_merge(nullptr, CtvString(), CtvString(), nullptr, &out, 37), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
}

// The 300 letters are cut to 255. The other text is 254 letters and one two-byte character, 256
// bytes in all; a cut at 255 would split that character, so it is dropped whole and 254 bytes
// remain.
TEST(ShowListMerge, ALongTextIsCutTo255BytesOfWholeCharacters) {
  TestInstallation inst;
  const std::string long_text(300, 'x');
  const std::string accented = std::string(254, 'x') + "\xC3\xA9";  // the last character ends at byte 256
  MergeCall call = show_list("click 1\n", MakeStrList({{long_text, 1}, {accented, 1}}), 37);
  EXPECT_EQ(call.result, 1);
  EXPECT_EQ(TextsOf(call.selected), (Strings{std::string(255, 'x'), std::string(254, 'x')}));
}

// One list serves as input and output, which works only if the items are read before the result
// replaces them. A null output list returns 0, the same as a cancelled dialog.
TEST(ShowListMerge, TheCallersListIsNotChangedAndMayAlsoReceiveTheResult) {
  TestInstallation inst;
  CStrList list = MakeStrList({{"A", 1}, {"B", 0}});
  ScriptSession s("click 1\n");
  EXPECT_EQ(tvx_dlgs_show_list_merge(nullptr, CtvString("P"), CtvString("S"), &list, &list, 37), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_EQ(TextsOf(list), (Strings{"A"}));
  // Without a list to receive the result nothing is shown.
  ScriptSession none("");
  EXPECT_EQ(tvx_dlgs_show_list_merge(nullptr, CtvString("P"), CtvString("S"), &list, nullptr, 37), 0);
  EXPECT_EQ(none.end(), 0) << ScriptSession::last_error();
  EXPECT_TRUE(none.events("window").empty());
}

TEST(ShowListMerge, HelpDependsOnTheMode) {
  TestInstallation inst;
  const CStrList items = MakeTextList(Strings{"A"});
  struct Case {
    int mode;
    const char* ask;
    const char* location;
  };
  const Case cases[] = {
      {27, "click 1002\n", "DWKB_CSH.htm#102\""}, {36, "key F1\n", "DWKB_CSH.htm#102\""},
      {32, "click 1002\n", "DWKB_CSH.htm#10\""},  {35, "key F1\n", "DWKB_CSH.htm#10\""},
      // The ordinary help file is back after the cost-estimator page.
      {37, "click 1002\n", "Tarvel_CSH.htm#0\""}, {99, "key F1\n", "Tarvel_CSH.htm#0\""},
  };
  for (const Case& c : cases) {
    MergeCall call = show_list(std::string(c.ask) + "click 2\n", items, c.mode);
    // Holds the last help event of the trace and stays empty if there was none, in which case the
    // search below fails.
    std::string help;
    for (const std::string& l : call.trace)
      if (l.find("\"event\":\"help\"") != std::string::npos) help = l;
    EXPECT_NE(help.find(c.location), std::string::npos) << c.mode << ": " << help;
  }
}

}  // namespace
}  // namespace tvx
