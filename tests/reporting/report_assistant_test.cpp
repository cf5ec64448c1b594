// The reporting assistant's sheet and its report file page, answered as a person would.
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/afx/exception.h"
#include "report_assistant_fixture.h"

namespace tvx::testing {
namespace {

// First line of nearly all the scripts here: it names the sheet by its caption, and the steps
// after it act on that sheet. The line break at its end belongs to it, since the next step is
// appended straight after.
constexpr const char kSheet[] = "dialog \"Reporting Assistant Options\"\n";
// The data file section that OK and Apply write. It holds two lists, which SectionTexts picks by
// its last argument: 0 for the report paths, 1 for the template paths.
constexpr const char kInfo[] = "Reporting Assistant Information";
// Used to prove that a section is absent. Neither this title nor the one above contains the other,
// so a search for one cannot hit the other by mistake.
constexpr const char kTemplateInfo[] = "Reporting Assistant Template Information";
// Must match what the data file holds before the sheet opens, byte for byte, because the Apply
// test searches for the whole block after a write.
constexpr const char kHostBlock[] = "[Host Section]\nlist\nitem 7 kept\n";


TEST_F(ReportAssistantTest, NullReportListsShowNothingAndGiveZero) {
  // The script is empty, so no step could answer a window. Each call below leaves out one of the
  // two report lists, and the event check at the end shows that no window came up at all, which
  // the result 0 alone would not, as Cancel gives 0 too.
  ScriptSession s("");
  EXPECT_EQ(tvx_dlgs_edit_repasst(nullptr, nullptr, report_templates_, templates_, data_file_.c_str()), 0);
  EXPECT_EQ(tvx_dlgs_edit_repasst(nullptr, reports_, nullptr, templates_, data_file_.c_str()), 0);
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_TRUE(s.events("window").empty());
}

TEST_F(ReportAssistantTest, TheBoxesShowItemZeroOnlyWithAReportPath) {
  struct Case {
    std::vector<std::string> reports, templates;
    const char* report_box;
    const char* template_box;
  };
  const Case cases[] = {
      {{"/r/plant.ics", "/r/other.ics"}, {"/t/plant.tra"}, "/r/plant.ics", "/t/plant.tra"},
      {{""}, {""}, "", ""},
      {{""}, {"/t/plant.tra"}, "", ""},  // a template path shows only beside a report path
      {{}, {}, "", ""},
      {{"/r/plant.ics"}, {}, "/r/plant.ics", ""},
  };
  for (const Case& c : cases) {
    // New lists for each case, deleted at the end of the round, so that no item carries over. The
    // fixture's own lists take no part.
    tvx_list2_handle r = list2_create(), t = list2_create();
    Fill(r, c.reports);
    Fill(t, c.templates);
    // Control numbers used throughout: 1062 is the report box and 1119 the template box; 1008
    // browses for a report, 1011 for a template, 1002 is New; 1 is OK, 2 Cancel and 12321 Apply.
    // Apply stays disabled as long as nothing has been changed.
    ScriptSession s(std::string(kSheet) + "expect 1062 text " + Quoted(c.report_box) + "\nexpect 1119 text " +
                    Quoted(c.template_box) + "\nexpect 12321 enabled 0\nclick 2\n");
    // The fourth argument is null here, and the sheet must open all the same.
    EXPECT_EQ(tvx_dlgs_edit_repasst(nullptr, r, t, nullptr, data_file_.c_str()), 0);
    // The expectations inside a script are not test macros, so a wrong box text shows up only
    // through end() and last_error().
    EXPECT_EQ(s.end(), 0) << c.report_box << ": " << ScriptSession::last_error();
    EXPECT_EQ(Items(r), c.reports);  // nothing changes without a button
    list2_delete(r);
    list2_delete(t);
  }
}

TEST_F(ReportAssistantTest, BrowsingThenCancelKeepsTheNewPairInTheListsAndLeavesTheDataFile) {
  Fill(reports_, {path("old.ics")});
  Fill(report_templates_, {path("old.tra")});
  const std::string report = write("plant.ics", "report");
  const std::string tra = write("plant.tra", "Reporting Assistant Template");
  const std::string before = read(data_file_);
  // Browsing changes the host's lists at once and enables Apply; Cancel does not take the paths
  // back. Only the data file waits for OK or Apply.
  EXPECT_EQ(run(std::string(kSheet) + "click 1008\nfile " + Quoted(report) + "\nexpect 1062 text " + Quoted(report) +
                "\nexpect 12321 enabled 1\nclick 1011\nfile " + Quoted(tra) + "\nexpect 1119 text " + Quoted(tra) +
                "\nclick 2\n"),
            0);
  EXPECT_EQ(Items(reports_), std::vector<std::string>{report});
  EXPECT_EQ(Items(report_templates_), std::vector<std::string>{tra});
  EXPECT_EQ(read(data_file_), before);
  // Equal content would not reveal a rewrite with the same bytes, so the trace is checked for
  // write events as well.
  EXPECT_TRUE(events("file_write").empty()) << trace_text();
}

TEST_F(ReportAssistantTest, AChosenFileThatDoesNotExistIsRefused) {
  Fill(reports_, {path("old.ics")});
  Fill(report_templates_, {path("old.tra")});
  const std::string missing_report = path("missing.ics"), missing_tra = path("missing.tra");
  // Each refusal is one message box. Afterwards both boxes still show the old paths and Apply is
  // still disabled, so a refused file does not count as a change.
  EXPECT_EQ(run(std::string(kSheet) + "click 1008\nfile " + Quoted(missing_report) + "\nmsgbox OK\nclick 1011\nfile " +
                Quoted(missing_tra) + "\nmsgbox OK\nexpect 1062 text " + Quoted(path("old.ics")) +
                "\nexpect 1119 text " + Quoted(path("old.tra")) + "\nexpect 12321 enabled 0\nclick 2\n"),
            0);
  const auto boxes = events("msgbox");
  ASSERT_EQ(boxes.size(), 2u);
  // Events are text with escaped quotes: a quote in the message stands in the trace as a backslash
  // and a quote, which takes three backslashes and a quote in this literal.
  EXPECT_NE(boxes[0].find("\"text\":\"File \\\"" + missing_report + "\\\" does not exist.\",\"caption\":\"Error\",\"icon\":\"error\""),
            std::string::npos)
      << boxes[0];
  EXPECT_NE(boxes[1].find(missing_tra), std::string::npos) << boxes[1];
  EXPECT_EQ(Items(reports_), std::vector<std::string>{path("old.ics")});
  EXPECT_EQ(Items(report_templates_), std::vector<std::string>{path("old.tra")});
}

TEST_F(ReportAssistantTest, TheSuitesOwnReportNamesAreRefusedOnBrowseAndNew) {
  mkdir(path("sub").c_str(), 0700);
  // The name differs from the reserved one in case and lies in a subfolder, so the check has to
  // ignore case and look at the file name alone. The file must exist, or browsing would refuse it
  // as missing instead.
  const std::string reserved = write("sub/ExecSum.ICS", "suite report");
  const std::string refusal =
      "The name of report file cannot be \\\"equip.ics\\\", \\\"projsum.ics\\\", \\\"cashflow.ics\\\" and "
      "\\\"execsum.ics\\\".";
  // Browse gets a reserved name that exists, New one that does not, and both must give the same
  // refusal.
  EXPECT_EQ(run(std::string(kSheet) + "click 1008\nfile " + Quoted(reserved) + "\nmsgbox OK\nclick 1002\nfile " +
                Quoted(path("sub/cashflow.ics")) + "\nmsgbox OK\nexpect 1062 text \"\"\nclick 2\n"),
            0);
  const auto boxes = events("msgbox", refusal);
  EXPECT_EQ(boxes.size(), 2u) << trace_text();
  EXPECT_EQ(read(reserved), "suite report");
  EXPECT_FALSE(std::filesystem::exists(path("sub/cashflow.ics")));
  // Length 0, not one empty item: a refusal must not even put a placeholder in the list.
  EXPECT_EQ(list2_length(reports_), 0);
}

TEST_F(ReportAssistantTest, ChoosingATemplateNeedsNoReportPath) {
  const std::string tra = write("plant.tra", "Reporting Assistant Template");
  EXPECT_EQ(run(std::string(kSheet) + "click 1011\nfile " + Quoted(tra) + "\nclick 1\n"), 1);
  EXPECT_TRUE(events("msgbox").empty());
  // The report list was empty and now has an empty string as item 0, so the chosen template at
  // item 0 of the other list still has a partner.
  EXPECT_EQ(Items(reports_), std::vector<std::string>{""});
  EXPECT_EQ(Items(report_templates_), std::vector<std::string>{tra});
  // An empty report path passes the name check: OK writes the lists as they are.
  EXPECT_EQ(SectionTexts(data_file_, kInfo, 0), std::vector<std::string>{""});
  EXPECT_EQ(SectionTexts(data_file_, kInfo, 1), std::vector<std::string>{tra});
}

TEST_F(ReportAssistantTest, NewCopiesTheBlankReportAndItsCompanion) {
  struct Case {
    const char* name;
    const char* companion;
  };
  // The companion is the report's name with ".ict"; a name without ".ics" gets its extension
  // replaced (or ".ict" added), so that it still stands beside the report.
  const Case cases[] = {{"plant.ics", "plant.ict"}, {"PLANT.ICS", "PLANT.ICT"}, {"plant.rpt", "plant.ict"},
                        {"a.ics.d/plant.ics", "a.ics.d/plant.ict"}};
  // The folder's own name contains ".ics". Replacing the first match in the whole path would give
  // "a.ict.d/plant.ics", so the companion's name must come from the end of the path.
  mkdir(path("a.ics.d").c_str(), 0700);
  for (const Case& c : cases) {
    // Drops the pair the previous case left, so that each case starts without one. In the first
    // round the lists are still empty and there is nothing to drop.
    list2_delete_item_location(reports_, 0);
    list2_delete_item_location(report_templates_, 0);
    EXPECT_EQ(run(std::string(kSheet) + "click 1002\nfile " + Quoted(path(c.name)) + "\nclick 1\n"), 1) << c.name;
    // The blank files end in CR LF, and the copies must keep those bytes unchanged.
    EXPECT_EQ(read(path(c.name)), "blank report\r\n") << c.name;
    EXPECT_EQ(read(path(c.companion)), "blank companion\r\n") << c.name;
    EXPECT_EQ(Items(reports_), std::vector<std::string>{path(c.name)});
  }
}

// Without a usable blank report or companion, New makes nothing, says why and keeps the old pair
// (in the boxes, the host's lists and, after OK, the data file).
TEST_F(ReportAssistantTest, NewWithoutTheBlankFilesSaysWhyAndKeepsTheOldPath) {
  namespace fs = std::filesystem;
  // These are the blank originals in the templates folder, not the files that New makes. The cases
  // below remove or replace them.
  const std::string report = templates_dir_.file("Empty.ics"), companion = templates_dir_.file("RepAsst.ict");
  // One way to make New fail: spoil runs just before the sheet opens, and told is the expected
  // message as the trace spells it, with escaped quotes.
  struct Case {
    const char* name;
    std::function<void()> spoil;
    std::string told;
  };
  const Case cases[] = {
      {"no blank report", [&] { fs::remove(report); },
       "The blank file \\\"Empty.ics\\\" is not in the templates folder " + templates_dir_.path() + "."},
      {"no blank companion", [&] { fs::remove(companion); },
       "The blank file \\\"RepAsst.ict\\\" is not in the templates folder " + templates_dir_.path() + "."},
      {"the blank report is a FIFO", [&] { fs::remove(report), mkfifo(report.c_str(), 0600); },
       "The blank file \\\"" + report + "\\\" cannot be read: it is not a regular file."},
      {"the blank companion is a folder", [&] { fs::remove(companion), fs::create_directory(companion); },
       "The blank file \\\"" + companion + "\\\" cannot be read: it is a folder."},
      {"a folder has the companion's name", [&] { fs::create_directory(path("plant.ict")); },
       "\\\"" + path("plant.ict") + "\\\" is a folder, so the new report's companion cannot be made there."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both blanks are put back first and only then spoiled, so each case has exactly one thing
    // wrong.
    templates_dir_.write("Empty.ics", "blank report\r\n");
    templates_dir_.write("RepAsst.ict", "blank companion\r\n");
    // Clears the companion's place before spoil may put a folder there. Removing a name that does
    // not exist is no error.
    fs::remove(path("plant.ict"));
    c.spoil();
    list2_delete_item_location(reports_, 0);
    list2_delete_item_location(report_templates_, 0);
    Fill(reports_, {path("old.ics")});
    Fill(report_templates_, {path("kept.tra")});
    // The refusal leaves the sheet open with the old pair in its boxes, so the OK that follows
    // succeeds with 1 and writes that old pair.
    EXPECT_EQ(run(std::string(kSheet) + "click 1002\nfile " + Quoted(path("plant.ics")) + "\nmsgbox OK\nexpect 1062 text " +
                  Quoted(path("old.ics")) + "\nexpect 1119 text " + Quoted(path("kept.tra")) + "\nclick 1\n"),
              1);
    const auto told = events("msgbox", c.told);
    ASSERT_EQ(told.size(), 1u) << trace_text();
    EXPECT_NE(told[0].find("No new report was made."), std::string::npos) << told[0];
    // Holds for the companion cases too: when only the companion cannot be made, no report may be
    // left behind without it.
    EXPECT_FALSE(fs::exists(path("plant.ics")));
    EXPECT_EQ(Items(reports_), std::vector<std::string>{path("old.ics")});
    EXPECT_EQ(Items(report_templates_), std::vector<std::string>{path("kept.tra")});
    EXPECT_EQ(SectionTexts(data_file_, kInfo, 0), std::vector<std::string>{path("old.ics")});
    // A FIFO or a folder may now stand under a blank's name. It has to go before the next round
    // writes plain text there, since opening a FIFO can block and a folder cannot be written as a
    // file.
    fs::remove_all(report);
    fs::remove_all(companion);
  }
}

TEST_F(ReportAssistantTest, NewWithoutATemplatesFolderSaysSo) {
  // The same installation, its settings naming no templates folder.
  write("settings.ini", "[install]\nHelpDir = " + dir().path() + "/help\nSourceDir = " + dir().path() + "\n");
  Fill(reports_, {path("old.ics")});
  EXPECT_EQ(run(std::string(kSheet) + "click 1002\nfile " + Quoted(path("plant.ics")) + "\nmsgbox OK\nexpect 1062 text " +
                Quoted(path("old.ics")) + "\nclick 2\n"),
            0);
  // The message names TemplatesDir, the setting that the rewritten file leaves out, so the user
  // learns which one to add.
  EXPECT_EQ(events("msgbox", "The installation names no templates folder (TemplatesDir)").size(), 1u) << trace_text();
  EXPECT_FALSE(std::filesystem::exists(path("plant.ics")));
  EXPECT_EQ(Items(reports_), std::vector<std::string>{path("old.ics")});
}

TEST_F(ReportAssistantTest, NewFindsTheBlankFilesOfAWindowsCopyInAnyCase) {
  // An installation copied from Windows spells the names as its files had them.
  ASSERT_EQ(std::rename(templates_dir_.file("Empty.ics").c_str(), templates_dir_.file("EMPTY.ICS").c_str()), 0);
  // Renaming leaves no file under the exact names, so only a search that ignores case finds them.
  // The copies below still take their spelling from the name the user gave: "plant.ict", not
  // "plant.ICT".
  ASSERT_EQ(std::rename(templates_dir_.file("RepAsst.ict").c_str(), templates_dir_.file("repasst.ICT").c_str()), 0);
  EXPECT_EQ(run(std::string(kSheet) + "click 1002\nfile " + Quoted(path("plant.ics")) + "\nclick 1\n"), 1);
  EXPECT_EQ(read(path("plant.ics")), "blank report\r\n");
  EXPECT_EQ(read(path("plant.ict")), "blank companion\r\n");
}

TEST_F(ReportAssistantTest, NewOverAnExistingReportAsksThenReplacesItAndItsCompanion) {
  const std::string report = write("plant.ics", "the old report");
  write("plant.ict", "the old companion");
  Fill(reports_, {path("other.ics")});
  Fill(report_templates_, {path("kept.tra")});
  // Yes answers the question about the existing file. New replaces only the report half of the
  // pair and leaves the template as it was, and the Cancel at the end undoes neither the files nor
  // the lists.
  EXPECT_EQ(run(std::string(kSheet) + "click 1002\nfile " + Quoted(report) + "\nmsgbox Yes\nexpect 1062 text " +
                Quoted(report) + "\nexpect 1119 text " + Quoted(path("kept.tra")) + "\nclick 2\n"),
            0);
  EXPECT_EQ(read(report), "blank report\r\n");
  EXPECT_EQ(read(path("plant.ict")), "blank companion\r\n");
  EXPECT_EQ(Items(reports_), std::vector<std::string>{report});
  EXPECT_EQ(Items(report_templates_), std::vector<std::string>{path("kept.tra")});
}

TEST_F(ReportAssistantTest, ApplyWritesTheSectionKeepsTheRestAndCancelAfterApplyKeepsIt) {
  const std::string first = write("first.ics", "r1"), second = write("second.ics", "r2");
  // No file is made under this name. Apply writes the template path as it stands in the list; it
  // is browsing that asks for an existing file.
  const std::string tra = path("plant.tra");
  Fill(reports_, {path("old.ics")});
  Fill(report_templates_, {tra});
  const std::string script = std::string(kSheet) + "click 1008\nfile " + Quoted(first) +  // 2, 3
                             "\nclick 12321\n"                                              // 4: Apply
                             "expect 12321 enabled 0\n"                                     // 5
                             "click 1008\nfile " + Quoted(second) +                         // 6, 7
                             "\nclick 2\n";                                                 // 8: Cancel
  // Neither 0 nor 1, so a result that was never set cannot pass for Cancel.
  int16_t result = -1;
  // The snapshots are keyed by script line, counting the dialog line as 1, and show the file just
  // before that step acts: 4 is the state before Apply, 5 the state after it. Index [0] is the
  // first watched file.
  const auto seen = run_watching(script, {data_file_}, &result);
  EXPECT_EQ(result, 0);
  // Before Apply the file is as the host left it; after it, it holds the pair.
  ASSERT_TRUE(seen.count(4) && seen.count(5) && seen.count(8));
  EXPECT_EQ(seen.at(4)[0].find(kInfo), std::string::npos);
  EXPECT_NE(seen.at(5)[0].find("[Reporting Assistant Information]\nlist\nitem 0 " + first + "\nlist\nitem 0 " + tra + "\n"),
            std::string::npos)
      << seen.at(5)[0];
  // Cancel after Apply leaves what Apply wrote; the later browse is only in the lists.
  EXPECT_EQ(read(data_file_), seen.at(5)[0]);
  EXPECT_NE(read(data_file_).find(kHostBlock), std::string::npos) << read(data_file_);
  EXPECT_EQ(Items(reports_), std::vector<std::string>{second});
  // The template page was never shown: it applied nothing.
  EXPECT_EQ(read(data_file_).find(kTemplateInfo), std::string::npos);
}

TEST_F(ReportAssistantTest, AReservedReportPathKeepsTheSheetOpenOnItsPage) {
  // The host itself supplies the reserved name, so neither Browse nor New has checked it. OK must
  // run the same check, again ignoring case.
  Fill(reports_, {path("Equip.ics")});
  Fill(report_templates_, {path("plant.tra")});
  const std::string before = read(data_file_);
  // From the second page, OK shows the first page again with the refusal; Cancel then ends.
  EXPECT_EQ(run(std::string(kSheet) + "key Ctrl+PageDown\nexpect 1138 visible 1\nclick 1\nmsgbox OK\nexpect 1062 visible 1\n"
                                      "expect 1138 visible 0\nclick 2\n"),
            0);
  // Exactly one refusal: the second page does not add one of its own.
  EXPECT_EQ(events("msgbox", "The name of report file cannot be").size(), 1u);
  EXPECT_EQ(read(data_file_), before);
}

// A data file that cannot be written is said on OK, naming it and why, and the sheet stays open
// so that nothing chosen is lost without a word; Cancel then gives 0.
TEST_F(ReportAssistantTest, ADataFileThatCannotBeWrittenIsSaidAndTheSheetStaysOpen) {
  // mkfifo fails if the name is taken, so the data file is removed first. A FIFO also defeats the
  // write when the tests run as root, whom file permissions would not stop.
  std::filesystem::remove(data_file_);
  ASSERT_EQ(::mkfifo(data_file_.c_str(), 0600), 0);
  Fill(reports_, {path("old.ics")});
  Fill(report_templates_, {path("plant.tra")});
  EXPECT_EQ(run(std::string(kSheet) + "click 1\nmsgbox OK\nexpect 1062 visible 1\nclick 2\n"), 0);
  const auto boxes = events("msgbox", "could not be written");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find(data_file_), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("It is not a regular file"), std::string::npos) << boxes[0];
  // The failed attempt is itself in the trace, marked as not written.
  EXPECT_FALSE(events("file_write", "\"written\":false").empty());
}

TEST_F(ReportAssistantTest, CtrlTabAndCtrlPageDownSwitchTheTabs) {
  // The two pages form a ring. Starting on the first, Ctrl+Tab shows the second, Ctrl+PageDown
  // wraps to the first, Ctrl+Shift+Tab wraps back to the second, and Ctrl+PageUp returns to the
  // first. Esc then ends the sheet like Cancel, with 0.
  EXPECT_EQ(run(std::string(kSheet) + "expect 1062 visible 1\nkey Ctrl+Tab\nexpect 1138 visible 1\nexpect 1062 visible 0\n"
                                      "key Ctrl+PageDown\nexpect 1062 visible 1\nkey Ctrl+Shift+Tab\nexpect 1138 visible 1\n"
                                      "key Ctrl+PageUp\nexpect 1062 visible 1\nkey Esc\n"),
            0);
}

TEST_F(ReportAssistantTest, F1OnEitherPageAsksForHelpContext17) {
  EXPECT_EQ(run(std::string(kSheet) + "key F1\nkey Ctrl+Tab\nkey F1\nkey Esc\n"), 0);
  const auto help = events("help");
  ASSERT_EQ(help.size(), 2u) << trace_text();
  // The closing quote is part of the search, so that a context such as 170 would not match.
  for (const auto& h : help) EXPECT_NE(h.find("#17\""), std::string::npos) << h;
}

TEST_F(ReportAssistantTest, AClassLibraryExceptionWhileTheSheetIsUpGivesZero) {
  // The callback throws when the sheet asks the script for its next step, that is, while the sheet
  // is up. The exception is thrown as a pointer, as MFC code does, so whoever catches it has to
  // delete it.
  tvx_auto_set_trace_callback(
      [](const char* line, size_t length, void*) {
        if (std::string_view(line, length).find("\"event\":\"ask\"") != std::string_view::npos)
          throw new CInvalidArgException();
      },
      nullptr);
  const char script[] = "click 1\n";
  // The length leaves out the literal's closing NUL. The step clicks OK, which would give 1, so
  // the 0 below can only come from the exception.
  tvx_auto_begin(script, sizeof script - 1);
  const int16_t r = call(templates_);
  // Taken off before the session ends, so that no later trace line, here or in another test, can
  // throw.
  tvx_auto_set_trace_callback(nullptr, nullptr);
  tvx_auto_end();
  EXPECT_EQ(r, 0);
}

}  // namespace
}  // namespace tvx::testing
