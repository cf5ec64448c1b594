// The template editor page: the template list, the entries, and what apply writes.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "report_assistant_fixture.h"
#include "reporting/template_file.h"

namespace tvx::testing {
namespace {

// Drives the second page of the sheet, where templates and their entries are edited, and checks
// the files and the data section that come out. Opening a template reads it into the page; edits
// stay there, apart for each template, until Apply or OK writes them back, and Cancel drops what
// was not applied. An edit is taken over when focus leaves its box, another template is selected
// or OK is clicked. Control ids are per page: 1008 and 1011, which browse on the first page, make
// a new template and delete an entry here.
constexpr const char kOnTemplates[] = "dialog \"Reporting Assistant Options\"\nkey Ctrl+Tab\n";
constexpr const char kTemplateInfo[] = "Reporting Assistant Template Information";
constexpr const char kHeader[] = "Reporting Assistant Template";
constexpr const char kCosts[] = "Reporting Assistant Template\r\nTotal Cost|2||CashFlow.ics|_END_|15|\r\nRun|1|_RUN_||||";


TEST_F(ReportAssistantTest, TheFirstTemplateOpensAndRenamingAnEntryReplacesItsRowInPlace) {
  const std::string costs = write("costs.tra", kCosts);
  Fill(templates_, {costs});
  // 1138 lists the templates, 1139 the entries; 1140 holds the label and 1135 the number. Tab
  // takes focus out of the label box, which commits the new text; the row keeps position 0 and
  // LB_GETCOUNT still gives 2.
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

TEST_F(ReportAssistantTest, OnlyTemplatesWhoseEntriesChangedAreWrittenBack) {
  // Made by hand: LF line ends and a final line break, which a rewrite would change.
  const std::string a = write("a.tra", "Reporting Assistant Template\nRun|1|_RUN_||||\n");
  const std::string b = write("b.tra", "Reporting Assistant Template\nTime|3|_TIME_||||\n");
  const std::string c = write("c.tra", "Reporting Assistant Template\nRun|1|_RUN_||||\n");
  Fill(templates_, {b, a});  // the list box sorts: a is row 0 and opens
  // Opened (and its first entry shown and left in the editor), never changed: OK leaves it.
  EXPECT_EQ(run(std::string(kOnTemplates) + "expect 1138 selection " + Quoted(a) + "\nexpect 12321 enabled 0\nclick 1\n"), 1);
  EXPECT_EQ(read(a), "Reporting Assistant Template\nRun|1|_RUN_||||\n");
  EXPECT_EQ(read(b), "Reporting Assistant Template\nTime|3|_TIME_||||\n");
  EXPECT_TRUE(events("file_write", a).empty()) << trace_text();
  EXPECT_TRUE(events("file_write", b).empty()) << trace_text();
  // An entry changed: that template is written, in the template format.
  list2_delete_item_location(templates_, 0);
  list2_delete_item_location(templates_, 0);
  Fill(templates_, {c});
  EXPECT_EQ(run(std::string(kOnTemplates) + Retype(1135, "4") + "click 1\n"), 1);
  EXPECT_EQ(read(c), "Reporting Assistant Template\r\nRun|4|_RUN_||||");
}

TEST_F(ReportAssistantTest, OpeningAndLeavingATemplateKeepsWhatTheEditorCannotShow) {
  // Bytes after the fifth field, a lower-case column and a field the editor shows otherwise: the
  // entry is shown, its fields visited and left unchanged, and the file is not touched.
  const std::string text = "Reporting Assistant Template\r\nA|1||Equip.ics|b|3|extra|\r\nB|2|_TIME_||||";
  const std::string t = write("t.tra", text);
  Fill(templates_, {t});
  EXPECT_EQ(run(std::string(kOnTemplates) + "expect 1123 text \"B\"\nkey Tab\nselect 1139 item 1\nselect 1139 item 0\n"
                "click 12321\nclick 1\n"),
            1);
  EXPECT_EQ(read(t), text);
  EXPECT_TRUE(events("file_write", t).empty()) << trace_text();
}

// Lines the reader could not take as entries (a NUL byte, no "|", an entry without a label, the
// header again) would be lost by a rewrite: an edit there asks first, and No keeps the file.
TEST_F(ReportAssistantTest, ATemplateWithLinesThatAreNotEntriesIsReplacedOnlyWhenThePersonSaysSo) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"a NUL byte", std::string(kHeader) + std::string("\r\nA|1|_RUN_||||\0kept\r\nB|2|_TIME_||||", 36)},
      {"a line without |", std::string(kHeader) + "\r\nA|1|_RUN_||||\r\nnotes of the plant\r\nB|2|_TIME_||||"},
      {"an entry without a label", std::string(kHeader) + "\r\nA|1|_RUN_||||\r\n|5|_RUN_||||"},
      {"another first line", "Templates of the plant\r\nA|1|_RUN_||||"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string t = write("t.tra", c.text);
    list2_delete_item_location(templates_, 0);
    Fill(templates_, {t});
    // No: the file stays as it was, and OK still ends the sheet.
    EXPECT_EQ(run(std::string(kOnTemplates) + Retype(1140, "Renamed") + "key Tab\nclick 1\nmsgbox No\n"), 1);
    EXPECT_EQ(read(t), c.text);
    const auto asked = events("msgbox", "holds lines that are not entries");
    ASSERT_EQ(asked.size(), 1u) << trace_text();
    EXPECT_NE(asked[0].find(t), std::string::npos) << asked[0];
    EXPECT_NE(asked[0].find("\"buttons\":[\"Yes\",\"No\"]"), std::string::npos) << asked[0];
    // Yes: replaced with the entries shown.
    EXPECT_EQ(run(std::string(kOnTemplates) + Retype(1140, "Renamed") + "key Tab\nclick 1\nmsgbox Yes\n"), 1);
    EXPECT_EQ(read(t).rfind(std::string(kHeader) + "\r\nRenamed|1|_RUN_||||", 0), 0u) << read(t);
  }
}

TEST_F(ReportAssistantTest, OnlyTemplatesThatWereOpenedAreWrittenBack) {
  const std::string a = write("a.tra", "Reporting Assistant Template\nRun|1|_RUN_||||\n");
  const std::string b = write("b.tra", "Reporting Assistant Template\nTime|3|_TIME_||||\n");
  Fill(templates_, {b, a});  // the list box sorts: a is row 0 and opens
  EXPECT_EQ(run(std::string(kOnTemplates) + Retype(1135, "5") + "click 1\n"), 1);
  EXPECT_EQ(read(a), "Reporting Assistant Template\r\nRun|5|_RUN_||||");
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
  // Two Applies, two writes: Cancel must not add a third for the pending edit.
  EXPECT_EQ(events("file_write", costs).size(), 2u);
}

TEST_F(ReportAssistantTest, NewEntryTakesTheNextFreeLabelAndDisplayColumn) {
  const std::string t = write("t.tra", std::string(kHeader) + "\r\nNew Entry 1|1|||||\r\nNew Entry 2|2|_RUN_||||\r\nX|3|_TIME_||||");
  Fill(templates_, {t});
  // Labels 1 and 2 are taken, so the new one is New Entry 3; columns 1 to 3 are in use, so it gets
  // 4. It lands on row 3, counted from 0, after the three existing rows.
  EXPECT_EQ(run(std::string(kOnTemplates) +
                "click 1013\nexpect 1139 selection 3\nexpect 1139 selection \"New Entry 3\"\nexpect 1140 focused 1\n"
                "expect 1140 text \"New Entry 3\"\nexpect 1135 text \"4\"\nexpect 1124 text \"\"\nexpect 1123 enabled 1\n"
                "send 1140 EM_GETSEL\nclick 1\n"),
            1);
  // Selection 0 to 11 is the whole of "New Entry 3", 11 characters, so typing replaces the label
  // at once.
  EXPECT_FALSE(events("send", "\"wparam_out\":0,\"lparam_out\":11").empty()) << trace_text();
  EXPECT_EQ(read(t), std::string(kHeader) +
                         "\r\nNew Entry 1|1|||||\r\nNew Entry 2|2|_RUN_||||\r\nX|3|_TIME_||||\r\nNew Entry 3|4|||||");
}

// The file's _RUN_ shows in box 1124 as Run Number. The first delete moves Run from row 1 to row 0
// and shows it; the second leaves an empty page with the delete button still enabled.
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
  // The label is changed just before the removal, so the edit must be dropped with the template
  // and not written on the way out.
  EXPECT_EQ(run(std::string(kOnTemplates) + Retype(1140, "Changed") +
                "click 1009\nsend 1138 LB_GETCOUNT\nsend 1139 LB_GETCOUNT\nexpect 1013 enabled 0\nexpect 1011 enabled 0\n"
                "expect 1140 text \"\"\nexpect 1135 text \"\"\nexpect 1124 text \"\"\nclick 1\n"),
            1);
  EXPECT_EQ(read(costs), kCosts);  // removed from the list, not deleted, and not written
  EXPECT_EQ(events("send", "\"result\":0").size(), 2u) << trace_text();
  EXPECT_EQ(list2_length(templates_), 0);
  const auto names = datafile::section_names(data_file_);
  // The section itself must exist although the list is empty; without a host list it is not
  // written at all. The value_or below lets the empty list be either absent or without items.
  EXPECT_NE(std::find(names.begin(), names.end(), kTemplateInfo), names.end());
  EXPECT_EQ(SectionTexts(data_file_, kTemplateInfo, 0).value_or(std::vector<std::string>{}), std::vector<std::string>{});
}

