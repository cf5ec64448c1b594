// Component naming: an existing component's description and tag, and a new component's area.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "areas/str_lists.h"
#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::MakeTextList;
using testing::RunScripted;
using testing::ScriptSession;
using testing::TestInstallation;
using Strings = std::vector<std::string>;

// Runs two modal dialogs from scripts, one that renames a component and one that describes a new
// component, and checks the return value (1 accepted, 0 cancelled or refused arguments) and the
// caller's char buffers, which the dialogs fill in place. The helpers comp_name and drop_comp hand
// a script and a call to RunScripted. Tests that also look at message boxes, help or windows open
// a ScriptSession themselves, make the call, check that end() gives 0 and then read the events.
// The buffer sizes, 26 and 13, are the edit limits of 25 and 12 characters plus the terminator.
struct CompBuffers {
  char description[26] = "";
  char tag[13] = "";
  // strcpy checks no length, so a test may pass at most 25 characters for the description and 12
  // for the tag.
  CompBuffers(const char* d, const char* t) { std::strcpy(description, d), std::strcpy(tag, t); }
};

// The buffers go in by reference and are changed in place, so a test reads the answers from its
// own b afterwards. The two fixed labels are the texts the first test expects in controls 1114 and
// 1115.
int16_t comp_name(std::string_view script, CompBuffers& b) {
  return RunScripted(script, [&] { return tvx_dlgs_comp_name(nullptr, b.description, "C-210", "PUMP_CENT", b.tag); });
}

TEST(CompName, ShowsTheComponentAndReturnsItsTextsTrimmed) {
  TestInstallation inst;
  CompBuffers b("Feed pump", "P-101");
  // Home and Shift+End select the old description, so the typed text replaces it instead of
  // joining it. The labels 1114 and 1115 are filled although they are hidden, and the spaces
  // around "Spare pump" must be gone from the returned text.
  EXPECT_EQ(comp_name("dialog \"Component Name\"\nexpect 1113 text \"Feed pump\"\nexpect 1158 text \"P-101\"\n"
                      "expect 1113 focused 1\nexpect 1114 text \"C-210\"\nexpect 1115 text \"PUMP_CENT\"\n"
                      "expect 1114 visible 0\nexpect 1115 visible 0\n"
                      "key Home\nkey Shift+End\ntype 1113 \"  Spare pump  \"\nclick 1044\n",
                      b),
            1);
  EXPECT_STREQ(b.description, "Spare pump");
  EXPECT_STREQ(b.tag, "P-101");
}

TEST(CompName, TheEditsTakeNoMoreThanTheirLimits) {
  TestInstallation inst;
  CompBuffers b("", "");
  // 27 characters are typed where 25 fit and 13 where 12 fit. The surplus "Z0" and "C" must be
  // dropped, or the returned texts would overrun buffers of 26 and 13 bytes.
  EXPECT_EQ(comp_name("type 1113 \"ABCDEFGHIJKLMNOPQRSTUVWXYZ0\"\ntype 1158 \"0123456789ABC\"\nkey Enter\n", b), 1);
  EXPECT_STREQ(b.description, "ABCDEFGHIJKLMNOPQRSTUVWXY");  // 25
  EXPECT_STREQ(b.tag, "0123456789AB");                       // 12
}

TEST(CompName, ABlankDescriptionIsRefusedAndLeftEmptyWithTheFocus) {
  TestInstallation inst;
  // Three spaces count as blank: the description is trimmed before it is judged.
  CompBuffers b("   ", "T1");
  // The first click on 1044 brings up the message box, which has to be answered before the dialog
  // can be checked again. The dialog then stays up with the spaces removed, and the second click
  // succeeds because "X" has been typed.
  ScriptSession s("click 1044\nmsgbox OK\ndialog \"Component Name\"\nexpect 1113 text \"\"\nexpect 1113 focused 1\n"
                  "type 1113 \"X\"\nclick 1044\n");
  EXPECT_EQ(tvx_dlgs_comp_name(nullptr, b.description, "", "", b.tag), 1);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_STREQ(b.description, "X");
  auto boxes = s.events("msgbox");
  // ASSERT stops the test here when no box was traced, since boxes[0] below would then read past
  // the end of the vector.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("\"text\":\"Invalid component name.\",\"caption\":\"Error\",\"icon\":\"none\","
                          "\"buttons\":[\"OK\"]"),
            std::string::npos)
      << boxes[0];
}

TEST(CompName, CancelEscAndTheCloseBoxLeaveTheBuffers) {
  TestInstallation inst;
  // The first script types before it cancels, which shows that an edit reaches the buffers on
  // acceptance and not while typing.
  for (const char* script : {"type 1113 \"X\"\nclick 1045\n", "key Esc\n", "close\n"}) {
    CompBuffers b("Feed pump", "P-101");
    EXPECT_EQ(comp_name(script, b), 0) << script;
    EXPECT_STREQ(b.description, "Feed pump");
    EXPECT_STREQ(b.tag, "P-101");
  }
}

