// Printing the error list through the printer chooser's "Print to PDF file": the PDF's pages and
// text read back with poppler's pdfinfo and pdftotext.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "message_list_harness.h"
#include "platform/gdi/printing.h"

namespace tvx::testing {
namespace {

// Prints the error list to a PDF and reads the result back through command line tools. Each test
// writes a message file, opens the list on it, and lets a script press Print, answer the chooser
// and press Close while the host loop runs. The PDF's page count and text are then compared with
// numbers derived from the printer's own font metrics, so no page size is fixed here. Tool
// presence is the exit status of the shell's command -v, with its output discarded.
bool HaveTool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

std::string CommandOutput(const std::string& command) {
  std::string out;
  // The deleter runs pclose on every way out, and unique_ptr skips it for a null pipe. A command
  // that fails is not reported apart: the caller just gets whatever it wrote, possibly nothing.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
  return out;
}

int PdfPages(const std::string& pdf) {
  const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
  const std::size_t at = info.find("Pages:");
  // The 6 skips "Pages:" itself and atoi skips the blanks after it, so "Pages:   3" gives 3.
  // Without that label the answer is -1, which no expected page count equals.
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

// Lines of the printer's default font on one page of the PDF destination.
int LinesPerPdfPage() {
  // This job exists only for its device context, whose metrics belong to the printer and not the
  // screen; /dev/null takes the output. The integer division drops a partial line at the foot of
  // the page.
  gdi::PrintJob job(gdi::pdf_file_destination(), "/dev/null");
  gdi::TextMetrics tm{};
  job.dc()->get_text_metrics(&tm);
  return job.dc()->get_device_caps(gdi::VERTRES) / (tm.tmHeight + tm.tmExternalLeading);
}

class ErrorListPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTool("pdfinfo") || !HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
    // The list opens before its script runs: headless is asked for.
    ASSERT_EQ(tvx_host_set_presenter("headless"), 0);
  }
  void TearDown() override { tvx_dlgs_close_errors(0); }

  // Prints the list of text through its Print button to a PDF; the PDF's path.
  std::string print_list(const std::string& text, const char* name = "errors") {
    const std::string file = inst_.dir().write(std::string(name) + ".txt", text);
    const std::string pdf = inst_.dir().file(std::string(name) + ".pdf");
    EXPECT_EQ(tvx_dlgs_show_errors(nullptr, file.c_str()), 1);
    // The list is named twice because the script returns to it after the chooser. Button 1004
    // prints; 1003 hides the list, which is what ends the host loop.
    ScriptSession s("dialog \"Capital Cost Errors\"\nclick 1004\nprint \"pdf:" + pdf +
                    "\"\ndialog \"Capital Cost Errors\"\nclick 1003\n");
    RunHostLoopWhileTheListShows();
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    const auto jobs = s.events("print");
    // EXPECT and not ASSERT: a fatal assertion needs a void function, and this one returns the
    // path.
    EXPECT_EQ(jobs.size(), 1u);
    // The Close button only hid the list, so it must be closed here before another can be shown.
    tvx_dlgs_close_errors(0);
    return pdf;
  }

