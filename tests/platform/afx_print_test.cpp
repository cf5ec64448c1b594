// The printer chooser through its user, and CDC over a device context: the calls a print job
// makes, and the extents it reads.
#include <gtest/gtest.h>

#include <string>

#include "afx_harness.h"
#include "platform/afx/dc.h"
#include "platform/afx/print_dialog.h"
#include "platform/afx/print_info.h"
#include "platform/gdi/fixed_metric_dc.h"
#include "support/scratch_dir.h"

namespace tvx::testing {
namespace {

// Runs the printer chooser with a user's queued actions, and checks CDC and CPrintInfo without any
// window. The two halves meet in the PDF test, where the chooser hands over a device context and a
// CDC prints one page through it into a scratch file. The CDC tests use a device with fixed
// metrics instead, so each expected extent can be worked out as characters times width.
constexpr DWORD kListFlags = 0x0014000C;  // all pages, no selection, no page numbers, no print to file

class PrintDialogTest : public AfxTest {};

TEST_F(PrintDialogTest, CancelChoosesNothing) {
  CPrintDialog chooser(FALSE, kListFlags);
  std::vector<std::string> offered;
  then([&] {
    HWND w = GetActiveWindow();
    EXPECT_TRUE(IsPrintChooserWindow(w));
    EXPECT_EQ(GetWindowText(w), "Print");
    HWND list = GetDlgItem(w, kPrinterListId);
    const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT));
    // Guards the index n - 1 below; an ASSERT leaves only this action, not the test.
    ASSERT_GE(n, 1);
    char last[64] = {};
    SendMessage(list, LB_GETTEXT, n - 1, reinterpret_cast<LPARAM>(last));
    offered.push_back(last);
    answer_with(CancelPrintChooser(w));
  });
  EXPECT_EQ(chooser.DoModal(), IDCANCEL);
  // A vector rather than a string, so that an action that never ran shows up as an empty list.
  EXPECT_EQ(offered, std::vector<std::string>{"Print to PDF file"}) << "the PDF destination comes last";
  EXPECT_EQ(chooser.GetPrinterDC(), nullptr);
}

TEST_F(PrintDialogTest, PrintingToAPdfFileThroughTheChoosersDeviceContext) {
  ScratchDir dir;
  const std::string pdf = dir.file("out.pdf");
  CPrintDialog chooser(FALSE, kListFlags);
  then([&] { answer_with(AnswerPrintChooser(GetActiveWindow(), "pdf:" + pdf)); });
  // Fatal on failure, because everything below needs the device context that only a confirmed
  // chooser provides.
  ASSERT_EQ(chooser.DoModal(), IDOK);
  EXPECT_EQ(chooser.GetDeviceName(), "Print to PDF file");
  EXPECT_EQ(chooser.pdf_path(), pdf);
  {
    // The block sets the order: the CDC and its device context are gone before the file is read
    // back.
    CDC dc;
    ASSERT_TRUE(dc.Attach(chooser.GetPrinterDC()));
    dc.m_bPrinting = TRUE;
    DOCINFO info;
    info.lpszDocName = "Errors";
    // The calls have to nest as they do here: the document around the page, and the page around
    // the drawing.
    ASSERT_GT(dc.StartDoc(&info), 0);
    EXPECT_GT(dc.StartPage(), 0);
    dc.TextOut(0, 0, "page one");
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_GT(dc.EndDoc(), 0);
  }  // the CDC deletes the device context it was given
  // Looks just at the marker that opens a PDF file, not at what was drawn.
  EXPECT_EQ(ScratchDir::read(pdf).substr(0, 5), "%PDF-");
}

// An empty path after "pdf:" is refused with a message, and the chooser stays open for another
// try.
TEST_F(PrintDialogTest, ThePdfDestinationNeedsAFileName) {
  CPrintDialog chooser(FALSE, kListFlags);
  std::string told;
  then([&] { answer_with(AnswerPrintChooser(GetActiveWindow(), "pdf:")); });
  then([&] {
    ASSERT_NE(message_box(), nullptr);
    told = message_box()->text;
    answer_message_box(IDOK);
  });
  then([&] {
    // An unknown printer gives no steps at all. This is checked directly, since answer_with treats
    // an empty answer as a failure.
    EXPECT_TRUE(AnswerPrintChooser(GetActiveWindow(), "no such printer").empty());
    answer_with(CancelPrintChooser(GetActiveWindow()));
  });
  EXPECT_EQ(chooser.DoModal(), IDCANCEL);
  EXPECT_EQ(told, "Enter the name of the PDF file to print to.");
}