TEST_F(ReportAssistantTest, AddTakesAnExistingFileAndIgnoresAMissingOne) {
  const std::string costs = write("costs.tra", kCosts);
  // There is no msgbox line after the missing file, so the page has to pass over it in silence,
  // with the count still 0 and the new entry button disabled.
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
  // The sheet ended with Cancel, so these headers were written by New itself when the file was
  // chosen.
  EXPECT_EQ(read(path("fresh.tra")), kHeader);
  EXPECT_EQ(read(costs), kHeader);
  EXPECT_EQ(events("send", "\"result\":0").size(), 2u) << trace_text();
  // costs.tra was in the list already and must not appear twice.
  EXPECT_EQ(Items(templates_), (std::vector<std::string>{costs, path("fresh.tra")}));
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
  // Each of the two gets its own message when it opens, without the Error caption that a missing
  // file gets on the first page.
  const auto boxes = events("msgbox", "\"text\":\"Cannot open the specified Template File\"");
  ASSERT_EQ(boxes.size(), 2u) << trace_text();
  EXPECT_EQ(boxes[0].find("\"caption\":\"Error\""), std::string::npos) << boxes[0];
  // A missing file is made with the entries; an existing one that could not be read is left.
  EXPECT_EQ(read(missing), std::string(kHeader) + "\r\nNew Entry 1|1|||||");
  EXPECT_TRUE(std::filesystem::is_directory(path("folder.tra")));
}

