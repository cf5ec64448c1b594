// Area information and the new area's name, answered as a person would.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "prompts/scripted_call.h"
#include "support/help_recorder.h"

namespace tvx {
namespace {

using testing::FindEvent;
using testing::RunScripted;
using testing::ScriptSession;
using testing::TestInstallation;

// Runs the area information dialog and the new-area name dialog under text scripts, then checks
// the returned value, the caller's buffers and the recorded events. The wrappers area_info and
// area_name hand a script and the dialog call to RunScripted and give back the result. Tests that
// also look at events make their own ScriptSession before the call, end it afterwards and then
// search what it recorded. A TestInstallation comes first in each test. The buffers are both input
// and output, so a case fills them before the call and compares them after it.
constexpr const char* kTypes = "UNIT\nGRADE\nPAD\nFloor\nModule\nBUILDING";

// The caller's buffers of an area, with the sizes the interface names.
struct AreaBuffers {
  // The name edit stops at 24 characters, so 26 bytes hold the longest name and its terminator
  // with one byte to spare.
  char name[26] = "";
  char type[26] = "";
  char length[128] = "";
  char width[128] = "";
  char height[128] = "";
  AreaBuffers(const char* n, const char* t, const char* l, const char* w, const char* h) {
    // strcpy checks no size, so a case may pass at most 25 characters for name and type and 127
    // for each measure.
    std::strcpy(name, n), std::strcpy(type, t), std::strcpy(length, l), std::strcpy(width, w), std::strcpy(height, h);
  }
};

int16_t area_info(std::string_view script, AreaBuffers& b, int editable = 0, const char* types = kTypes) {
  return RunScripted(script, [&] {
    // The list of types stands between the name and the chosen type, so the arguments do not
    // follow the order of the AreaBuffers constructor.
    return tvx_dlgs_area_info(nullptr, b.name, types, b.type, b.length, b.width, b.height, "ft", editable);
  });
}

// Ties the control numbers used by the later scripts to the buffers: 1102 is the name, 1098 the
// type, 1060 the length, 1099 the width and 1100 the height, while 1096, 1097 and 1101 repeat the
// unit. OK without an edit must return 1 and write the same five texts back.
TEST(AreaInfo, ShowsTheAreaAsPassedIn) {
  TestInstallation inst;
  AreaBuffers b("U-100", "UNIT", "120", "80", "30");
  EXPECT_EQ(area_info("dialog \"Area Information\"\n"
                      "expect 1102 text \"U-100\"\nexpect 1098 text \"UNIT\"\n"
                      "expect 1060 text \"120\"\nexpect 1099 text \"80\"\nexpect 1100 text \"30\"\n"
                      "expect 1096 text \"ft\"\nexpect 1097 text \"ft\"\nexpect 1101 text \"ft\"\n"
                      "expect 1100 enabled 1\nexpect 1044 focused 1\n"
                      "click 1044\n",
                      b),
            1);
  EXPECT_STREQ(b.name, "U-100");
  EXPECT_STREQ(b.type, "UNIT");
  EXPECT_STREQ(b.length, "120");
  EXPECT_STREQ(b.width, "80");
  EXPECT_STREQ(b.height, "30");
}

// A line feed at the very end adds no item, but one at the start or a doubled one leaves an empty
// item, which sorts first. So "B\nA\n" gives two items, "A\n\nB" gives three, and an empty text
// gives none.
TEST(AreaInfo, TheTypeListIsSortedAndKeepsEmptyPiecesBetweenLineFeeds) {
  TestInstallation inst;
  struct Case {
    const char* types;
    const char* items;
  };
  const Case cases[] = {
      {"B\nA\n", "\"items\":[\"A\",\"B\"]"},
      {"A\n\nB", "\"items\":[\"\",\"A\",\"B\"]"},
      {"\nB", "\"items\":[\"\",\"B\"]"},
      {"", "\"items\":[]"},
  };
  for (const Case& c : cases) {
    AreaBuffers b("", "", "1", "2", "3");
    // The items are read from the recorded window event, so the session is made here; area_info
    // would hand back the result alone.
    ScriptSession s("dialog \"Area Information\"\nkey Esc\n");
    EXPECT_EQ(tvx_dlgs_area_info(nullptr, b.name, c.types, b.type, b.length, b.width, b.height, "m", 0), 0);
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    EXPECT_NE(FindEvent(s, "window", c.items), "") << c.types;
  }
}

// The match ignores case and needs only the beginning of an item: "gr" finds GRADE. An empty text
// would begin every item, yet it selects nothing, just as "none" does.
TEST(AreaInfo, TheTypePassedInSelectsTheFirstTypeItBegins) {
  TestInstallation inst;
  struct Case {
    const char* type;
    const char* shown;
  };
  // Sorted: BUILDING, Floor, GRADE, Module, PAD, UNIT.
  const Case cases[] = {{"UNIT", "UNIT"}, {"gr", "GRADE"}, {"Bui", "BUILDING"}, {"none", ""}, {"", ""}};
  for (const Case& c : cases) {
    AreaBuffers b("A1", c.type, "1", "2", "3");
    EXPECT_EQ(area_info(std::string("expect 1098 text \"") + c.shown + "\"\nkey Esc\n", b), 0) << c.type;
  }
}

// Starting from UNIT with height 30, each type is reached by a selection inside the dialog. The
// height edit is then emptied and disabled, OK is accepted without a height, and the 30 in the
// caller's buffer is replaced by an empty text.
TEST(AreaInfo, TypesWithoutHeightEmptyAndShutTheHeight) {
  TestInstallation inst;
  for (const char* type : {"GRADE", "PAD", "Floor", "Module"}) {
    AreaBuffers b("A1", "UNIT", "10", "20", "30");
    const std::string script = std::string("select 1098 \"") + type +
                               "\"\nexpect 1100 text \"\"\nexpect 1100 enabled 0\nclick 1044\n";
    EXPECT_EQ(area_info(script, b), 1) << type;
    EXPECT_STREQ(b.type, type);
    EXPECT_STREQ(b.height, "") << type;
  }
  // A type without height passed in starts with the height shut.
  AreaBuffers b("A1", "pad", "10", "20", "30");
  // The lower-case "pad" is matched to PAD, and the 30 passed in is dropped although the script
  // makes no selection.
  EXPECT_EQ(area_info("expect 1098 text \"PAD\"\nexpect 1100 enabled 0\nclick 1044\n", b), 1);
  EXPECT_STREQ(b.height, "");
}

// Typing 5 after 30 gives 305, and Floor empties the edit. BUILDING then restores 30, the text
// held at opening, so the typed 305 is lost for good.
TEST(AreaInfo, AnotherTypeBringsBackTheHeightPassedInNotTheOneTyped) {
  TestInstallation inst;
  AreaBuffers b("A1", "UNIT", "10", "20", "30");
  EXPECT_EQ(area_info("type 1100 \"5\"\nexpect 1100 text \"305\"\n"
                      "select 1098 \"Floor\"\nexpect 1100 text \"\"\n"
                      "select 1098 \"BUILDING\"\nexpect 1100 enabled 1\nexpect 1100 text \"30\"\n"
                      "click 1044\n",
                      b),
            1);
  EXPECT_STREQ(b.type, "BUILDING");
  EXPECT_STREQ(b.height, "30");
}

// The name edit accepts typing when the name passed in is empty or editable is not 0, and it then
// has the first focus. In the renaming case, End puts the caret after OLD so that X is appended.
TEST(AreaInfo, NameFieldAndFocusFollowNewAndEditable) {
  TestInstallation inst;
  struct Case {
    const char* name;
    int editable;
    const char* script;
    const char* result;
  };
  const Case cases[] = {
      // A new area: the name is typed in.
      {"", 0, "expect 1102 focused 1\ntype 1102 \"NEW\"\nclick 1044\n", "NEW"},
      // An existing area that may be renamed.
      {"OLD", 1, "expect 1102 focused 1\nkey End\ntype 1102 \"X\"\nclick 1044\n", "OLDX"},
      // An existing area that may not: typing changes nothing, the focus starts on OK.
      {"OLD", 0, "expect 1044 focused 1\ntype 1102 \"X\"\nexpect 1102 text \"OLD\"\nclick 1044\n", "OLD"},
  };
  for (const Case& c : cases) {
    AreaBuffers b(c.name, "UNIT", "1", "2", "3");
    EXPECT_EQ(area_info(c.script, b, c.editable), 1) << c.script;
    EXPECT_STREQ(b.name, c.result);
  }
}

// Characters past a limit are dropped as they are typed and OK accepts the rest: 24 of 26 letters
// for the name, 5 of 7 digits for length and width, 4 of 6 for the height. The four edits start
// empty so that typed text alone fills them.
TEST(AreaInfo, TheEditsTakeNoMoreThanTheirLimits) {
  TestInstallation inst;
  AreaBuffers b("", "UNIT", "", "", "");
  EXPECT_EQ(area_info("type 1102 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ\"\ntype 1060 \"1234567\"\ntype 1099 \"7654321\"\n"
                      "type 1100 \"999999\"\nclick 1044\n",
                      b),
            1);
  EXPECT_STREQ(b.name, "ABCDEFGHIJKLMNOPQRSTUVWX");  // 24 characters
  EXPECT_STREQ(b.length, "12345");
  EXPECT_STREQ(b.width, "76543");
  EXPECT_STREQ(b.height, "9999");
}

// Each row leaves one value empty and fills the others, so exactly one message is due. The caption
// depends on the missing value: name and length share one, width and height the other.
TEST(AreaInfo, MissingValuesAreRefusedWithTheirMessages) {
  TestInstallation inst;
  struct Case {
    const char* name;
    const char* length;
    const char* width;
    const char* height;
    const char* type;
    const char* text;
    const char* caption;
  };
  const Case cases[] = {
      {"", "1", "2", "3", "UNIT", "You must specify a name.", "Unit Area Information"},
      {"A", "", "2", "3", "UNIT", "You must specify the length.", "Unit Area Information"},
      {"A", "1", "", "3", "UNIT", "You must specify the width.", "New Unit Area Information"},
      {"A", "1", "2", "", "UNIT", "You must specify the height.", "New Unit Area Information"},
  };
  for (const Case& c : cases) {
    AreaBuffers b(c.name, c.type, c.length, c.width, c.height);
    // After the message is answered, the dialog line finds the area dialog still open. Cancel
    // (1045) then ends the call with 0.
    ScriptSession s("click 1044\nmsgbox OK\ndialog \"Area Information\"\nclick 1045\n");
    EXPECT_EQ(tvx_dlgs_area_info(nullptr, b.name, kTypes, b.type, b.length, b.width, b.height, "m", 1), 0);
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    auto boxes = s.events("msgbox");
    // ASSERT ends the test here if no box was recorded, since boxes[0] below would then read past
    // the end.
    ASSERT_EQ(boxes.size(), 1u) << c.text;
    EXPECT_NE(boxes[0].find(std::string("\"text\":\"") + c.text + "\""), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find(std::string("\"caption\":\"") + c.caption + "\""), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("\"icon\":\"warning\",\"buttons\":[\"OK\"]"), std::string::npos) << boxes[0];
  }
  // No height is asked for a type without one.
  AreaBuffers b("A", "GRADE", "1", "2", "");
  EXPECT_EQ(area_info("click 1044\n", b), 1);
}

// A type that matches no item is not kept: OK replaces it with an empty text. The height stays
// enabled and returns 3, because having no selection does not count as a type without height.
TEST(AreaInfo, WithNoTypeSelectedTheTypeComesBackEmpty) {
  TestInstallation inst;
  AreaBuffers b("A", "nothing like it", "1", "2", "3");
  EXPECT_EQ(area_info("expect 1098 selection -1\nclick 1044\n", b), 1);
  EXPECT_STREQ(b.type, "");
  EXPECT_STREQ(b.height, "3");
}

// The first script edits the length before cancelling, so the unchanged "1" shows that edits are
// not written to the buffer on the way out.
TEST(AreaInfo, CancelEscAndTheCloseBoxLeaveTheBuffers) {
  TestInstallation inst;
  for (const char* script : {"type 1060 \"9\"\nclick 1045\n", "key Esc\n", "close\n"}) {
    AreaBuffers b("A", "UNIT", "1", "2", "3");
    EXPECT_EQ(area_info(script, b, 1), 0) << script;
    EXPECT_STREQ(b.length, "1");
  }
}

TEST(AreaInfo, HelpAndF1OpenContext50AndLeaveTheDialogOpen) {
  TestInstallation inst;
  for (const char* ask : {"click 1040\n", "key F1\n"}) {
    AreaBuffers b("A", "UNIT", "1", "2", "3");
    ScriptSession s(std::string(ask) + "dialog \"Area Information\"\nclick 1045\n");
    EXPECT_EQ(tvx_dlgs_area_info(nullptr, b.name, kTypes, b.type, b.length, b.width, b.height, "m", 1), 0);
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    auto help = s.events("help");
    ASSERT_EQ(help.size(), 1u) << ask;
    // The closing quote in the searched text ends the number; without it "#50" would also match
    // "#500".
    EXPECT_NE(help[0].find("Tarvel_CSH.htm#50\""), std::string::npos) << help[0];
  }
}

// A null name or height buffer makes the call return 0 with no window, the same result as Cancel.
// A null type list or unit is shown as empty text instead, and the dialog can still be accepted.
TEST(AreaInfo, NullBuffersShowNothingAndNullTextsAreEmpty) {
  TestInstallation inst;
  char name[26] = "", type[26] = "", length[128] = "1", width[128] = "2", height[128] = "3";
  {
    ScriptSession s("");
    EXPECT_EQ(tvx_dlgs_area_info(nullptr, nullptr, kTypes, type, length, width, height, "m", 0), 0);
    EXPECT_EQ(tvx_dlgs_area_info(nullptr, name, kTypes, type, length, width, nullptr, "m", 0), 0);
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    EXPECT_TRUE(s.events("window").empty());
  }
  int16_t r = RunScripted("expect 1098 text \"\"\nexpect 1096 text \"\"\ntype 1102 \"N\"\nclick 1044\n", [&] {
    return tvx_dlgs_area_info(nullptr, name, nullptr, type, length, width, height, nullptr, 0);
  });
  EXPECT_EQ(r, 1);
  EXPECT_STREQ(name, "N");
}

// ---- A new area's name ----

int16_t area_name(std::string_view script, char* name) {
  return RunScripted(script, [&] { return tvx_dlgs_areaname(nullptr, name); });
}

// Enter and button 1 accept; Esc, button 2 and the close box return 0. The buffer starts as
// "untouched", which shows both that a cancelled call writes nothing and that an accepted name
// holds just the typed text.
TEST(AreaName, ReturnsTheNameTypedUpTo24Characters) {
  TestInstallation inst;
  struct Case {
    const char* script;
    int16_t result;
    const char* name;
  };
  const Case cases[] = {
      {"dialog \"Add new unit area\"\nexpect 1006 focused 1\ntype 1006 \"U-200\"\nkey Enter\n", 1, "U-200"},
      {"type 1006 \"U-200\"\nclick 1\n", 1, "U-200"},
      {"type 1006 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ\"\nkey Enter\n", 1, "ABCDEFGHIJKLMNOPQRSTUVWX"},
      {"type 1006 \"U-200\"\nkey Esc\n", 0, "untouched"},
      {"type 1006 \"U-200\"\nclick 2\n", 0, "untouched"},
      {"close\n", 0, "untouched"},
  };
  for (const Case& c : cases) {
    char name[26] = "untouched";
    EXPECT_EQ(area_name(c.script, name), c.result) << c.script;
    EXPECT_STREQ(name, c.name) << c.script;
  }
}

// One call covers both attempts: Enter on the empty edit brings the message, the dialog stays, and
// B is then accepted with result 1.
TEST(AreaName, AnEmptyNameIsRefused) {
  TestInstallation inst;
  char name[26] = "";
  ScriptSession s("key Enter\nmsgbox OK\ndialog \"Add new unit area\"\ntype 1006 \"B\"\nkey Enter\n");
  EXPECT_EQ(tvx_dlgs_areaname(nullptr, name), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_STREQ(name, "B");
  auto boxes = s.events("msgbox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("\"text\":\"You must specify a name.\",\"caption\":\"Add a new unit area\","
                          "\"icon\":\"warning\""),
            std::string::npos)
      << boxes[0];
}

TEST(AreaName, HelpOpensTheContents) {
  TestInstallation inst;
  char name[26] = "";
  ScriptSession s("click 9\ndialog \"Add new unit area\"\nclick 2\n");
  EXPECT_EQ(tvx_dlgs_areaname(nullptr, name), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  auto help = s.events("help");
  ASSERT_EQ(help.size(), 1u);
  EXPECT_NE(help[0].find("Tarvel_CSH.htm#0\""), std::string::npos) << help[0];
}

// The result 0 is also what Cancel gives, so a caller cannot tell the two apart by it.
TEST(AreaName, ANullBufferShowsNothing) {
  TestInstallation inst;
  ScriptSession s("");
  EXPECT_EQ(tvx_dlgs_areaname(nullptr, nullptr), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_TRUE(s.events("window").empty());
}

}  // namespace
}  // namespace tvx
