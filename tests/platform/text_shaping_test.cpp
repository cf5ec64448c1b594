// Text in every script as the real fonts draw it: fallback faces, shaping, right-to-left order,
// and the clusters carets stop at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/cairo_dc.h"
#include "common/code_page.h"
#include "platform/gdi/fixed_metric_dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/font_catalog.h"
#include "platform/gdi/grapheme.h"
#include "platform/gdi/text_shaper.h"
#include "support/font_coverage.h"

namespace tvx::gdi {
namespace {

const RealFont& dialog_font(int height = -11) { return FontCatalog::instance().realize({.height = height, .face_name = "MS Sans Serif"}); }

ShapedText shaped(std::string_view text, ShapeFor purpose = ShapeFor::Carets, const RealFont& font = dialog_font()) {
  ShapedText out;
  shape_text(font, text, purpose, out);
  return out;
}

struct Sample {
  const char* name;
  const char* text;
};
const Sample kSamples[] = {
    {"Japanese", "日本語テキスト、ひらがな"},
    {"Arabic", "العربية والأرقام ١٢٣"},
    {"Hebrew", "עברית עם ניקוד שָׁלוֹם"},
    {"Greek", "Ελληνικά ἀρχαῖα"},
    {"combining marks", "e\xCC\x81 a\xCC\x88 n\xCC\x83 q\xCC\xA3\xCC\x87"},
    {"emoji", "😀 ☺ ❤\xEF\xB8\x8F ✈"},
    {"no face at all", "\xF4\x8F\xBF\xBD"},  // U+10FFFD, a private use character
};

TEST(TextShaping, EveryCharacterSomeFaceHasIsDrawnFromItAndOnlyTheRestAsBoxes) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    const ShapedText out = shaped(s.text, ShapeFor::Drawing);
    std::size_t boxes = 0;
    for (const ShapedGlyph& g : out.glyphs) boxes += g.index == 0 ? 1 : 0;
    EXPECT_EQ(boxes, testing::expected_boxes(s.text));
    EXPECT_GT(out.width, 0);
  }
}

TEST(TextShaping, TheFallbackIsTakenUpOnlyForACharacterTheFaceLacks) {
  const RealFont& font = dialog_font(-17);
  (void)shaped("Pompe P-101 — 10 € Ελληνικά", ShapeFor::Drawing, font);
  EXPECT_EQ(font.face_count(), 1u);  // Liberation Sans has all of these
  const ShapedText japanese = shaped("日本", ShapeFor::Drawing, font);
  ASSERT_GT(font.face_count(), 1u);
  ASSERT_EQ(japanese.glyphs.size(), 2u);
  EXPECT_NE(japanese.glyphs[0].face, 0);
  EXPECT_NE(font.face_family(japanese.glyphs[0].face), font.family);
}

TEST(TextShaping, ArabicJoinsMarksStackAndRightToLeftRunsReadFromTheRight) {
  // A letter between two others takes its medial form: another glyph than standing alone.
  const ShapedText alone = shaped("ب", ShapeFor::Drawing);
  const ShapedText joined = shaped("ببب", ShapeFor::Drawing);
  ASSERT_EQ(joined.glyphs.size(), 3u);
  EXPECT_NE(joined.glyphs[1].index, alone.glyphs[0].index);

  // A combining mark adds no width and belongs to its letter's cluster.
  const ShapedText plain = shaped("e");
  const ShapedText marked = shaped("e\xCC\x81");
  EXPECT_EQ(marked.width, plain.width);
  ASSERT_EQ(marked.clusters.size(), 1u);
  EXPECT_EQ(marked.clusters[0].end, 3u);

  // Hebrew: the first letter stands rightmost.
  const ShapedText hebrew = shaped("אבג");
  ASSERT_EQ(hebrew.clusters.size(), 3u);
  EXPECT_TRUE(hebrew.clusters[0].rtl);
  EXPECT_EQ(hebrew.clusters[0].right, hebrew.width);
  EXPECT_GT(hebrew.clusters[0].left, hebrew.clusters[2].left);
  EXPECT_EQ(hebrew.clusters[2].left, 0);
}