// A template that cannot be written is said on Apply and on OK, and the sheet stays open with its
// entries (on OK too: nothing is lost without a word); Cancel then ends it.
TEST_F(ReportAssistantTest, ATemplateThatCannotBeWrittenIsSaidAndTheSheetStaysOpen) {
  const std::string unwritable = path("no-such-folder/new.tra");
  Fill(templates_, {unwritable});
  EXPECT_EQ(run(std::string(kOnTemplates) + "msgbox OK\nclick 1013\nkey Tab\nclick 12321\nmsgbox OK\n"
                "dialog \"Reporting Assistant Options\"\nexpect 1139 selection \"New Entry 1\"\nclick 1\nmsgbox OK\n"
                "dialog \"Reporting Assistant Options\"\nexpect 1139 selection \"New Entry 1\"\nclick 2\n"),
            0);
  const auto told = events("msgbox", "could not be written");
  ASSERT_EQ(told.size(), 2u) << trace_text();
  for (const std::string& box : told) {
    EXPECT_NE(box.find(unwritable), std::string::npos) << box;
    EXPECT_NE(box.find("\"icon\":\"error\""), std::string::npos) << box;
  }
  EXPECT_FALSE(std::filesystem::exists(unwritable));
  EXPECT_EQ(SectionTexts(data_file_, kTemplateInfo, 0), std::nullopt) << "nothing more is stored";
}

TEST_F(ReportAssistantTest, ANewTemplateThatCannotBeWrittenIsSaidAndNotListed) {
  const std::string unwritable = path("no-such-folder/new.tra");
  EXPECT_EQ(run(std::string(kOnTemplates) + "click 1008\nfile " + Quoted(unwritable) + "\nmsgbox OK\n" +
                "send 1138 LB_GETCOUNT\nclick 2\n"),
            0);
  const auto told = events("msgbox", "could not be written");
  ASSERT_EQ(told.size(), 1u) << trace_text();
  EXPECT_NE(told[0].find(unwritable), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("No such file or directory"), std::string::npos) << told[0];  // the writer's reason
  EXPECT_FALSE(events("send", "\"result\":0").empty()) << trace_text();
  EXPECT_EQ(Items(templates_), std::vector<std::string>{});
}

TEST_F(ReportAssistantTest, WithoutAHostTemplateListThePageStartsEmptyAndStoresNoList) {
  const std::string costs = write("costs.tra", kCosts);
  // No Tab follows the typing, so OK itself has to commit the label. The final false hands over a
  // null list: template files are still edited and saved, but no section records them.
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
  // Neither number is left with Tab; selecting the other template commits it, and it has to go to
  // the template being left. Back on a.tra the box must show 7, its pending edit, and not the 1
  // that the file began with.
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
                Retype(1135, "8") + "click 1011\nclick 1013\nclick 1\nmsgbox Yes\n"),
            1);
  EXPECT_FALSE(events("send", "\"result\":1").empty()) << trace_text();
  // The unlabelled entry is dropped by the writer (asked first, as the file holds more than the
  // rows show); the deleted one went from its own position.
  EXPECT_EQ(read(t), std::string(kHeader) + "\r\nNew Entry 1|1|||||");
}

}  // namespace
}  // namespace tvx::testing
