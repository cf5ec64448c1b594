// The entry editor of the template page: how definitions show, the field rules, and when the
// edited entry reaches the template.
#include "report_assistant_fixture.h"

namespace tvx::testing {
namespace {

// Brings up the second page, where the entry editor is. The closing line end matters, because each
// test appends its own script lines straight after this text.
constexpr const char kOnTemplates[] = "dialog \"Reporting Assistant Options\"\nkey Ctrl+Tab\n";
constexpr const char kHeader[] = "Reporting Assistant Template";

// The value goes into the script line as it stands, so a text has to arrive in quotes, by Quoted
// or written out, while a checked or enabled state is a bare 0 or 1.
std::string expect(int id, const char* what, const std::string& value) {
  return "expect " + std::to_string(id) + " " + what + " " + value + "\n";
}

class EntryEditorTest : public ReportAssistantTest {
 protected:
  // A template of the given entry lines, listed and opened on the second page.
  std::string open_template(const std::vector<std::string>& lines) {
    // The line break goes before each entry, so the last one has none after it. The expected files
    // in the tests are spelled the same way.
    std::string text = kHeader;
    for (const std::string& l : lines) text += "\r\n" + l;
    template_ = write("t.tra", text);
    // Fill appends, so a test that opens a second template must first delete item 0 of the list,
    // or the earlier path would still be listed ahead of the new one.
    Fill(templates_, {template_});
    return kOnTemplates;
  }
  // Reads the file from disk on every call, so it shows what the last run of the dialog left
  // there.
  std::string saved() const { return read(template_); }
  std::string template_;
};

TEST_F(EntryEditorTest, EachDefinitionShowsInTheFields) {
  // The last four fields are states of the controls. In these cases 1134 is enabled only for the
  // CashFlow.ics source, 1129 whenever the source is an .ics file, and 1128 then too unless the
  // column is the _END_ marker.
  struct Case {
    const char* line;
    const char* display;
    const char* source;
    const char* column;
    const char* row;
    int end_checked, end_enabled, column_spin, row_spin;
  };
  const Case cases[] = {
      {"Total Cost|2||CashFlow.ics|_END_|15|", "2", "CashFlow.ics", "_END_", "15", 1, 1, 0, 1},
      {"Cash|3||cashflow.ICS|C|4|", "3", "CashFlow.ics", "C", "4", 0, 1, 1, 1},
      {"Run|1|_RUN_||||", "1", "Run Number", "", "", 0, 0, 0, 0},
      {"Descr|5|_descr_||||", "5", "Entry Description", "", "", 0, 0, 0, 0},
      {"Wide|27||Equip.ics|AA|3|", "27", "Equip.ics", "AA", "3", 0, 0, 1, 1},
      {"Exec|6||Execsum.ics|IP|10000|", "6", "ExecSum.ics", "IP", "10000", 0, 0, 1, 1},
      {"Lower|7||Projsum.ics|ab|9|", "7", "Projsum.ics", "AB", "9", 0, 0, 1, 1},
      // Not the system's own: shown as the blank source, column "A", numbers as read.
      {"Odd|8|_WHAT_||||", "8", "", "", "", 0, 0, 0, 0},
      {"End elsewhere|9||Equip.ics|_END_|2|", "9", "Equip.ics", "A", "2", 0, 0, 1, 1},
      {"Bad letters|10||Equip.ics|A1|3|", "10", "Equip.ics", "A", "3", 0, 0, 1, 1},
      {"Far|300||Equip.ics|B|12000|", "300", "Equip.ics", "B", "12000", 0, 0, 1, 1},
      {"No column||_TIME_||||", "", "Time", "", "", 0, 0, 0, 0},
      // Fewer than five fields: the label and nothing else.
      {"Short|4|_TIME_", "", "", "", "", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Takes out the path that the round before added; in the first round the list is still empty.
    list2_delete_item_location(templates_, 0);
    // The label is the text before the first bar, so "Short|4|_TIME_" must show "Short" even
    // though its other fields stay blank.
    const std::string label = std::string(c.line).substr(0, std::string(c.line).find('|'));
    EXPECT_EQ(run(open_template({c.line}) + expect(1140, "text", Quoted(label)) + expect(1135, "text", Quoted(c.display)) +
                  expect(1124, "text", Quoted(c.source)) + expect(1123, "text", Quoted(c.column)) +
                  expect(1125, "text", Quoted(c.row)) + expect(1134, "checked", std::to_string(c.end_checked)) +
                  expect(1134, "enabled", std::to_string(c.end_enabled)) +
                  expect(1128, "enabled", std::to_string(c.column_spin)) +
                  expect(1129, "enabled", std::to_string(c.row_spin)) + "click 2\n"),
              0);
  }
}

TEST_F(EntryEditorTest, LeavingANumberBoxHoldsItToItsRange) {
  // A number is corrected when Tab leaves its box: 300 comes down to 250 and 12000 to 10000, while
  // an empty box and a 0 both become 1. The last correction leaves the row at 1, and the spin is
  // then asked for its own position, which must agree with the box.
  EXPECT_EQ(run(open_template({"Cell|2||Equip.ics|B|4|"}) + Retype(1135, "300") + "key Tab\n" +
                expect(1135, "text", "\"250\"") + Retype(1135, "") + "key Tab\n" + expect(1135, "text", "\"1\"") +
                Retype(1125, "12000") + "key Tab\n" + expect(1125, "text", "\"10000\"") + Retype(1125, "0") + "key Tab\n" +
                expect(1125, "text", "\"1\"") + "send 1129 UDM_GETPOS32\nclick 1\n"),
            1);
  EXPECT_FALSE(events("send", "\"result\":1").empty());
  EXPECT_EQ(saved(), std::string(kHeader) + "\r\nCell|1||Equip.ics|B|1|");
}

TEST_F(EntryEditorTest, TheArrowsMoveWithinTheRangeAndNoFurther) {
  // A click at the middle of a spin is on its lower arrow.
  EXPECT_EQ(run(open_template({"Cell|250||Equip.ics|B|1|"}) + "click 1136\n" + expect(1135, "text", "\"249\"") +
                "click 1129\n" + expect(1125, "text", "\"1\"") + "click 1128\n" + expect(1123, "text", "\"A\"") +
                "click 1128\n" + expect(1123, "text", "\"A\"") + "click 1\n"),
            1);
  EXPECT_EQ(saved(), std::string(kHeader) + "\r\nCell|249||Equip.ics|A|1|");
}

TEST_F(EntryEditorTest, SwitchingTheSourceUnlocksOrBlanksTheCell) {
  // Equip.ics fills the blank cell with A and 1 and enables both spins, and going back to Time
  // blanks it again. The cell typed after the third switch is what gets saved, and the _TIME_
  // field is empty by then.
  EXPECT_EQ(run(open_template({"When|3|_TIME_||||"}) + expect(1123, "text", "\"\"") + "select 1124 \"Equip.ics\"\n" +
                expect(1123, "text", "\"A\"") + expect(1125, "text", "\"1\"") + expect(1128, "enabled", "1") +
                expect(1129, "enabled", "1") + expect(1134, "enabled", "0") + "select 1124 \"Time\"\n" +
                expect(1123, "text", "\"\"") + expect(1125, "text", "\"\"") + expect(1128, "enabled", "0") +
                "select 1124 \"Projsum.ics\"\n" + Retype(1123, "ab") + Retype(1125, "12") + "click 1\n"),
            1);
  // Letters are stored as typed.
  EXPECT_EQ(saved(), std::string(kHeader) + "\r\nWhen|3||Projsum.ics|ab|12|");
}

TEST_F(EntryEditorTest, UseEndPeriodColumnPutsTheMarkerAndUncheckingBlanksTheColumn) {
  // The second entry is never selected, so it must come through the save unchanged.
  const std::vector<std::string> lines = {"Total|2||CashFlow.ics|C|15|", "Other|3|_RUN_||||"};
  EXPECT_EQ(run(open_template(lines) + expect(1134, "enabled", "1") + "click 1134\n" + expect(1123, "text", "\"_END_\"") +
                expect(1128, "enabled", "0") + "click 1\n"),
            1);
  EXPECT_EQ(saved(), std::string(kHeader) + "\r\nTotal|2||CashFlow.ics|_END_|15|\r\nOther|3|_RUN_||||");
  list2_delete_item_location(templates_, 0);
  // Unchecking does not bring back a letter: the column is left empty and is saved so, as two bars
  // in a row before the 15.
  EXPECT_EQ(run(open_template({"Total|2||CashFlow.ics|_END_|15|"}) + "click 1134\n" + expect(1123, "text", "\"\"") +
                expect(1128, "enabled", "1") + "click 1\n"),
            1);
  EXPECT_EQ(saved(), std::string(kHeader) + "\r\nTotal|2||CashFlow.ics||15|");
}

TEST_F(EntryEditorTest, TheEntryIsCommittedOnEachTrigger) {
  // On a selection change (the label box never had the focus), on New Entry, and on apply.
  EXPECT_EQ(run(open_template({"A|1|_RUN_||||", "B|2|_TIME_||||"}) + Retype(1135, "11") + "select 1139 item 1\n" +
                expect(1140, "text", "\"B\"") + Retype(1135, "12") + "click 1013\n" + expect(1140, "text", "\"New Entry 1\"") +
                "select 1124 \"Entry Description\"\nclick 1\n"),
            1);
  EXPECT_EQ(saved(), std::string(kHeader) + "\r\nA|11|_RUN_||||\r\nB|12|_TIME_||||\r\nNew Entry 1|1|_DESCR_||||");
}

TEST_F(EntryEditorTest, ColumnLettersTypedInLowerCaseShowInCapitalsNextTime) {
  // Selecting the other entry and coming back makes the editor fill its fields afresh from the
  // entry, and that is when "ac" turns into "AC".
  EXPECT_EQ(run(open_template({"A|1||Equip.ics|B|2|", "B|2|_RUN_||||"}) + Retype(1123, "ac") + "select 1139 item 1\n" +
                "select 1139 item 0\n" + expect(1123, "text", "\"AC\"") + "click 2\n"),
            0);
}

// "|" ends a label in the file: typed or pasted into the label box it is taken out at once with a
// message, so "Cost|Basis" is saved as one label with its source.
TEST_F(EntryEditorTest, ABarIsKeptOutOfTheLabelWithAMessage) {
  // The first half types the bar and the second pastes it over B's label, each answering its own
  // message box. After the first message the focus must still be in the label box, so that typing
  // can go on to "CostBasis".
  EXPECT_EQ(run(open_template({"A|1|_RUN_||||", "B|2|_TIME_||||"}) + Retype(1140, "Cost|") + "msgbox OK\n" +
                expect(1140, "text", "\"Cost\"") + expect(1140, "focused", "1") + "key End\ntype 1140 \"Basis\"\n" +
                "select 1139 item 1\nkey Tab\nclipboard \"Run|No\"\nclick 1140\nkey Home\nkey Shift+End\nkey Ctrl+V\n"
                "msgbox OK\n" + expect(1140, "text", "\"RunNo\"") + "click 1\n"),
            1);
  const auto told = events("msgbox", "A column label cannot contain");
  // One message for the typed bar and one for the pasted bar. The count is asserted because the
  // next check reads the first element.
  ASSERT_EQ(told.size(), 2u) << trace_text();
  EXPECT_NE(told[0].find("\"icon\":\"warning\""), std::string::npos) << told[0];
  EXPECT_EQ(saved(), std::string(kHeader) + "\r\nCostBasis|1|_RUN_||||\r\nRunNo|2|_TIME_||||");
}

TEST_F(EntryEditorTest, LeavingTheLabelMarksThePageEvenWithoutAChange) {
  // Typing an empty text only puts the focus in the label box, and Tab then leaves it. That alone
  // enables 12321, clicking it disables it again, and the call still returns 0 when closed with
  // click 2.
  EXPECT_EQ(run(open_template({"A|1|_RUN_||||"}) + expect(12321, "enabled", "0") + "type 1140 \"\"\nkey Tab\n" +
                expect(12321, "enabled", "1") + "click 12321\n" + expect(12321, "enabled", "0") + "click 2\n"),
            0);
  // Nothing was changed, so the file is not rewritten.
  EXPECT_TRUE(events("file_write", template_).empty()) << trace_text();
}

}  // namespace
}  // namespace tvx::testing
