// Print jobs to a PDF file: a real PDF with one page per end_page, written only at end_doc
// (through a temporary file), nothing left after an abort, and each ended job reported.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/gdi/cairo_dc.h"
#include "common/file_io.h"
#include "platform/gdi/printing.h"

namespace tvx::gdi {
namespace {

namespace fs = std::filesystem;

// Runs print jobs in a fresh directory for each test and checks both what is left on disk and what
// the print job observer was told. SetUp registers an observer that appends to records_, and the
// tests compare records_ and the directory listing after a job ends. A job goes through start_doc,
// then start_page and end_page for each page, then end_doc or abort_doc; a result above 0 means
// success and anything else failure. Other tests here check the page geometry, the default font
// and the list of destinations.
class PdfJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "gdi-pdf-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    set_print_job_observer([this](const PrintJobRecord& r) { records_.push_back(r); });
  }
  void TearDown() override {
    // The observer captures this, so it must be removed before the fixture is destroyed.
    set_print_job_observer({});
    fs::remove_all(dir_);
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    // Directory order is unspecified, so compare this list directly only where at most one file is
    // expected.
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    return names;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Page objects: "/Type /Page" not followed by the "s" of the page tree.
  static int page_objects(const std::string& pdf) {
    int pages = 0;
    // The searched text is 11 characters long, so at + 11 is the character after it; a match at
    // the very end of the file counts as a page.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
      if (at + 11 >= pdf.size() || pdf[at + 11] != 's') ++pages;
    return pages;
  }
  // An ASSERT here leaves only this helper and not the calling test, which goes on with its own
  // checks.
  static void print_pages(DeviceContext& dc, int pages) {
    for (int p = 1; p <= pages; ++p) {
      ASSERT_GT(dc.start_page(), 0);
      dc.text_out(0, 0, "Page " + std::to_string(p) + " of the error list");
      ASSERT_GT(dc.end_page(), 0);
    }
  }

  fs::path dir_;
  std::vector<PrintJobRecord> records_;
};

TEST_F(PdfJobTest, WritesAPdfWithOnePagePerEndPage) {
  const fs::path out = dir_ / "errors.pdf";
  PrintJob job(pdf_file_destination(), out.string());
  // The job owns the context, so this reference is good only while job lives and take_dc has not
  // been called.
  DeviceContext& dc = *job.dc();
  ASSERT_GT(dc.start_doc("Errors"), 0);
  print_pages(dc, 3);
  EXPECT_FALSE(fs::exists(out)) << "nothing replaces the target before end_doc";
  ASSERT_GT(dc.end_doc(), 0);

  const std::string pdf = read(out);
  // rfind with position 0 can match only at the start, so this tests the file's prefix.
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(page_objects(pdf), 3);
  EXPECT_EQ(files(), std::vector<std::string>{"errors.pdf"}) << "no temporary file is left";
  ASSERT_EQ(records_.size(), 1u);
  EXPECT_EQ(records_[0].destination, "Print to PDF file");
  EXPECT_EQ(records_[0].file, out.string());
  EXPECT_EQ(records_[0].pages, 3);
  EXPECT_TRUE(records_[0].completed);
}

TEST_F(PdfJobTest, ThePrintedTextCanBeReadBack) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  const fs::path out = dir_ / "text.pdf";
  auto dc = CairoDC::create_pdf(out.string());
  ASSERT_GT(dc->start_doc("Text"), 0);
  ASSERT_GT(dc->start_page(), 0);
  const int tab[] = {400};
  dc->tabbed_text_out(0, 0, "Component\tPump P-101", 1, tab, 0);
  // At 200 units down this line is clear of the first one, whose font is 83 units high, so the two
  // are extracted as separate lines.
  dc->text_out(0, 200, "caf\xC3\xA9 costs");
  ASSERT_GT(dc->end_page(), 0);
  ASSERT_GT(dc->end_doc(), 0);
  const fs::path txt = dir_ / "text.txt";
  ASSERT_EQ(std::system(("pdftotext -layout '" + out.string() + "' '" + txt.string() + "'").c_str()), 0);
  const std::string text = read(txt);
  // The two sides of the tab are looked up separately because -layout decides how many blanks
  // stand between them.
  EXPECT_NE(text.find("Component"), std::string::npos) << text;
  EXPECT_NE(text.find("Pump P-101"), std::string::npos) << text;
  EXPECT_NE(text.find("caf\xC3\xA9 costs"), std::string::npos) << text;
}

