// DrawText on the fixed-metric context (every byte 10 wide, lines 20 high): word breaks, line
// breaks, alignment, prefixes, ellipsis, rectangle calculation and clipping.
#include <gtest/gtest.h>

#include "platform/gdi/fixed_metric_dc.h"

namespace tvx::gdi {
namespace {

// Runs each DrawText case on a fresh recording context, so nothing drawn or clipped in one case
// can reach the next. Tables give text, rectangle, format flags and the expected outcome; the
// loops below them compare that with the recorded output, the returned height or the rectangle
// after the call. The tables are worked out from the numbers set here, so a change of width or
// height makes their coordinates wrong.
FixedMetricDC make_dc() {
  FixedMetrics m;
  m.char_width = 10;
  m.height = 20;
  m.ascent = 16;
  // A context that is no printer draws at once, without start_doc or start_page, and records page
  // number 0, the last field of each expected TextOut.
  m.printer = false;
  // This is also the clip box that ClipsToItsRectangleUnlessTold expects back; change both
  // together.
  m.page = {1000, 1000};
  return FixedMetricDC(m);
}

// The rectangle is left, top, right, bottom. An empty line has no entry in lines, but the lines
// after it still move down by 20.
struct Case {
  const char* name;
  const char* text;
  RECT rect;
  UINT format;
  std::vector<TextOut> lines;
};

TEST(DrawText, LaysOutLines) {
  // Worked numbers: "one two" is 7 bytes or 70 units, so it fits in 75 and 70 but not in 69.
  // Centred "ab" starts at (100 - 20) / 2 = 40. The ellipsis takes 30 of 60 units and leaves room
  // for "abc". A default tab stop is 8 characters or 80 units, so "a\tb" ends at 90 and starts at
  // 10 when right-aligned in 100; with a tab width of 2 it is 20 + 10 = 30 wide and starts at 70.
  const Case cases[] = {
      {"words wrap at the last blank that fits", "one two three", {0, 0, 75, 100}, DT_WORDBREAK,
       {{{0, 0}, "one two", 0}, {{0, 20}, "three", 0}}},
      {"a line may fill the width exactly", "one two three", {0, 0, 70, 100}, DT_WORDBREAK,
       {{{0, 0}, "one two", 0}, {{0, 20}, "three", 0}}},
      {"one unit less breaks earlier", "one two three", {0, 0, 69, 100}, DT_WORDBREAK,
       {{{0, 0}, "one", 0}, {{0, 20}, "two", 0}, {{0, 40}, "three", 0}}},
      {"blanks at a break belong to no line", "aaa    bbb", {0, 0, 50, 100}, DT_WORDBREAK,
       {{{0, 0}, "aaa", 0}, {{0, 20}, "bbb", 0}}},
      {"a word wider than the line stays whole", "abcdefghijkl xy", {0, 0, 50, 100}, DT_WORDBREAK,
       {{{0, 0}, "abcdefghijkl", 0}, {{0, 20}, "xy", 0}}},
      {"the edit control breaks such a word", "abcdefghijkl", {0, 0, 50, 100}, DT_WORDBREAK | DT_EDITCONTROL,
       {{{0, 0}, "abcde", 0}, {{0, 20}, "fghij", 0}, {{0, 40}, "kl", 0}}},
      {"no multibyte character is split", "\xC3\xA9\xC3\xA9\xC3\xA9", {0, 0, 25, 100},
       DT_WORDBREAK | DT_EDITCONTROL, {{{0, 0}, "\xC3\xA9\xC3\xA9", 0}, {{0, 20}, "\xC3\xA9", 0}}},
      {"CR LF, LF and CR each end a line", "l1\r\nl2\nl3\rl4", {0, 0, 500, 100}, 0,
       {{{0, 0}, "l1", 0}, {{0, 20}, "l2", 0}, {{0, 40}, "l3", 0}, {{0, 60}, "l4", 0}}},
      {"two breaks leave an empty line", "a\r\n\r\nb", {0, 0, 500, 100}, 0, {{{0, 0}, "a", 0}, {{0, 40}, "b", 0}}},
      {"a single line keeps its breaks", "a\nb", {0, 0, 500, 100}, DT_SINGLELINE, {{{0, 0}, "a\nb", 0}}},
      {"centred", "ab", {0, 0, 100, 100}, DT_CENTER, {{{40, 0}, "ab", 0}}},
      {"right-aligned", "ab", {0, 0, 100, 100}, DT_RIGHT, {{{80, 0}, "ab", 0}}},
      {"vertically centred single line", "ab", {0, 0, 100, 60}, DT_SINGLELINE | DT_VCENTER, {{{0, 20}, "ab", 0}}},
      {"bottom single line", "ab", {0, 0, 100, 60}, DT_SINGLELINE | DT_BOTTOM, {{{0, 40}, "ab", 0}}},
      {"a prefix is removed", "&File", {0, 0, 100, 100}, 0, {{{0, 0}, "File", 0}}},
      {"a doubled prefix shows one", "&&Save", {0, 0, 100, 100}, 0, {{{0, 0}, "&Save", 0}}},
      {"no prefix processing", "&File", {0, 0, 100, 100}, DT_NOPREFIX, {{{0, 0}, "&File", 0}}},
      {"end ellipsis", "abcdefghij", {0, 0, 60, 100}, DT_SINGLELINE | DT_END_ELLIPSIS, {{{0, 0}, "abc...", 0}}},
      {"text that fits keeps its end", "abcdef", {0, 0, 60, 100}, DT_SINGLELINE | DT_END_ELLIPSIS,
       {{{0, 0}, "abcdef", 0}}},
      {"expanded tabs", "a\tb", {0, 0, 100, 100}, DT_EXPANDTABS | DT_RIGHT, {{{10, 0}, "a\tb", 0}}},
      // DT_TABSTOP: the second byte is the tab width in average characters (here 2: 20 units).
      {"tab width of its own", "a\tb", {0, 0, 100, 100}, DT_EXPANDTABS | DT_TABSTOP | (2 << 8) | DT_RIGHT,
       {{{70, 0}, "a\tb", 0}}},
  };
  for (const Case& c : cases) {
    FixedMetricDC dc = make_dc();
    // draw_text takes the rectangle by pointer and may change it, so each call gets a copy and the
    // table stays const.
    RECT rect = c.rect;
    dc.draw_text(c.text, &rect, c.format);
    EXPECT_EQ(dc.visible_text(), c.lines) << c.name;
  }
}

TEST(DrawText, AnswersTheHeightOrTheOffsetOfItsBottom) {
  struct HeightCase {
    const char* text;
    RECT rect;
    UINT format;
    // With DT_VCENTER in 10 to 70 the 20 high text starts at 30 and ends at 50, which is 40 below
    // the top; with DT_BOTTOM it ends at 70, so the answer is 60.
    int answer;
  };
  const HeightCase cases[] = {
      {"one two three", {0, 0, 75, 100}, DT_WORDBREAK, 40},
      {"a\r\nb\r\n", {0, 0, 75, 100}, 0, 40},  // a break at the end opens no line
      {"", {0, 0, 75, 100}, 0, 20},  // an empty text is one line high
      {"", {0, 0, 75, 100}, DT_SINGLELINE, 20},
      {"ab", {0, 10, 100, 70}, DT_SINGLELINE | DT_VCENTER, 40},  // from the top to the text's bottom
      {"ab", {0, 10, 100, 70}, DT_SINGLELINE | DT_BOTTOM, 60},
      {"", {0, 10, 100, 70}, DT_SINGLELINE | DT_BOTTOM, 60},
  };
  for (const HeightCase& c : cases) {
    FixedMetricDC dc = make_dc();
    RECT rect = c.rect;
    EXPECT_EQ(dc.draw_text(c.text, &rect, c.format), c.answer) << c.text;
  }
}

TEST(DrawText, CalcRectMeasuresWithoutDrawing) {
  struct CalcCase {
    const char* text;
    RECT rect;
    UINT format;
    // Left and top stay, while right and bottom are set from the text. In the first case the
    // widest line is 70 and there are two lines, so right is 5 + 70 and bottom is 5 + 40; the
    // bottom passed in, 10, plays no part.
    RECT result;
  };
  const CalcCase cases[] = {
      {"one two three", {5, 5, 80, 10}, DT_WORDBREAK, {5, 5, 75, 45}},  // narrowed to the widest line
      {"abcdefghijkl", {0, 0, 50, 0}, DT_WORDBREAK, {0, 0, 120, 20}},   // widened by a long word
      {"abc", {0, 0, 500, 0}, DT_SINGLELINE, {0, 0, 30, 20}},
      {"a\tb", {0, 0, 500, 0}, DT_SINGLELINE | DT_EXPANDTABS, {0, 0, 90, 20}},
      {"a\tb", {0, 0, 500, 0}, DT_SINGLELINE, {0, 0, 30, 20}},
      {"", {3, 4, 500, 0}, DT_SINGLELINE, {3, 4, 3, 24}},  // an empty text: one line high, no width
      // DT_TABSTOP keeps the tab width in the second byte, and DT_CALCRECT still calculates.
      {"a\tb", {0, 0, 500, 0}, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (4u << 8), {0, 0, 50, 20}},
  };
  for (const CalcCase& c : cases) {
    FixedMetricDC dc = make_dc();
    RECT rect = c.rect;
    // DT_CALCRECT is 0x400, the same bit as 4 << 8. In the last case this therefore adds nothing
    // and the tab width must still be read as 4: the stop is at 40 and "b" ends at 50. A new case
    // with a tab width of 2 would become 6 here.
    dc.draw_text(c.text, &rect, c.format | DT_CALCRECT);
    EXPECT_EQ(rect, c.result) << c.text;
    EXPECT_TRUE(dc.calls().empty()) << c.text;
  }
}

TEST(DrawText, UnderlinesTheMnemonic) {
  struct MnemonicCase {
    const char* text;
    UINT format;
    // The rectangle spans the marked letter only: five characters precede the "A" in "Save As", so
    // it runs from 50 to 60.
    std::vector<RECT> underlines;
  };
  // The underline sits below the baseline (ascent 16): from y 17, one unit thick.
  const MnemonicCase cases[] = {
      {"&File", 0, {{0, 17, 10, 18}}},
      {"Save &As", 0, {{50, 17, 60, 18}}},
      {"&&Save", 0, {}},
      {"&File", DT_HIDEPREFIX, {}},
      {"&File", DT_NOPREFIX, {}},
  };
  for (const MnemonicCase& c : cases) {
    FixedMetricDC dc = make_dc();
    // Opaque text paints its cell as a Rect call too, which the filter below would take for an
    // underline.
    dc.set_bk_mode(TRANSPARENT);
    RECT rect{0, 0, 200, 100};
    dc.draw_text(c.text, &rect, c.format);
    std::vector<RECT> rects;
    for (const DrawCall& call : dc.calls())
      if (call.kind == DrawCall::Kind::Rect) rects.push_back(call.rect);
    EXPECT_EQ(rects, c.underlines) << c.text;
  }
}

TEST(DrawText, ClipsToItsRectangleUnlessTold) {
  for (UINT extra : {0u, DT_NOCLIP}) {
    FixedMetricDC dc = make_dc();
    // The rectangle is one line high, so the second line starts at y 20, exactly on the excluded
    // bottom edge, and is visible only with DT_NOCLIP.
    RECT rect{0, 0, 100, 20};
    dc.draw_text("first\nsecond", &rect, extra);
    std::vector<TextOut> expected = {{{0, 0}, "first", 0}};
    if (extra == DT_NOCLIP) expected.push_back({{0, 20}, "second", 0});
    EXPECT_EQ(dc.visible_text(), expected) << extra;
    RECT box;
    EXPECT_EQ(dc.get_clip_box(&box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 1000, 1000})) << "the caller's clip comes back";
  }
}

}  // namespace
}  // namespace tvx::gdi