TEST(CompName, HelpButtonAndCaptionHelpOpenTheContents) {
  TestInstallation inst;
  // The second script enters help mode and then clicks the description edit, so that click asks
  // for help instead of moving the focus. Both ways must lead to the same help topic.
  for (const char* ask : {"click 1040\n", "help\nclick 1113\n"}) {
    CompBuffers b("Feed pump", "P-101");
    // After the help request the dialog must still be waiting, which the "dialog" line checks.
    // Click 1045 then cancels it, hence the 0 below.
    ScriptSession s(std::string(ask) + "dialog \"Component Name\"\nclick 1045\n");
    EXPECT_EQ(tvx_dlgs_comp_name(nullptr, b.description, "", "", b.tag), 0);
    EXPECT_EQ(s.end(), 0) << ask << ScriptSession::last_error();
    auto help = s.events("help");
    ASSERT_EQ(help.size(), 1u) << ask;
    // The quote after #0 closes the location in the record, so a topic number with more digits
    // does not match.
    EXPECT_NE(help[0].find("Tarvel_CSH.htm#0\""), std::string::npos) << help[0];
  }
}

TEST(CompName, NullBuffersShowNothingAndNullLabelsAreEmpty) {
  TestInstallation inst;
  char description[26] = "D", tag[13] = "T";
  {
    // The script is empty because no dialog may appear. The block ends this session before
    // RunScripted is given a script of its own below.
    ScriptSession s("");
    EXPECT_EQ(tvx_dlgs_comp_name(nullptr, nullptr, "", "", tag), 0);
    EXPECT_EQ(tvx_dlgs_comp_name(nullptr, description, "", "", nullptr), 0);
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    EXPECT_TRUE(s.events("window").empty());
  }
  // Null labels, unlike null buffers, do not stop the dialog: it opens with an empty 1114, and the
  // description "D" is enough for it to be accepted.
  EXPECT_EQ(RunScripted("expect 1114 text \"\"\nclick 1044\n",
                        [&] { return tvx_dlgs_comp_name(nullptr, description, nullptr, nullptr, tag); }),
            1);
}

// ---- A new component ----

struct DropCall {
  // The return value and the buffers as the call left them, returned by value so that a test can
  // check them after the list and the script are gone.
  int16_t result = 0;
  char description[26] = "";
  char tag[13] = "";
  char area[64] = "";
};

// The tag always starts as "T-1". With the default empty description, a script has to type one
// before the dialog can be accepted. The texts are copied with strcpy, so description may have at
// most 25 characters and area at most 63.
DropCall drop_comp(std::string_view script, const Strings& areas, const char* area, const char* description = "",
                   const char* type = "Centrifugal Pump") {
  DropCall c;
  std::strcpy(c.description, description);
  std::strcpy(c.tag, "T-1");
  std::strcpy(c.area, area);
  CStrList list = MakeTextList(areas);
  c.result = RunScripted(script, [&] { return tvx_dlgs_drop_comp(nullptr, type, c.description, c.tag, &list, c.area); });
  return c;
}

TEST(DropComp, ShowsTheTypeReadOnlyAndReturnsTheAnswers) {
  TestInstallation inst;
  // Typing into 1142 must change nothing, as the second check of its text shows. The "P" typed
  // into 1160 joins the tag already there, giving "T-1P", while the description comes back trimmed
  // and the area is the one selected last.
  DropCall c = drop_comp("dialog \"New Component Information\"\nexpect 1142 text \"Centrifugal Pump\"\n"
                         "expect 1143 focused 1\nexpect 1145 text \"U-200\"\n"
                         "type 1142 \"zz\"\nexpect 1142 text \"Centrifugal Pump\"\n"
                         "type 1143 \"  Feed pump \"\ntype 1160 \"P\"\nselect 1145 \"U-300\"\nclick 1\n",
                         {"U-100", "U-200", "U-300"}, "U-200");
  EXPECT_EQ(c.result, 1);
  EXPECT_STREQ(c.description, "Feed pump");
  EXPECT_STREQ(c.tag, "T-1P");
  EXPECT_STREQ(c.area, "U-300");
}

// Each case checks the area twice, as shown when the dialog opens and as returned on Enter with no
// choice made by the script.
TEST(DropComp, TheAreaShownFollowsTheNamePassedInAndTheList) {
  TestInstallation inst;
  struct Case {
    Strings areas;
    const char* passed;
    const char* shown;
  };
  const Case cases[] = {
      {{"U-100", "U-200"}, "", "U-100"},          // none passed: the first
      {{"U-100", "U-200"}, "u-200", "U-200"},     // letter case does not matter; the list's letters come back
      {{"U-100", "U-200"}, "U-900", ""},          // not listed: nothing chosen
      {{"ONLY"}, "U-200", "ONLY"},                // one area: that one, whatever was passed
      {{"", "", ""}, "U-200", ""},                // empty names are not listed
      {{}, "", ""},
  };
  for (const Case& c : cases) {
    // "D" is typed because a blank description would be refused. The area is left alone, so
    // passing "u-200" returns "U-200" and passing the unlisted "U-900" returns an empty text.
    DropCall call = drop_comp(std::string("expect 1145 text \"") + c.shown + "\"\ntype 1143 \"D\"\nkey Enter\n",
                              c.areas, c.passed);
    EXPECT_EQ(call.result, 1) << c.passed;
    EXPECT_STREQ(call.area, c.shown) << c.passed;
  }
}