  TestInstallation inst_;
};

TEST_F(ErrorListPrint, ALongListPrintsEveryLineOnAsManyPagesAsItNeeds) {
  const int per_page = LinesPerPdfPage();
  ASSERT_GT(per_page, 10);
  // Two full pages and 7 lines more: with 60 lines a page that is 127 lines, on pages of 60, 60
  // and 7. The check above keeps those 7 within one page.
  const int lines = per_page * 2 + 7;
  std::string text;
  for (int i = 0; i < lines; ++i) text += "Message " + std::to_string(i) + " of the evaluation\r\n";
  const std::string pdf = print_list(text);
  EXPECT_EQ(PdfPages(pdf), 3);
  const std::string printed = CommandOutput("pdftotext -layout '" + pdf + "' -");
  std::size_t at = 0;
  for (int i = 0; i < lines; ++i) {
    const std::string want = "Message " + std::to_string(i) + " of the evaluation";
    const std::size_t found = printed.find(want, at);
    ASSERT_NE(found, std::string::npos) << want << " is missing or out of order";
    // Searching on from the end of the last match makes the order count as well as the presence.
    at = found + want.size();
  }
}

TEST_F(ErrorListPrint, AListThatFillsItsPagesExactlyHasNoBlankPageAfterThem) {
  const int per_page = LinesPerPdfPage();
  std::string text;
  // The last row ends with a line break too, and the empty rest behind it must not open a third
  // page.
  for (int i = 0; i < per_page * 2; ++i) text += "row " + std::to_string(i) + "\r\n";
  EXPECT_EQ(PdfPages(print_list(text)), 2);
}

TEST_F(ErrorListPrint, LongLinesWrapAtWordsOnThePage) {
  std::string line;
  for (int i = 0; i < 60; ++i) line += "word" + std::to_string(i) + " ";
  const std::string pdf = print_list(line + "\r\nlast line\r\n", "wrapped");
  EXPECT_EQ(PdfPages(pdf), 1);
  const std::string printed = CommandOutput("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(printed.find("word0 word1"), std::string::npos) << printed;
  EXPECT_NE(printed.find("word59"), std::string::npos) << printed;
  EXPECT_NE(printed.find("last line"), std::string::npos) << printed;
  // No word is cut in two by the wrap.
  for (int i = 0; i < 60; ++i) EXPECT_NE(printed.find("word" + std::to_string(i)), std::string::npos) << i;
  EXPECT_GT(std::count(printed.begin(), printed.end(), '\n'), 2) << "the line wrapped";
}

TEST_F(ErrorListPrint, CancelInTheChooserPrintsNothing) {
  const std::string file = inst_.dir().write("c.txt", kMessageText);
  ASSERT_EQ(tvx_dlgs_show_errors(nullptr, file.c_str()), 1);
  // After the cancel the script expects the list again, so the chooser must return to it and leave
  // it usable.
  ScriptSession s("dialog \"Capital Cost Errors\"\nclick 1004\nprint cancel\ndialog \"Capital Cost Errors\"\nclick 1003\n");
  RunHostLoopWhileTheListShows();
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  EXPECT_TRUE(s.events("print").empty());
}

// While the job runs, a progress window stands in the chooser's place: the pages are counted,
// then printed "page n of N"; Cancel there stops the job, and no file is left, neither the PDF nor
// the temporary file its pages went to.
TEST_F(ErrorListPrint, TheJobShowsItsProgressAndCancelLeavesNoFile) {
  const int per_page = LinesPerPdfPage();
  std::string text;
  for (int i = 0; i < per_page * 3 - 4; ++i) text += "Message " + std::to_string(i) + "\r\n";
  const std::string file = inst_.dir().write("progress.txt", text);
  const std::string pdf = inst_.dir().file("progress.pdf");
  struct Case {
    const char* name;
    std::string while_printing;  // the script's lines for the progress window
    bool completed;
    std::string cancel_record;   // its fields, when the person stopped the job
  };
  const Case cases[] = {
      {"nobody acts on it", "", true, ""},
      {"Cancel while the pages are counted",
       "dialog \"Printing\"\nexpect 1000 text \"Counting pages: 1\"\nclick 2\n", false, "\"printed\":0,\"pages\":0"},
      // Tab moves the focus round the one button: it only lets the job go on a step.
      {"Cancel after the first page",
       "dialog \"Printing\"\nkey Tab\nkey Tab\nkey Tab\nexpect 1000 text \"Printing page 1 of 3\"\nkey Tab\n"
       "expect 1000 text \"Printing page 2 of 3\"\nclick 2\n",
       false, "\"printed\":1,\"pages\":3"},
      {"Esc after the first page", "dialog \"Printing\"\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Esc\n", false,
       "\"printed\":1,\"pages\":3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(pdf);
    ASSERT_EQ(tvx_dlgs_show_errors(nullptr, file.c_str()), 1);
    HWND list = ErrorListWindow();
    ScriptSession s("dialog \"Capital Cost Errors\"\nclick 1004\nprint \"pdf:" + pdf + "\"\n" + c.while_printing +
                    "dialog \"Capital Cost Errors\"\nclick 1003\n");
    RunHostLoopWhileTheListShows();
    EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
    const auto jobs = s.events("print");
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_NE(jobs[0].find(c.completed ? "\"completed\":true" : "\"completed\":false"), std::string::npos) << jobs[0];
    EXPECT_EQ(std::filesystem::exists(pdf), c.completed);
    const auto cancels = s.events("print_cancel");
    ASSERT_EQ(cancels.size(), c.cancel_record.empty() ? 0u : 1u);
    if (!cancels.empty()) EXPECT_NE(cancels[0].find(c.cancel_record), std::string::npos) << cancels[0];
    if (c.completed) EXPECT_EQ(PdfPages(pdf), 3);
    // The window was traced as it went, with the last line it showed.
    const auto windows = s.events("window");
    const auto progress = std::find_if(windows.begin(), windows.end(), [](const std::string& w) {
      return w.find("\"caption\":\"Printing\"") != std::string::npos;
    });
    ASSERT_NE(progress, windows.end());
    if (c.completed) EXPECT_NE(progress->find("Printing page 3 of 3"), std::string::npos) << *progress;
    // Nothing else is left beside the list's file; the list works again.
    for (const auto& entry : std::filesystem::directory_iterator(inst_.dir().path()))
      EXPECT_TRUE(entry.path().extension() != ".pdf" || c.completed) << entry.path();
    EXPECT_TRUE(IsWindowEnabled(list));
    tvx_dlgs_close_errors(0);
  }
}

// A CUPS queue named by TVX_TEST_PRINTER gets the same job (left out by default: it prints paper).
TEST_F(ErrorListPrint, ACupsQueueGetsTheSameJob) {
  const char* queue = std::getenv("TVX_TEST_PRINTER");
  if (!queue || !*queue) GTEST_SKIP() << "set TVX_TEST_PRINTER to a CUPS queue to print on it";
  const std::string file = inst_.dir().write("q.txt", kMessageText);
  ASSERT_EQ(tvx_dlgs_show_errors(nullptr, file.c_str()), 1);
  ScriptSession s(std::string("dialog \"Capital Cost Errors\"\nclick 1004\nprint \"") + queue +
                  "\"\ndialog \"Capital Cost Errors\"\nclick 1003\n");
  RunHostLoopWhileTheListShows();
  EXPECT_EQ(s.end(), 0) << ScriptSession::last_error();
  const auto jobs = s.events("print");
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_NE(jobs[0].find("\"completed\":true"), std::string::npos) << jobs[0];
}

}  // namespace
}  // namespace tvx::testing
