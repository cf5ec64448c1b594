// The evaluation and item report options, answered as a person would: one item or all, the
// report name's rules, the scope record and the buffers handed back.
#include <gtest/gtest.h>

#include <cstring>

#include "project_installation.h"
#include "projects/report_name.h"
#include "prompts/scripted_call.h"

namespace tvx {
namespace {

using testing::FindEvent;
using testing::ProjectInstallation;
using testing::RunScripted;
using testing::ScriptSession;

// What a call left behind, copied after it returned, so a test can check the result together with
// every buffer the call may have changed. The item report has no scope record, so its answers
// carry a zeroed one.
struct Answer {
  int16_t result;
  std::string item, report;
  EvalScopeRecord scope;
};

// The arguments are copied into local arrays because the call writes its answer over its input.
// The copy is unbounded, so item and report may have at most 63 characters. In the default scope,
// 7 and 8 show whether the first two fields are kept, and the zeros show whether the last three
// were set.
Answer evaluate(std::string_view script, const char* item, const char* report, EvalScopeRecord scope = {7, 8, 0, 0, 0}) {
  char item_buffer[64], report_buffer[64];
  std::strcpy(item_buffer, item);
  std::strcpy(report_buffer, report);
  // The script plays while the call runs; the buffers are read only after that, so they hold what
  // the call handed back.
  const int16_t r = RunScripted(script, [&] { return tvx_dlgs_eval_process(nullptr, item_buffer, report_buffer, &scope); });
  return {r, item_buffer, report_buffer, scope};
}

// The same round trip for the item report, which takes no scope record; the 63-character limit on
// both texts holds here too.
Answer item_report(std::string_view script, const char* item, const char* report) {
  char item_buffer[64], report_buffer[64];
  std::strcpy(item_buffer, item);
  std::strcpy(report_buffer, report);
  const int16_t r = RunScripted(script, [&] { return tvx_dlgs_item_report(nullptr, item_buffer, report_buffer); });
  return {r, item_buffer, report_buffer, {}};
}

// Replaces the report field's text as a person does: select it all, then type.
std::string retype(int id, const std::string& text) {
  // Key lines name no control, so an empty type line naming the field goes ahead of them. The text
  // is put between the quotes unescaped. With an empty text the last line types nothing, and the
  // field stays cleared.
  return "type " + std::to_string(id) + " \"\"\nkey Home\nkey Shift+End\nkey Delete\ntype " + std::to_string(id) +
         " \"" + text + "\"\n";
}

// Trimming comes first and takes tabs as well as blanks; then each blank, period or slash left
// becomes one underscore, without merging neighbours. So " x. y" is cut to "x. y" and gives
// "x__y", with two underscores.
TEST(ReportName, TheEvaluationsNameIsTrimmedAndMadeAFileName) {
  struct Case {
    const char* typed;
    const char* name;
  };
  const Case cases[] = {{"EVAL1", "EVAL1"}, {"  A B  ", "A_B"}, {"A.B", "A_B"}, {"\t  \t", ""},
                        {"", ""},          {"a/b", "a_b"},     {" x. y", "x__y"}};
  for (const Case& c : cases) EXPECT_EQ(EvaluationReportName(c.typed), c.name) << c.typed;
  // The item report's name is treated more lightly: outer blanks, inner blanks and periods stay,
  // and only the slash is replaced, so "../r" becomes ".._r".
  EXPECT_EQ(ItemReportName(" a .b "), " a .b ");
  EXPECT_EQ(ItemReportName("../r"), ".._r");
}

// The script goes to all items and back before it confirms, so the extension label must change
// both ways, .CCI to .CCP and again to .CCI, and the item name must survive the detour.
TEST(EvalProcess, WithAnItemOneItemIsChosenAndTheLabelFollowsTheChoice) {
  ProjectInstallation inst;
  Answer a = evaluate("dialog \"Evaluate Project:\"\nexpect 1071 text \" Evaluate P-101\"\nexpect 1071 checked 1\n"
                      "expect 1072 checked 0\nexpect 1071 enabled 1\nexpect 1086 text \".CCI\"\n"
                      "expect 1073 text \"EVAL1\"\n"
                      "click 1072\nexpect 1086 text \".CCP\"\nclick 1071\nexpect 1086 text \".CCI\"\nclick 1044\n",
                      "P-101", "EVAL1");
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.item, "P-101");
  EXPECT_EQ(a.report, "EVAL1");
  // The first two scope fields come back as they went in, while the last three went in as 0 and
  // are set to 1 by a confirmed answer.
  EXPECT_EQ(a.scope.input1, 7);
  EXPECT_EQ(a.scope.input2, 8);
  EXPECT_EQ(a.scope.capitalCosts, 1);
  EXPECT_EQ(a.scope.operatingCosts, 1);
  EXPECT_EQ(a.scope.investmentAnalysis, 1);
}

// The result is 1 for either choice, so the emptied item buffer is what tells the caller that all
// items were chosen.
TEST(EvalProcess, AllItemsEmptiesTheItemName) {
  ProjectInstallation inst;
  Answer a = evaluate("click 1072\nkey Enter\n", "P-101", "EVAL1");
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.item, "");
  EXPECT_EQ(a.report, "EVAL1");
}

