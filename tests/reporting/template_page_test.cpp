// The template editor page: the template list, the entries, and what apply writes.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "report_assistant_fixture.h"
#include "reporting/template_file.h"

namespace tvx::testing {
namespace {

constexpr const char kOnTemplates[] = "dialog \"Reporting Assistant Options\"\nkey Ctrl+Tab\n";
constexpr const char kTemplateInfo[] = "Reporting Assistant Template Information";
constexpr const char kHeader[] = "Reporting Assistant Template";
constexpr const char kCosts[] = "Reporting Assistant Template\r\nTotal Cost|2||CashFlow.ics|_END_|15|\r\nRun|1|_RUN_||||";


TEST_F(ReportAssistantTest, TheFirstTemplateOpensAndRenamingAnEntryReplacesItsRowInPlace) {
  const std::string costs = write("costs.tra", kCosts);
  Fill(templates_, {costs});
  EXPECT_EQ(run(std::string(kOnTemplates) +
                "expect 1138 selection 0\nexpect 1139 selection \"Total Cost\"\nexpect 1140 text \"Total Cost\"\n"
                "expect 1135 text \"2\"\nexpect 1124 text \"CashFlow.ics\"\nexpect 1123 text \"_END_\"\n"
                "expect 1125 text \"15\"\nexpect 1134 checked 1\nexpect 1128 enabled 0\nexpect 12321 enabled 0\n" +
                Retype(1140, "Grand Total") +
                "key Tab\nexpect 1139 selection 0\nexpect 1139 selection \"Grand Total\"\nexpect 12321 enabled 1\n"
                "send 1139 LB_GETCOUNT\nclick 1\n"),
            1);
  EXPECT_EQ(read(costs), "Reporting Assistant Template\r\nGrand Total|2||CashFlow.ics|_END_|15|\r\nRun|1|_RUN_||||");
  EXPECT_EQ(SectionTexts(data_file_, kTemplateInfo, 0), std::vector<std::string>{costs});
  EXPECT_FALSE(events("send", "\"result\":2").empty()) << trace_text();
}

TEST_F(ReportAssistantTest, OnlyTemplatesThatWereOpenedAreWrittenBack) {
  // Made by hand: LF line ends and a final line break, which a rewrite would change.
  const std::string a = write("a.tra", "Reporting Assistant Template\nRun|1|_RUN_||||\n");
  const std::string b = write("b.tra", "Reporting Assistant Template\nTime|3|_TIME_||||\n");
  Fill(templates_, {b, a});  // the list box sorts: a is row 0 and opens
  EXPECT_EQ(run(std::string(kOnTemplates) + "expect 1138 selection " + Quoted(a) + "\nexpect 12321 enabled 0\nclick 1\n"), 1);
  EXPECT_EQ(read(a), "Reporting Assistant Template\r\nRun|1|_RUN_||||");
  EXPECT_EQ(read(b), "Reporting Assistant Template\nTime|3|_TIME_||||\n");
  EXPECT_TRUE(events("file_write", b).empty()) << trace_text();
  // The host's order is what the data file keeps.
  EXPECT_EQ(SectionTexts(data_file_, kTemplateInfo, 0), (std::vector<std::string>{b, a}));
}

TEST_F(ReportAssistantTest, EditsAfterApplyGoToTheSameTemplateAndTheNextApplyWritesThem) {
  const std::string costs = write("costs.tra", kCosts);
  Fill(templates_, {costs});
  const std::string script = std::string(kOnTemplates) + Retype(1140, "First") + "key Tab\nclick 12321\n" +
                             Retype(1140, "Second") + "key Tab\nclick 12321\n" + Retype(1140, "Third") +
                             "key Tab\nclick 2\n";
  int16_t result = -1;
  run_watching(script, {costs}, &result);
  EXPECT_EQ(result, 0);
  // Cancel after the second Apply keeps it; the third edit is not written.
  EXPECT_EQ(read(costs), "Reporting Assistant Template\r\nSecond|2||CashFlow.ics|_END_|15|\r\nRun|1|_RUN_||||");
  EXPECT_EQ(events("file_write", costs).size(), 2u);
}

TEST_F(ReportAssistantTest, NewEntryTakesTheNextFreeLabelAndDisplayColumn) {
  const std::string t = write("t.tra", std::string(kHeader) + "\r\nNew Entry 1|1|||||\r\nNew Entry 2|2|_RUN_||||\r\nX|3|_TIME_||||");
  Fill(templates_, {t});
  EXPECT_EQ(run(std::string(kOnTemplates) +
                "click 1013\nexpect 1139 selection 3\nexpect 1139 selection \"New Entry 3\"\nexpect 1140 focused 1\n"
                "expect 1140 text \"New Entry 3\"\nexpect 1135 text \"4\"\nexpect 1124 text \"\"\nexpect 1123 enabled 1\n"
                "send 1140 EM_GETSEL\nclick 1\n"),
            1);
  EXPECT_FALSE(events("send", "\"wparam_out\":0,\"lparam_out\":11").empty()) << trace_text();
  EXPECT_EQ(read(t), std::string(kHeader) +
                         "\r\nNew Entry 1|1|||||\r\nNew Entry 2|2|_RUN_||||\r\nX|3|_TIME_||||\r\nNew Entry 3|4|||||");
}

TEST_F(ReportAssistantTest, DeleteEntryShowsTheRowNowInItsPlace) {
  const std::string costs = write("costs.tra", kCosts);
  Fill(templates_, {costs});
  // Deleting does not mark the page: Apply stays disabled, OK writes the template.
  EXPECT_EQ(run(std::string(kOnTemplates) +
                "click 1011\nexpect 1139 selection \"Run\"\nexpect 1140 text \"Run\"\nexpect 1124 text \"Run Number\"\n"
                "expect 1123 text \"\"\nexpect 1123 enabled 1\nexpect 1128 enabled 0\nexpect 12321 enabled 0\n"
                "click 1011\nsend 1139 LB_GETCOUNT\nexpect 1140 text \"\"\nexpect 1011 enabled 1\nclick 1\n"),
            1);
  EXPECT_EQ(read(costs), kHeader);
  EXPECT_EQ(events("send", "\"result\":0").size(), 1u) << trace_text();
}

TEST_F(ReportAssistantTest, RemovingTheLastTemplateEmptiesThePageAndLeavesTheFile) {
  const std::string costs = write("costs.tra", kCosts);
  Fill(templates_, {costs});
  EXPECT_EQ(run(std::string(kOnTemplates) + Retype(1140, "Changed") +
                "click 1009\nsend 1138 LB_GETCOUNT\nsend 1139 LB_GETCOUNT\nexpect 1013 enabled 0\nexpect 1011 enabled 0\n"
                "expect 1140 text \"\"\nexpect 1135 text \"\"\nexpect 1124 text \"\"\nclick 1\n"),
            1);
  EXPECT_EQ(read(costs), kCosts);  // removed from the list, not deleted, and not written
  EXPECT_EQ(events("send", "\"result\":0").size(), 2u) << trace_text();
  EXPECT_EQ(list2_length(templates_), 0);
  const auto names = datafile::section_names(data_file_);
  EXPECT_NE(std::find(names.begin(), names.end(), kTemplateInfo), names.end());
  EXPECT_EQ(SectionTexts(data_file_, kTemplateInfo, 0).value_or(std::vector<std::string>{}), std::vector<std::string>{});
}

TEST_F(ReportAssistantTest, AddTakesAnExistingFileAndIgnoresAMissingOne) {
  const std::string costs = write("costs.tra", kCosts);
  EXPECT_EQ(run(std::string(kOnTemplates) + "expect 1013 enabled 0\nclick 1010\nfile " + Quoted(path("missing.tra")) +
                "\nsend 1138 LB_GETCOUNT\nexpect 1013 enabled 0\nclick 1010\nfile " + Quoted(costs) +
                "\nexpect 1138 selection " + Quoted(costs) + "\nexpect 1139 selection \"Total Cost\"\nclick 1\n"),
            1);
  EXPECT_FALSE(events("send", "\"result\":0").empty());
  EXPECT_EQ(Items(templates_), std::vector<std::string>{costs});
  EXPECT_EQ(SectionTexts(data_file_, kTemplateInfo, 0), std::vector<std::string>{costs});
}

TEST_F(ReportAssistantTest, NewTemplateWritesTheEmptyTemplateAndOpensIt) {
  const std::string costs = write("costs.tra", kCosts);
  Fill(templates_, {costs});
  // A new file, then New over the open template itself: its entries are gone with the old file.
  EXPECT_EQ(run(std::string(kOnTemplates) + "click 1008\nfile " + Quoted(path("fresh.tra")) +
                "\nexpect 1138 selection " + Quoted(path("fresh.tra")) +
                "\nsend 1139 LB_GETCOUNT\nexpect 1013 enabled 1\nclick 1008\nfile " + Quoted(costs) +
                "\nmsgbox Yes\nexpect 1138 selection " + Quoted(costs) + "\nsend 1139 LB_GETCOUNT\nclick 2\n"),
            0);
  EXPECT_EQ(read(path("fresh.tra")), kHeader);
  EXPECT_EQ(read(costs), kHeader);
  EXPECT_EQ(events("send", "\"result\":0").size(), 2u) << trace_text();
  EXPECT_EQ(Items(templates_), (std::vector<std::string>{costs, path("fresh.tra")}));
}

// A new template whose file cannot be made (a folder that takes no file, as even root meets one)
// is said, naming it and why, and is not listed.
TEST_F(ReportAssistantTest, ANewTemplateThatCannotBeWrittenIsSaidAndNotListed) {
  const std::string costs = write("costs.tra", kCosts);
  Fill(templates_, {costs});
  const std::string fresh = "/proc/tvx-new.tra";
  EXPECT_EQ(run(std::string(kOnTemplates) + "click 1008\nfile " + Quoted(fresh) + "\nmsgbox OK\nexpect 1138 selection " +
                Quoted(costs) + "\nclick 2\n"),
            0);
  const auto boxes = events("msgbox", "could not be written");
  ASSERT_EQ(boxes.size(), 1u) << trace_text();
  EXPECT_NE(boxes[0].find(fresh), std::string::npos) << boxes[0];
  EXPECT_EQ(Items(templates_), std::vector<std::string>{costs});
}

TEST_F(ReportAssistantTest, ATemplateThatCannotBeReadIsToldAndStillTakesEntries) {
  const std::string missing = path("gone.tra");
  mkdir(path("folder.tra").c_str(), 0700);
  Fill(templates_, {missing, path("folder.tra")});
  EXPECT_EQ(run(std::string(kOnTemplates) +
                "msgbox OK\n"  // folder.tra sorts first and opens
                "expect 1013 enabled 1\nselect 1138 " + Quoted(missing) +
                "\nmsgbox OK\nclick 1013\nclick 1\n"),
            1);
  const auto boxes = events("msgbox", "\"text\":\"Cannot open the specified Template File\"");
  ASSERT_EQ(boxes.size(), 2u) << trace_text();
  EXPECT_EQ(boxes[0].find("\"caption\":\"Error\""), std::string::npos) << boxes[0];
  // A missing file is made with the entries; an existing one that could not be read is left.
  EXPECT_EQ(read(missing), std::string(kHeader) + "\r\nNew Entry 1|1|||||");
  EXPECT_TRUE(std::filesystem::is_directory(path("folder.tra")));
}

TEST_F(ReportAssistantTest, WithoutAHostTemplateListThePageStartsEmptyAndStoresNoList) {
  const std::string costs = write("costs.tra", kCosts);
  EXPECT_EQ(run(std::string(kOnTemplates) + "send 1138 LB_GETCOUNT\nclick 1010\nfile " + Quoted(costs) +
                    "\nexpect 1139 selection \"Total Cost\"\n" + Retype(1140, "Renamed") + "click 1\n",
                false),
            1);
  EXPECT_EQ(read(costs), "Reporting Assistant Template\r\nRenamed|2||CashFlow.ics|_END_|15|\r\nRun|1|_RUN_||||");
  const auto names = datafile::section_names(data_file_);
  EXPECT_EQ(std::find(names.begin(), names.end(), kTemplateInfo), names.end());
}

TEST_F(ReportAssistantTest, SwitchingTemplatesCommitsTheEntryAndKeepsEachTemplatesEdits) {
  const std::string a = write("a.tra", std::string(kHeader) + "\r\nA1|1|_RUN_||||");
  const std::string b = write("b.tra", std::string(kHeader) + "\r\nB1|1|_TIME_||||");
  Fill(templates_, {a, b});
  EXPECT_EQ(run(std::string(kOnTemplates) + Retype(1135, "7") + "select 1138 " + Quoted(b) +
                "\nexpect 1140 text \"B1\"\n" + Retype(1135, "9") + "select 1138 " + Quoted(a) +
                "\nexpect 1135 text \"7\"\nclick 1\n"),
            1);
  EXPECT_EQ(read(a), std::string(kHeader) + "\r\nA1|7|_RUN_||||");
  EXPECT_EQ(read(b), std::string(kHeader) + "\r\nB1|9|_TIME_||||");
}

TEST_F(ReportAssistantTest, AnEntryWithoutALabelHasNoRowAndTheRowsStayWithTheirEntries) {
  const std::string t = write("t.tra", std::string(kHeader) + "\r\n|5|_RUN_||||\r\nSecond|2|_TIME_||||");
  Fill(templates_, {t});
  EXPECT_EQ(run(std::string(kOnTemplates) + "send 1139 LB_GETCOUNT\nexpect 1140 text \"Second\"\nexpect 1135 text \"2\"\n" +
                Retype(1135, "8") + "click 1011\nclick 1013\nclick 1\n"),
            1);
  EXPECT_FALSE(events("send", "\"result\":1").empty()) << trace_text();
  // The unlabelled entry is dropped by the writer; the deleted one went from its own position.
  EXPECT_EQ(read(t), std::string(kHeader) + "\r\nNew Entry 1|1|||||");
}

}  // namespace
}  // namespace tvx::testing
