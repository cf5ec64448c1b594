// Text read piece by piece: characters, words, sentences and lines with their boundaries' rules.
#include "platform/accessibility/text_segments.h"

#include <gtest/gtest.h>

#include <string>

namespace tvx::accessibility {
namespace {

using B = TextBoundary;
using S = TextSide;

TEST(TextSegmentsTest, SegmentsAtBeforeAndAfterAnOffset) {
  // 33 characters (the "ü" is one, of two bytes).
  const std::string text = "P\xc3\xbcmp runs. Valve shut.\r\nTank full";
  struct Case {
    int offset;
    B boundary;
    S side;
    TextSpan want;
  };
  const Case cases[] = {
      {1, B::character, S::at, {1, 2}},
      {1, B::character, S::before, {0, 1}},
      {1, B::character, S::after, {2, 3}},
      {33, B::character, S::at, {33, 33}},   // the end: no character
      // Words: "Pümp " holds its blank after it (start), " runs" before it (end).
      {2, B::word_start, S::at, {0, 5}},
      {4, B::word_start, S::at, {0, 5}},
      {5, B::word_start, S::at, {5, 11}},    // "runs. "
      {5, B::word_start, S::before, {0, 5}},
      {5, B::word_start, S::after, {11, 17}},
      {2, B::word_end, S::at, {0, 4}},
      {4, B::word_end, S::at, {4, 9}},       // " runs"
      {0, B::word_end, S::before, {0, 0}},
      // Sentences: each starts after the blanks that follow the end of the one before.
      {3, B::sentence_start, S::at, {0, 11}},
      {12, B::sentence_start, S::at, {11, 24}},
      {12, B::sentence_start, S::after, {24, 33}},
      {3, B::sentence_end, S::at, {0, 10}},
      {12, B::sentence_end, S::at, {10, 22}},
      // Lines: a start segment holds its line break; an end segment the one before it.
      {3, B::line_start, S::at, {0, 24}},
      {30, B::line_start, S::at, {24, 33}},
      {33, B::line_start, S::at, {24, 33}},  // the caret after the last character reads its line
      {30, B::line_start, S::before, {0, 24}},
      {3, B::line_start, S::after, {24, 33}},
      {30, B::line_end, S::at, {22, 33}},
      {3, B::line_end, S::at, {0, 22}},
      {30, B::line_start, S::after, {33, 33}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " boundary " << static_cast<int>(c.boundary)
                                    << " side " << static_cast<int>(c.side));
    EXPECT_EQ(SegmentOf(text, c.offset, c.boundary, c.side), c.want);
  }
}

TEST(TextSegmentsTest, EmptyTextAndOffsetsOutOfRange) {
  EXPECT_EQ(SegmentOf("", 0, B::line_start, S::at), (TextSpan{0, 0}));
  EXPECT_EQ(SegmentOf("", 3, B::word_start, S::after), (TextSpan{0, 0}));
  EXPECT_EQ(SegmentOf("one two", -4, B::word_start, S::at), (TextSpan{0, 4}));
  EXPECT_EQ(SegmentOf("one two", 99, B::word_start, S::at), (TextSpan{4, 7}));
  // Blanks before the first word are a segment of their own.
  EXPECT_EQ(SegmentOf("  one", 0, B::word_start, S::at), (TextSpan{0, 2}));
}

}  // namespace
}  // namespace tvx::accessibility
