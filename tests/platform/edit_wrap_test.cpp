// The rows of a word-wrapped edit are kept between changes: after any edit they are the rows a
// fresh layout of the text gives, and typing costs the rows it touches, not the whole text.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/user/builtin_classes.h"
#include "platform/user/controls/edit_control.h"
#include "platform/user/controls/edit_wrap.h"
#include "platform/user/font_metrics.h"
#include "platform/user/window_record.h"
#include "platform/text_controls_harness.h"
#include "support/counting_metrics.h"

namespace tvx {
namespace {

class EditWrapTest : public testing::TextControlsHarness {};

// Random edits of every kind (typing, deleting, pasting blanks, tabs, long words, line breaks):
// the kept rows of every line equal a fresh wrap of it.
TEST_F(EditWrapTest, KeptRowsAreTheRowsOfAFreshLayout) {
  const char* const pieces[] = {"a", "word ", " ", "  ", "\t", "longwordlongwordlongwordlongword", "\r\n",
                                "x", "\xc3\xa9", "two words ", "\r\n\r\n"};
  for (int width : {1, 37, 90}) {
    SCOPED_TRACE("width " + std::to_string(width));
    EditText text(true);
    EditWrap wrap;
    const EditLayout& layout = wrap.layout(FontFor("MS Sans Serif", 8), width, "");
    std::mt19937 rng(static_cast<unsigned>(width));
    text.assign("The quick brown fox jumps over the lazy dog.\r\nSecond line");
    for (int step = 0; step < 1500; ++step) {
      std::size_t pos = rng() % (text.size() + 1), len = 0;
      switch (rng() % 4) {
        case 0: len = rng() % 3; break;       // typing over, deleting
        case 1: len = rng() % 40; break;      // a wider cut
        default: break;                       // typing
      }
      std::string insert = rng() % 5 == 0 ? std::string() : pieces[rng() % std::size(pieces)];
      text.replace(pos, len, insert);
      // Ask now and then only, so that several changes may come between two questions.
      if (rng() % 3 == 0) continue;
      for (std::size_t line = 0; line < text.line_count(); ++line) {
        std::vector<std::size_t> fresh = layout.row_starts(text.line_text(line));
        ASSERT_EQ(wrap.rows(text, line), fresh) << "step " << step << ", line " << line;
      }
    }
  }
}

// A text of more lines than are kept: whatever was forgotten and wrapped again, and whichever lines
// moved as lines came and went, every line's rows are those of a fresh wrap.
TEST_F(EditWrapTest, ALongTextKeepsSomeLinesAndAnswersForAll) {
  EditText text(true);
  EditWrap wrap;
  const EditLayout& layout = wrap.layout(FontFor("MS Sans Serif", 8), 60, "");
  std::string lines;
  for (std::size_t i = 0; i < EditWrap::kKeptLines + 300; ++i)
    lines += "line " + std::to_string(i) + (i % 3 ? " with words enough to wrap twice or more" : "") + "\r\n";
  text.assign(lines);
  const auto every_line_fresh = [&](const char* when) {
    for (std::size_t line = 0; line < text.line_count(); ++line)
      ASSERT_EQ(wrap.rows(text, line), layout.row_starts(text.line_text(line))) << when << ", line " << line;
  };
  every_line_fresh("at first");
  // Lines come near the start (those after them move), then go again with a cut over a few.
  text.replace(text.line_start(5), 0, "new words\r\nand more\r\n");
  every_line_fresh("after two lines came");
  text.replace(text.line_start(EditWrap::kKeptLines - 2), 0, "x");
  every_line_fresh("after typing past the kept lines");
  text.replace(text.line_start(3), text.line_start(9) - text.line_start(3), "joined ");
  every_line_fresh("after six lines went");
}

// Typing a paragraph of words into a wrapped edit: the text measured for each character stays
// the same however long the paragraph has grown (before, every key wrapped the whole line again).
// Accented letters, since widths of ASCII characters are measured once per layout.
TEST_F(EditWrapTest, TypingMeasuresTheTouchedRowsOnly) {
  testing::CountingMetricsScope metrics;
  HWND h = make(kEditClass, "", ES_MULTILINE | ES_AUTOVSCROLL, RECT{10, 10, 310, 110});
  ASSERT_NE(h, nullptr);
  SendMessage(h, EM_LIMITTEXT, 0, 0);
  SetFocus(h);
  PumpPendingMessages();
  auto type_words = [&](int chars) {
    metrics->reset();
    std::string words;
    while (CountChars(words) < static_cast<std::size_t>(chars)) words += "l\xc3\xb6r\xc3\xa9m ";
    type(words);
    return metrics->bytes();
  };
  std::size_t first = type_words(400);
  std::size_t later = type_words(400);  // the same count of characters at the end of a longer line
  EXPECT_GT(SendMessage(h, WM_GETTEXTLENGTH, 0, 0), 800);
  EXPECT_GT(first, 0u);
  EXPECT_LE(later, first * 2) << "first 400: " << first << " bytes measured, next 400: " << later;
  EXPECT_LE(later, 400u * 300u);
  auto* e = GetWindowExtra<EditControl>(h);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->row_starts(0), e->layout().row_starts(e->model().line_text(0)));
  EXPECT_GT(e->row_starts(0).size(), 10u);
}

}  // namespace
}  // namespace tvx