// An empty item name disables the one-item button, checks the other one and gives the label its
// general wording in place of an item's name.
TEST(EvalProcess, WithoutAnItemOneItemCannotBeChosen) {
  ProjectInstallation inst;
  Answer a = evaluate("expect 1071 enabled 0\nexpect 1072 checked 1\nexpect 1086 text \".CCP\"\n"
                      "expect 1071 text \" Evaluate One Item\"\nkey Enter\n",
                      "", "EVAL1", {-5, 99, 0, 0, 0});
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.item, "");
  EXPECT_EQ(a.scope.capitalCosts + a.scope.operatingCosts + a.scope.investmentAnalysis, 3)
      << "fields 3 to 5 are 1 whatever fields 1 and 2 hold";
}

TEST(EvalProcess, TheTypedNameIsTrimmedAndBlanksAndPeriodsBecomeUnderscores) {
  ProjectInstallation inst;
  struct Case {
    const char* typed;
    const char* report;
  };
  // The field takes 8 characters and shows them in upper case.
  const Case cases[] = {{"my run", "MY_RUN"}, {" r.1 ", "R_1"}, {"abcdefghij", "ABCDEFGH"}};
  for (const Case& c : cases) {
    // Every case starts from "OLD", so an exact match also shows that the typed name replaced the
    // old one and was not added to it.
    Answer a = evaluate(retype(1073, c.typed) + "key Enter\n", "", "OLD");
    EXPECT_EQ(a.result, 1) << c.typed;
    EXPECT_EQ(a.report, c.report) << c.typed;
  }
}

TEST(EvalProcess, AnEmptyOrBlankNameIsRefusedAndTheFieldGetsTheFocus) {
  ProjectInstallation inst;
  for (const char* typed : {"", "   "}) {
    // After the box is answered the dialog must still be up, with its field empty even when blanks
    // were typed; Esc then ends it with 0. The session is made here, not through RunScripted,
    // because its events are searched afterwards.
    ScriptSession s(retype(1073, typed) + "click 1044\nmsgbox OK\nexpect 1073 text \"\"\nexpect 1073 focused 1\n" +
                    "key Esc\n");
    char item[16] = "P-1", report[16] = "KEEP";
    EvalScopeRecord scope{};
    EXPECT_EQ(tvx_dlgs_eval_process(nullptr, item, report, &scope), 0) << typed;
    EXPECT_EQ(s.end(), 0) << typed << ": " << ScriptSession::last_error();
    const std::string box = FindEvent(s, "msgbox", "");
    EXPECT_NE(box.find("\"text\":\"Invalid report file name.\",\"caption\":\"Error\",\"icon\":\"none\",\"buttons\":[\"OK\"]"),
              std::string::npos)
        << box;
    // The field had been emptied before Esc, so "KEEP" shows that the refused text never reached
    // the caller's buffer.
    EXPECT_STREQ(report, "KEEP");
    EXPECT_EQ(scope.capitalCosts, 0);
  }
}

// The limit of 8 characters holds for typing only: the 14 characters passed in are shown and
// returned uncut, though in upper case.
TEST(EvalProcess, AReportNamePassedInIsShownInUpperCaseAndComesBackWhole) {
  ProjectInstallation inst;
  Answer a = evaluate("expect 1073 text \"LONGREPORTNAME\"\nkey Enter\n", "", "longreportname");
  EXPECT_EQ(a.result, 1);
  EXPECT_EQ(a.report, "LONGREPORTNAME");
}