TEST(DropComp, ABlankDescriptionIsRefusedAndLeftEmptyWithTheFocus) {
  TestInstallation inst;
  DropCall c = drop_comp("key Enter\nmsgbox OK\ndialog \"New Component Information\"\nexpect 1143 text \"\"\n"
                         "expect 1143 focused 1\ntype 1143 \"E-1\"\nkey Enter\n",
                         {"U-100"}, "U-100", "   ");
  EXPECT_EQ(c.result, 1);
  EXPECT_STREQ(c.description, "E-1");
}

TEST(DropComp, ABlankDescriptionIsToldWithAWarning) {
  TestInstallation inst;
  // The refusal leaves the dialog up, so it has to be closed with click 2, and the call gives 0.
  ScriptSession s("click 1\nmsgbox OK\nclick 2\n");
  char description[26] = "", tag[13] = "", area[16] = "U-1";
  CStrList areas = MakeTextList({"U-1"});
  EXPECT_EQ(tvx_dlgs_drop_comp(nullptr, "Pump", description, tag, &areas, area), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  auto boxes = s.events("msgbox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("\"text\":\"You must specify the component name.\",\"caption\":\"TARVEL\","
                          "\"icon\":\"warning\""),
            std::string::npos)
      << boxes[0];
}

TEST(DropComp, TheUserTagTakes12Characters) {
  TestInstallation inst;
  // "T-1" already takes 3 of the 12 characters, so 9 of the 16 typed ones fit, up to "I".
  DropCall c = drop_comp("type 1143 \"D\"\ntype 1160 \"ABCDEFGHIJKLMNOP\"\nkey Enter\n", {"U"}, "U");
  EXPECT_STREQ(c.tag, "T-1ABCDEFGHI");
}

TEST(DropComp, CancelEscAndTheCloseBoxLeaveTheBuffers) {
  TestInstallation inst;
  for (const char* script : {"type 1143 \"D\"\nclick 2\n", "key Esc\n", "close\n"}) {
    DropCall c = drop_comp(script, {"U-100", "U-200"}, "U-200", "Old");
    EXPECT_EQ(c.result, 0) << script;
    EXPECT_STREQ(c.description, "Old");
    EXPECT_STREQ(c.area, "U-200");
  }
}

TEST(DropComp, HelpAndF1OpenContext34) {
  TestInstallation inst;
  // The Help button and the F1 key must both open topic 34, and the dialog must still be there to
  // be cancelled afterwards.
  for (const char* ask : {"click 1040\n", "key F1\n"}) {
    ScriptSession s(std::string(ask) + "dialog \"New Component Information\"\nclick 2\n");
    char description[26] = "", tag[13] = "", area[8] = "";
    CStrList areas;
    EXPECT_EQ(tvx_dlgs_drop_comp(nullptr, "Pump", description, tag, &areas, area), 0);
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    auto help = s.events("help");
    ASSERT_EQ(help.size(), 1u) << ask;
    EXPECT_NE(help[0].find("Tarvel_CSH.htm#34\""), std::string::npos) << help[0];
  }
}

TEST(DropComp, NullPointersShowNothing) {
  TestInstallation inst;
  char description[26] = "", tag[13] = "", area[8] = "";
  CStrList areas = MakeTextList({"U"});
  ScriptSession s("");
  // One pointer is null in each of the four calls: the type, the area, the description and the
  // tag. Any of them is enough to give 0 without a window being shown.
  EXPECT_EQ(tvx_dlgs_drop_comp(nullptr, nullptr, description, tag, &areas, area), 0);
  EXPECT_EQ(tvx_dlgs_drop_comp(nullptr, "Pump", description, tag, &areas, nullptr), 0);
  EXPECT_EQ(tvx_dlgs_drop_comp(nullptr, "Pump", nullptr, tag, &areas, area), 0);
  EXPECT_EQ(tvx_dlgs_drop_comp(nullptr, "Pump", description, nullptr, &areas, area), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_TRUE(s.events("window").empty());
  // No list of areas is an empty one.
  EXPECT_EQ(RunScripted("type 1143 \"D\"\nkey Enter\n",
                        [&] { return tvx_dlgs_drop_comp(nullptr, "Pump", description, tag, nullptr, area); }),
            1);
  EXPECT_STREQ(area, "");
}

}  // namespace
}  // namespace tvx