TEST(TextShaping, MixedDirectionsKeepTheParagraphsOrder) {
  // Left-to-right paragraph: "ab " then the Hebrew run reversed, then " cd".
  const std::string text = "ab אב cd";
  const ShapedText out = shaped(text);
  ASSERT_EQ(out.clusters.size(), 8u);
  int x = 0;
  for (std::size_t i : {0u, 1u, 2u}) {
    EXPECT_EQ(out.clusters[i].left, x) << i;
    EXPECT_FALSE(out.clusters[i].rtl);
    x = out.clusters[i].right;
  }
  EXPECT_TRUE(out.clusters[3].rtl);
  EXPECT_EQ(out.clusters[4].left, x);  // ב, read second, stands first
  EXPECT_EQ(out.clusters[3].left, out.clusters[4].right);
  EXPECT_EQ(out.clusters[7].right, out.width);

  // A right-to-left paragraph puts its first character at the right.
  const ShapedText rtl = shaped("אב cd");
  EXPECT_EQ(rtl.clusters[0].right, rtl.width);
  EXPECT_EQ(rtl.clusters[4].rtl, false);
}

TEST(TextShaping, AWrappedLineReadsInItsParagraphsDirection) {
  EXPECT_EQ(paragraph_direction("10 €, Ελληνικά עברית"), Direction::LeftToRight);
  EXPECT_EQ(paragraph_direction("123 עברית, Ελληνικά"), Direction::RightToLeft);
  EXPECT_EQ(paragraph_direction("123, —"), Direction::Auto);
  // "עברית, Ελληνικά" read on its own starts right to left: the Greek stands at the left. As the
  // second line of a left-to-right paragraph the Hebrew word comes first, at the left.
  const std::string line = "עברית, Ελληνικά";
  ShapedText own, in_paragraph;
  shape_text(dialog_font(), line, ShapeFor::Carets, own);
  shape_text(dialog_font(), line, ShapeFor::Carets, in_paragraph, Direction::LeftToRight);
  const std::size_t greek = own.clusters.size() - 1;
  EXPECT_LT(own.clusters[greek].left, own.clusters[0].left);
  EXPECT_GT(in_paragraph.clusters[greek].left, in_paragraph.clusters[0].left);
  EXPECT_EQ(in_paragraph.width, own.width);
}

TEST(TextShaping, MeasuringAgreesWithDrawingAndPlainTextMeasuresAsBefore) {
  auto dc = CairoDC::create_image(400, 40);
  const Font font(LogFont{.height = -11, .face_name = "MS Sans Serif"});
  dc->select_font(&font);
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    const SIZE extent = dc->get_text_extent(s.text);
    EXPECT_EQ(extent.cx, shaped(s.text, ShapeFor::Width).width);
    const int tabbed = LOWORD(dc->tabbed_text_out(0, 0, s.text, 0, nullptr, 0));
    EXPECT_EQ(tabbed, extent.cx);
  }
  // Text that needs no shaping measures character by character, as before.
  const std::string latin = "Pompe P-101 — 10 €";
  int sum = 0;
  for (std::size_t i = 0; i < latin.size();) {
    const std::size_t start = i;
    decode_char(latin, i, chars::CodePage::Utf8);
    sum += dc->get_text_extent(std::string_view(latin).substr(start, i - start)).cx;
  }
  EXPECT_FALSE(needs_shaping(latin));
  EXPECT_EQ(dc->get_text_extent(latin).cx, sum);
}