TEST(EvalProcess, CancelEscAndTheCloseBoxWriteNothing) {
  ProjectInstallation inst;
  for (const char* end : {"click 1045\n", "key Esc\n", "close\n"}) {
    // Both the name and the choice are changed before leaving, so an early write would show as
    // "NEW" in the report or as an empty item.
    Answer a = evaluate(retype(1073, "NEW") + "click 1072\n" + end, "P-101", "OLD");
    EXPECT_EQ(a.result, 0) << end;
    EXPECT_EQ(a.item, "P-101");
    EXPECT_EQ(a.report, "OLD");
    EXPECT_EQ(a.scope.capitalCosts, 0);
  }
}

TEST(EvalProcess, HelpButtonAndF1OpenTheCostEstimatorPage) {
  ProjectInstallation inst;
  for (const char* ask : {"click 1040\n", "key F1\n"}) {
    // The dialog line after the help request checks that the dialog is still open; Esc then closes
    // it.
    ScriptSession s(std::string(ask) + "dialog \"Evaluate Project:\"\nkey Esc\n");
    char item[8] = "", report[8] = "R";
    EXPECT_EQ(tvx_dlgs_eval_process(nullptr, item, report, nullptr), 0);
    EXPECT_EQ(s.end(), 0) << ask << ScriptSession::last_error();
    const auto help = s.events("help");
    ASSERT_EQ(help.size(), 1u) << ask;
    // The closing quote in the searched text ends the address there, so a longer number that
    // merely starts with 65 would not match.
    EXPECT_NE(help[0].find("Subsystems/DWKB/DWKB_CSH.htm#65\""), std::string::npos) << help[0];
  }
}

// Without a report buffer the field starts empty, and a confirmed answer still gives 1 although
// there is nowhere to put it.
TEST(EvalProcess, NullBuffersAreNotWritten) {
  ProjectInstallation inst;
  EXPECT_EQ(RunScripted("expect 1073 text \"\"\ntype 1073 \"r\"\nkey Enter\n",
                        [] { return tvx_dlgs_eval_process(nullptr, nullptr, nullptr, nullptr); }),
            1);
}

// Unlike the evaluation, the label shows .IRP for either choice, and blanks, periods and even an
// empty name are accepted. The field still turns text to upper case, so "items" comes back as
// "ITEMS" without being touched.
TEST(ItemReport, OneItemOrAllAndTheNameAsTyped) {
  ProjectInstallation inst;
  struct Case {
    const char* item;
    std::string script;
    const char* item_out;
    const char* report_out;
  };
  const Case cases[] = {
      {"P-101", "expect 1087 text \" Report P-101\"\nexpect 1087 checked 1\nexpect 1086 text \".IRP\"\nkey Enter\n",
       "P-101", "ITEMS"},
      {"P-101", "click 1088\nexpect 1086 text \".IRP\"\nclick 1044\n", "", "ITEMS"},
      {"", "expect 1087 enabled 0\nexpect 1088 checked 1\nkey Enter\n", "", "ITEMS"},
      {"P-101", retype(1089, "a b.c") + "key Enter\n", "P-101", "A B.C"},
      // An emptied field is an answer too.
      {"P-101", retype(1089, "") + "key Enter\n", "P-101", ""},
  };
  for (const Case& c : cases) {
    Answer a = item_report(c.script, c.item, "items");
    EXPECT_EQ(a.result, 1) << c.script;
    EXPECT_EQ(a.item, c.item_out) << c.script;
    EXPECT_EQ(a.report, c.report_out) << c.script;
  }
}

TEST(ItemReport, CancelWritesNothingAndHelpOpensTheContents) {
  ProjectInstallation inst;
  for (const char* end : {"click 1045\n", "key Esc\n", "close\n"}) {
    // The name is retyped before each way out, so "OLD" in the buffer means the entry was dropped.
    Answer a = item_report(retype(1089, "NEW") + end, "P-101", "OLD");
    EXPECT_EQ(a.result, 0) << end;
    EXPECT_EQ(a.report, "OLD");
    EXPECT_EQ(a.item, "P-101");
  }
  // Help leaves the dialog open, so the script still has to close it with Esc, which gives the 0
  // expected below.
  ScriptSession s("click 1040\ndialog \"Item Report\"\nkey Esc\n");
  char item[8] = "", report[8] = "";
  EXPECT_EQ(tvx_dlgs_item_report(nullptr, item, report), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  ASSERT_EQ(s.events("help").size(), 1u);
  EXPECT_NE(s.events("help")[0].find("Tarvel_CSH.htm#0\""), std::string::npos);
}

}  // namespace
}  // namespace tvx