TEST(CDC, DrawTextCountsAsThePlatformDoes) {
  gdi::FixedMetrics metrics;
  metrics.char_width = 10;
  metrics.height = 20;
  metrics.printer = false;
  CDC dc;
  ASSERT_TRUE(dc.Attach(new gdi::FixedMetricDC(metrics)));
  struct Case {
    const char* name;
    const char* text;
    int count;
    int answer;
    RECT after;  // from {5, 5, 200, 5}
  };
  // With characters 10 wide and 20 high, "abc" measures 30 by 20, so the rectangle from (5, 5)
  // ends at (35, 25); a count of 2 ends it at 25. DT_CALCRECT only measures, and the given right
  // edge of 200 is replaced by the measured one.
  const Case cases[] = {
      {"a count of 0 leaves the rectangle", "abc", 0, 0, {5, 5, 200, 5}},
      {"-1 reads to the end", "abc", -1, 20, {5, 5, 35, 25}},
      {"a count cuts the text", "abc", 2, 20, {5, 5, 25, 25}},
      {"a null text with -1 is empty: one line", nullptr, -1, 20, {5, 5, 5, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RECT r{5, 5, 200, 5};
    EXPECT_EQ(dc.DrawText(c.text, c.count, &r, gdi::DT_SINGLELINE | gdi::DT_CALCRECT), c.answer);
    EXPECT_EQ(r, c.after);
  }
}

TEST(CDC, ExtentsAreTheDevicesPackedAnswerTakenAsSignedWords) {
  gdi::FixedMetrics metrics;
  metrics.char_width = 100;
  metrics.height = 20;
  metrics.printer = false;  // a screen-like context: drawing needs no page
  // The raw pointer is kept to read the recorded calls later and to delete the device once it is
  // detached.
  auto* device = new gdi::FixedMetricDC(metrics);
  CDC dc;
  ASSERT_TRUE(dc.Attach(device));
  EXPECT_FALSE(dc.Attach(device)) << "one device context at a time";
  EXPECT_EQ(dc.GetTabbedTextExtent("abc", 0, nullptr), (SIZE{300, 20}));
  const std::string wide(400, 'x');  // 40000 units: past a signed 16-bit width
  // The extent comes back as two 16-bit words, so 40000 is read as a negative width, -25536.
  // Callers that measure long lines must expect this.
  EXPECT_EQ(dc.GetTabbedTextExtent(wide, 0, nullptr).cx, 40000 - 65536);
  TEXTMETRIC tm;
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight, 20);
  int widths[256] = {};
  // The range includes both ends, so 0 to 255 fills all 256 entries.
  ASSERT_TRUE(dc.GetCharWidth(0, 255, widths));
  EXPECT_EQ(widths[static_cast<unsigned char>('a')], 100);
  EXPECT_EQ(dc.GetDeviceCaps(gdi::HORZRES), metrics.page.cx);

  const int level = dc.SaveDC();
  EXPECT_GT(level, 0);
  const RECT area{0, 0, 1000, 100};
  EXPECT_EQ(dc.IntersectClipRect(&area), gdi::SIMPLEREGION);
  const RECT outside{2000, 0, 2100, 20};
  EXPECT_FALSE(dc.RectVisible(&outside));
  // The clip already ends at 1000, so an area that starts at 2000 leaves nothing of it.
  EXPECT_EQ(dc.IntersectClipRect(2000, 0, 2100, 20), gdi::NULLREGION);
  // -1 goes back to the latest SaveDC, which lifts both clips at once.
  EXPECT_TRUE(dc.RestoreDC(-1));
  EXPECT_TRUE(dc.RectVisible(&outside));

  const int tabs[] = {800};
  // "a" covers 50 to 150, the tab leads to 50 + 800 = 850, and "b" ends at 950. The returned width
  // counts from the start at 50, hence 900.
  const SIZE drawn = dc.TabbedTextOut(50, 10, "a\tb", 1, tabs, 50);
  EXPECT_EQ(drawn, (SIZE{900, 20})) << "a, the tab to 800 past the origin, b";
  ASSERT_FALSE(device->calls().empty());
  EXPECT_EQ(device->calls().back().text, "a\tb");
  // Detach gives the device back to the test; without it the CDC would delete it a second time.
  EXPECT_EQ(dc.Detach(), device);
  delete device;
}

// These are the values before a job sets its range: from page 1 to the largest 16-bit number, with
// printing set to continue.
TEST(CPrintInfo, StartsAtPageOneOfAnOpenRange) {
  CPrintInfo info;
  EXPECT_EQ(info.GetMinPage(), 1u);
  EXPECT_EQ(info.GetMaxPage(), 0xFFFFu);
  EXPECT_TRUE(info.m_bContinuePrinting);
  EXPECT_EQ(info.m_nCurPage, 1u);
}

}  // namespace
}  // namespace tvx::testing