TEST_F(PdfJobTest, AbortLeavesNoFileAndKeepsAnOldOne) {
  const fs::path out = dir_ / "kept.pdf";
  { std::ofstream(out) << "old"; }
  PrintJob job(pdf_file_destination(), out.string());
  ASSERT_GT(job.dc()->start_doc("Errors"), 0);
  print_pages(*job.dc(), 2);
  EXPECT_GT(job.dc()->abort_doc(), 0);
  EXPECT_EQ(read(out), "old");
  EXPECT_EQ(files(), std::vector<std::string>{"kept.pdf"});
  ASSERT_EQ(records_.size(), 1u);
  EXPECT_FALSE(records_[0].completed);

  // With the old file gone the directory is empty, so anything that the second job leaves behind
  // shows up.
  fs::remove(out);
  PrintJob second(pdf_file_destination(), out.string());
  ASSERT_GT(second.dc()->start_doc("Errors"), 0);
  // take_dc hands over ownership, and reset then destroys the context while its document is still
  // open.
  second.take_dc().reset();  // a context deleted in the middle of a document aborts it
  EXPECT_TRUE(files().empty());
}

TEST_F(PdfJobTest, AnUnwritableFolderFailsStartDoc) {
  // The folder "missing" is never made, hence the ENOENT expected below.
  PrintJob job(pdf_file_destination(), (dir_ / "missing" / "out.pdf").string());
  EXPECT_LE(job.dc()->start_doc("Errors"), 0);
  EXPECT_LE(job.dc()->start_page(), 0);
  // The document that could not begin is recorded as failed, and the writer says why.
  ASSERT_EQ(records_.size(), 1u);
  EXPECT_FALSE(records_[0].completed);
  EXPECT_EQ(records_[0].file, (dir_ / "missing" / "out.pdf").string());
  EXPECT_EQ(tvx::files::last_write_result().path, (dir_ / "missing" / "out.pdf").string());
  EXPECT_EQ(tvx::files::last_write_result().error, ENOENT);
}

TEST_F(PdfJobTest, APrinterThatTakesNoJobFailsEndDocAndLeavesNoFile) {
  const char* old_tmp = std::getenv("TMPDIR");
  // Copied because a pointer from getenv may not survive the setenv below; old_tmp then only tells
  // whether the variable was set.
  const std::string kept = old_tmp ? old_tmp : "";
  // The spooled PDF goes to the temporary directory; pointing that at dir_ lets files() see
  // whether it was removed.
  setenv("TMPDIR", dir_.c_str(), 1);
  PrintDestination printer;
  printer.name = "tvx-test-no-such-printer";
  PrintJob job(printer);
  // Starting succeeds even for an unknown printer, since the job is handed over only at end_doc.
  ASSERT_GT(job.dc()->start_doc("Errors"), 0);
  print_pages(*job.dc(), 1);
  EXPECT_LE(job.dc()->end_doc(), 0) << "the document could not be queued";
  if (old_tmp)
    setenv("TMPDIR", kept.c_str(), 1);
  else
    unsetenv("TMPDIR");
  EXPECT_TRUE(files().empty()) << "the spooled PDF is removed";
  ASSERT_EQ(records_.size(), 1u);
  EXPECT_EQ(records_[0].destination, "tvx-test-no-such-printer");
  // The finished page is counted although the job failed, so the page count alone doesn't tell
  // success.
  EXPECT_EQ(records_[0].pages, 1);
  EXPECT_FALSE(records_[0].completed);
}

TEST_F(PdfJobTest, ThePrinterContextDescribesItsPage) {
  PageSetup letter;
  letter.paper = paper_letter();
  auto dc = CairoDC::create_pdf((dir_ / "x.pdf").string(), letter);
  struct Case {
    int index, value;
  };
  // Letter paper is 8.5 by 11 inches: 5100 by 6600 units at 600 dpi. Taking 150 off each side
  // leaves 4800 by 6300.
  const Case cases[] = {{HORZRES, 4800},       {VERTRES, 6300},        {LOGPIXELSX, 600},
                        {LOGPIXELSY, 600},     {PHYSICALWIDTH, 5100},  {PHYSICALHEIGHT, 6600},
                        {PHYSICALOFFSETX, 150}, {PHYSICALOFFSETY, 150}, {TECHNOLOGY, DT_RASPRINTER}};
  for (const Case& c : cases) EXPECT_EQ(dc->get_device_caps(c.index), c.value) << c.index;
  // The default font: a monospaced face at 10 points, 83 device units high.
  TextMetrics tm;
  dc->get_text_metrics(&tm);
  // Height without internal leading is the character size: 10 points * 600 / 72 = 83.3, rounded to
  // 83.
  EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 83);
  int widths[2];
  dc->get_char_width('i', 'j', widths);
  // A narrow letter as wide as the average shows that the face is monospaced.
  EXPECT_EQ(widths[0], tm.tmAveCharWidth);
}

TEST_F(PdfJobTest, DestinationsEndWithThePdfFile) {
  // Without a print server the list holds just the PDF file; with one, the printers come first.
  const std::vector<PrintDestination> list = list_print_destinations();
  ASSERT_FALSE(list.empty());
  EXPECT_TRUE(list.back().is_pdf_file);
  EXPECT_EQ(list.back().name, "Print to PDF file");
  // Writing i + 1 < size() leaves out the last entry, which is the PDF file.
  for (std::size_t i = 0; i + 1 < list.size(); ++i) EXPECT_FALSE(list[i].is_pdf_file);
}

}  // namespace
}  // namespace tvx::gdi