TEST(TextShaping, Windows1252TextIsConvertedAndNeverShaped) {
  set_code_page(chars::CodePage::Windows1252);
  auto dc = CairoDC::create_image(200, 40);
  const Font font(LogFont{.height = -11, .face_name = "MS Sans Serif"});
  dc->select_font(&font);
  const std::uint64_t boxes = CairoDC::boxes_drawn();
  // "Café €" in Windows-1252; the same bytes taken as UTF-8 would be a broken sequence.
  const std::string text = "Caf\xE9 \x80";
  const int width = dc->get_text_extent(text).cx;
  dc->text_out(0, 0, text);
  set_code_page(chars::CodePage::Utf8);
  EXPECT_EQ(CairoDC::boxes_drawn(), boxes);
  EXPECT_EQ(width, dc->get_text_extent("Café €").cx);
}

TEST(Graphemes, ClustersHoldMarksJoinersModifiersAndFlagPairs) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::size_t> boundaries;  // after 0
  };
  const Case cases[] = {
      {"ASCII", "ab", {1, 2}},
      {"letter and two marks", "q\xCC\xA3\xCC\x87x", {5, 6}},
      {"precomposed", "\xC3\xA9x", {2, 3}},
      {"Hebrew with points", "שָׁל", {6, 8}},
      {"emoji with variation selector", "❤\xEF\xB8\x8F" "a", {6, 7}},
      {"joined family", "👨\xE2\x80\x8D👩\xE2\x80\x8D👧", {18}},
      {"skin tone", "👍\xF0\x9F\x8F\xBD!", {8, 9}},
      {"flags pair up", "🇩🇪🇫🇷🇮", {8, 16, 20}},
      {"CR LF are two (lines keep the pair)", "\r\n", {1, 2}},
      {"a mark after a control stands alone", "\t\xCC\x81", {1, 3}},
      {"broken UTF-8", "a\xC3" "(\xCC\x81", {1, 2, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string_view t = c.text;
    std::vector<std::size_t> forward;
    for (std::size_t p = 0; p < t.size();) forward.push_back(p = next_grapheme(t, p, chars::CodePage::Utf8));
    EXPECT_EQ(forward, c.boundaries);
    std::vector<std::size_t> backward;
    for (std::size_t p = t.size(); p > 0;) backward.insert(backward.begin(), p = previous_grapheme(t, p, chars::CodePage::Utf8));
    std::vector<std::size_t> expected_back{0};
    expected_back.insert(expected_back.end(), c.boundaries.begin(), c.boundaries.end() - 1);
    EXPECT_EQ(backward, expected_back);
    // Every byte inside a cluster snaps back to its start.
    std::size_t start = 0;
    for (std::size_t b : c.boundaries) {
      for (std::size_t p = start; p < b; ++p) EXPECT_EQ(grapheme_at_or_before(t, p, chars::CodePage::Utf8), start) << p;
      start = b;
    }
  }
  // In Windows-1252 every byte is a character.
  EXPECT_EQ(next_grapheme("\xC3\xA9", 0, chars::CodePage::Windows1252), 1u);
}

}  // namespace
}  // namespace tvx::gdi

namespace tvx::gdi {
namespace {

TEST(DrawTextCuts, AnEllipsisOrABrokenWordNeverSeparatesALetterFromItsMark) {
  // Every byte and every multibyte character 8 wide: "abe" + acute + "cdef" is 64 wide.
  FixedMetricDC dc(FixedMetrics{.printer = false});
  const std::string text = "abe\xCC\x81" "cdef";
  // Room for "abe" and "..." (48) but not for the mark too: the "e" goes with it.
  RECT r{0, 0, 48, 16};
  dc.draw_text(text, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
  ASSERT_EQ(dc.visible_text().size(), 1u);
  EXPECT_EQ(dc.visible_text()[0].text, "ab...");
  // An edit's word break at 24 would fall between "e" and its mark: the "e" moves on with it.
  dc.clear_calls();
  RECT narrow{0, 0, 24, 64};
  dc.draw_text(text, &narrow, DT_WORDBREAK | DT_EDITCONTROL);
  std::vector<std::string> lines;
  for (const TextOut& t : dc.visible_text()) lines.push_back(t.text);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "ab");
  EXPECT_EQ(lines[1], "e\xCC\x81" "c");
}

}  // namespace
}  // namespace tvx::gdi
