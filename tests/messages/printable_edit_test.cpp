// Printing the edit control's text, page by page, on the fixed-metric printer (printable_edit_harness.h):
// how many pages, where each starts, what each line draws.
#include <gtest/gtest.h>

#include "common/code_page.h"
#include "printable_edit_harness.h"

namespace tvx::testing {
namespace {

using Lines = std::vector<std::string>;

std::string numbered_lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST_F(PrintableEdit, AnEmptyTextPrintsOneBlankPage) {
  Job job = print("");
  EXPECT_EQ(job.pages_started, 1);
  EXPECT_EQ(job.pages_ended, 1);
  EXPECT_TRUE(job.ended);
  EXPECT_TRUE(job.lines.empty());
}

TEST_F(PrintableEdit, ATextThatFillsPagesExactlyPrintsNoBlankPageAfterThem) {
  struct Case {
    int lines;
    int pages;
  };
  for (Case c : {Case{1, 1}, Case{5, 1}, Case{6, 2}, Case{10, 2}, Case{11, 3}, Case{15, 3}}) {
    Job job = print(numbered_lines(c.lines));
    EXPECT_EQ(job.pages_ended, c.pages) << c.lines << " lines";
    ASSERT_EQ(job.lines.size(), static_cast<std::size_t>(c.lines));
    // Every page starts at the top with the line after the last one of the page before.
    for (int i = 0; i < c.lines; ++i) {
      EXPECT_EQ(job.lines[i].text, "line " + std::to_string(i));
      EXPECT_EQ(job.lines[i].page, i / 5 + 1);
      EXPECT_EQ(job.lines[i].at, (POINT{0, (i % 5) * 20}));
    }
  }
  // Without the final line break the count is the same.
  EXPECT_EQ(print("a\r\nb\r\nc\r\nd\r\ne").pages_ended, 1);
}

TEST_F(PrintableEdit, LineBreaksAreACarriageReturnWithTheReturnsAndOneLineFeedAfterIt) {
  Job job = print("soft\r\r\nhard\r\nalone\rfeed\nstays\r\n\r\nafter");
  ASSERT_EQ(job.lines.size(), 5u);
  EXPECT_EQ(texts(job), (Lines{"soft", "hard", "alone", "feed\nstays", "after"}));
  // Two line breaks in a row leave one empty line of one line height.
  EXPECT_EQ(job.lines[3].at.y, 60);
  // The empty line fills page 1 at y 80; the last line starts page 2.
  EXPECT_EQ(job.lines[4].at, (POINT{0, 0}));
  EXPECT_EQ(job.lines[4].page, 2);
}

TEST_F(PrintableEdit, EmptyLinesTakeTheirPlaceAcrossPages) {
  Job job = print("a\r\n\r\n\r\n\r\n\r\n\r\nb");
  EXPECT_EQ(job.pages_ended, 2);
  ASSERT_EQ(job.lines.size(), 2u);
  EXPECT_EQ(job.lines[1].text, "b");
  EXPECT_EQ(job.lines[1].page, 2);
  EXPECT_EQ(job.lines[1].at.y, 20);
}

TEST_F(PrintableEdit, WordsWrapAtTheLastWhiteSpaceThatFits) {
  // Twenty characters a line.
  Job job = print("one two three four five six seven");
  EXPECT_EQ(texts(job), (Lines{"one two three four", "five six seven"}));
  // The blanks after the break are not carried into the next line (the one that fits is drawn).
  EXPECT_EQ(texts(print("abcdefghijklmnopqrs    tuv")), (Lines{"abcdefghijklmnopqrs ", "tuv"}));
  // A word wider than the page breaks after the last character that fits.
  EXPECT_EQ(texts(print("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHI end")),
            (Lines{"abcdefghijklmnopqrst", "uvwxyz0123456789ABCD", "EFGHI end"}));
}

TEST_F(PrintableEdit, AWrappedLineThatFillsThePageGoesOnAtTheTopOfTheNext) {
  // Seven rows of "word" groups: five on page 1, the rest on page 2, after the blank at the break.
  std::string line;
  for (int i = 0; i < 7; ++i) line += "row" + std::to_string(i) + " wwwwwwwwwwwwwww ";
  Job job = print(line + "\r\nlast");
  EXPECT_EQ(job.pages_ended, 2);
  Lines page2 = texts(job, 2);
  ASSERT_EQ(page2.size(), 3u);
  EXPECT_EQ(page2[0], "row5 wwwwwwwwwwwwwww");
  EXPECT_EQ(page2[2], "last");
  EXPECT_EQ(job.lines[5].at.y, 0);
}

TEST_F(PrintableEdit, PageStartsAreWhereRenderingStopped) {
  const std::string text = numbered_lines(12);
  edit_.SetWindowText(text);
  auto* device = new gdi::FixedMetricDC(PageMetrics());
  CDC dc;
  ASSERT_TRUE(dc.Attach(device));
  RECT page{0, 0, 200, 100};
  const UINT second = edit_.RenderTextRange(&dc, page, 0, static_cast<UINT>(text.size()));
  EXPECT_EQ(second, text.find("line 5"));
  EXPECT_EQ(page.bottom, 100) << "the bottom comes down to the y reached";
  const UINT third = edit_.RenderTextRange(&dc, page, second, static_cast<UINT>(text.size()));
  EXPECT_EQ(third, text.find("line 10"));
  RECT last{0, 0, 200, 100};
  EXPECT_EQ(edit_.RenderTextRange(&dc, last, third, static_cast<UINT>(text.size())), text.size());
  EXPECT_EQ(last.bottom, 40);
  // A start at or past the end lays out nothing and leaves the rectangle alone.
  RECT untouched{0, 0, 200, 100};
  EXPECT_EQ(edit_.RenderTextRange(&dc, untouched, 500, 900), text.size());
  EXPECT_EQ(untouched.bottom, 100);
  // A stop inside the text ends the range there.
  RECT part{0, 0, 200, 100};
  EXPECT_EQ(edit_.RenderTextRange(&dc, part, 0, 6), 6u);
  EXPECT_EQ(part.bottom, 20);
}

TEST_F(PrintableEdit, WithoutWordWrapEachLineIsCutAtTheRightEdge) {
  make_control(ES_AUTOHSCROLL);
  Job job = print("abcdefghijklmnopqrstuvwxyz 0123456789\r\nnext line");
  // The character cut by the edge is drawn (and clipped); printing goes on at the next line.
  EXPECT_EQ(texts(job), (Lines{"abcdefghijklmnopqrstu", "next line"}));
  EXPECT_EQ(job.pages_ended, 1);
}

TEST_F(PrintableEdit, TabsAdvanceToTheDefaultTabStops) {
  // Default tab stops lie every 8 average character widths (80 units) from the line's left edge.
  auto* device = new gdi::FixedMetricDC(PageMetrics());
  CDC dc;
  ASSERT_TRUE(dc.Attach(device));
  int widths[256];
  dc.GetCharWidth(0, 255, widths);
  const std::string text = "a\tb\t\tc";
  // a(10) tab->80 b(90) tab->160 tab->240: the second tab of the pair overflows 200.
  EXPECT_EQ(CPrintableEditCtrl::FitLineWidth(&dc, widths, 200, 80, text, 0, 6), 4u);
  EXPECT_EQ(CPrintableEditCtrl::FitLineWidth(&dc, widths, 250, 80, text, 0, 6), 6u);
  // What cannot fit at all: not even the first character.
  EXPECT_EQ(CPrintableEditCtrl::FitLineWidth(&dc, widths, 5, 80, text, 0, 6), 0u);

  Job job = print("x\ty\r\n\tz");
  ASSERT_EQ(job.lines.size(), 2u);
  EXPECT_EQ(job.lines[0].text, "x\ty");
  EXPECT_EQ(job.lines[1].text, "\tz");
}

TEST_F(PrintableEdit, AMultibyteCharacterIsNeverSplit) {
  const auto before = chars::code_page();
  chars::set_code_page(chars::CodePage::Utf8);
  std::string text;
  for (int i = 0; i < 45; ++i) text += "\xC3\xA9";  // e-acute, two bytes
  Job job = print(text);
  ASSERT_EQ(job.lines.size(), 3u);
  std::string joined;
  for (const auto& l : job.lines) {
    EXPECT_EQ(l.text.size() % 2, 0u) << "a line ends inside a character";
    joined += l.text;
  }
  EXPECT_EQ(joined, text);
  EXPECT_EQ(job.lines[0].text.size(), 40u) << "twenty characters of 10 units";
  chars::set_code_page(before);
}

TEST_F(PrintableEdit, APageNarrowerThanOneCharacterStillEnds) {
  // Each character takes a line of its own, cut at the edge, and the job ends with the text.
  Job job = print("abc\r\nde", PageMetrics({5, 100}));
  EXPECT_EQ(texts(job), (Lines{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(job.pages_ended, 1);
  // Lower than one line: one line a page.
  job = print("abc", PageMetrics({200, 10}));
  EXPECT_EQ(job.pages_ended, 1);
  job = print("a\r\nb\r\nc", PageMetrics({200, 10}));
  EXPECT_EQ(job.pages_ended, 3);
  EXPECT_EQ(texts(job, 3), (Lines{"c"}));
}

TEST_F(PrintableEdit, AFailedStartOrPageEndsTheJobWithAbort) {
  Job refused = print(numbered_lines(12), PageMetrics(), 0, true);
  EXPECT_EQ(refused.pages_started, 0);
  EXPECT_FALSE(refused.ended);
  EXPECT_TRUE(refused.lines.empty());

  Job broken = print(numbered_lines(12), PageMetrics(), 2);
  EXPECT_EQ(broken.pages_started, 2) << "no page after the one whose end failed";
  EXPECT_TRUE(broken.aborted);
  EXPECT_FALSE(broken.ended);
}

TEST_F(PrintableEdit, LineEndsAndBreaks) {
  const std::string text = "ab\r\r\ncd\n\r";
  EXPECT_EQ(CPrintableEditCtrl::FindLineEnd(text, 9, 0), 2u);
  EXPECT_EQ(CPrintableEditCtrl::FindLineEnd(text, 9, 5), 8u);
  EXPECT_EQ(CPrintableEditCtrl::FindLineEnd(text, 7, 5), 7u) << "stop when no return comes before it";
  EXPECT_EQ(CPrintableEditCtrl::SkipLineBreak(text, 9, 2), 5u);
  EXPECT_EQ(CPrintableEditCtrl::SkipLineBreak(text, 4, 2), 4u) << "never past stop";
  EXPECT_EQ(CPrintableEditCtrl::SkipLineBreak(text, 9, 8), 9u);
  EXPECT_EQ(CPrintableEditCtrl::SkipLineBreak(text, 9, 0), 0u);
}

}  // namespace
}  // namespace tvx::testing
