// The fixed-metric device context: its measures are the configured numbers, tab stops expand as
// GDI expands them, and every output is recorded where it lands.
#include <gtest/gtest.h>

#include "common/code_page.h"
#include "platform/gdi/fixed_metric_dc.h"

namespace tvx::gdi {
namespace {

FixedMetrics sample_metrics() {
  FixedMetrics m;
  m.char_width = 10;
  m.widths = {{'i', 4}, {'W', 16}, {0xE9, 7}};
  m.multibyte_width = 12;
  m.height = 20;
  m.ascent = 16;
  m.external_leading = 3;
  m.printer = false;
  return m;
}

TEST(FixedMetricDc, TextMetricsAreTheConfiguredNumbers) {
  FixedMetricDC dc(sample_metrics());
  TextMetrics tm;
  ASSERT_TRUE(dc.get_text_metrics(&tm));
  EXPECT_EQ(tm.tmHeight, 20);
  EXPECT_EQ(tm.tmAscent, 16);
  EXPECT_EQ(tm.tmDescent, 4);
  EXPECT_EQ(tm.tmExternalLeading, 3);
  EXPECT_EQ(tm.tmAveCharWidth, 10);
  EXPECT_EQ(tm.tmMaxCharWidth, 16);
}

TEST(FixedMetricDc, TextExtentAddsTheCharacterWidths) {
  FixedMetricDC dc(sample_metrics());
  struct Case {
    const char* text;
    int width;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 30},
      {"iWi", 24},
      {"a\tb", 30},          // without tab expansion a tab is a character like any other
      {"caf\xC3\xA9", 42},   // UTF-8 e-acute: one character of the multibyte width
      {"\xC3", 10},          // a lead byte with nothing after it: the average width
  };
  for (const Case& c : cases) {
    SIZE extent = dc.get_text_extent(c.text);
    EXPECT_EQ(extent.cx, c.width) << c.text;
    EXPECT_EQ(extent.cy, 20) << c.text;
  }
}

TEST(FixedMetricDc, CharWidthOfBytesFollowsTheCodePage) {
  FixedMetricDC dc(sample_metrics());
  int widths[3] = {};
  ASSERT_TRUE(dc.get_char_width('h', 'j', widths));
  EXPECT_EQ(widths[0], 10);
  EXPECT_EQ(widths[1], 4);
  int e_acute = 0;
  ASSERT_TRUE(dc.get_char_width(0xE9, 0xE9, &e_acute));
  EXPECT_EQ(e_acute, 10) << "in UTF-8 a byte >= 0x80 is no character: the average width";

  set_code_page(chars::CodePage::Windows1252);
  FixedMetricDC dc1252(sample_metrics());
  ASSERT_TRUE(dc1252.get_char_width(0xE9, 0xE9, &e_acute));
  EXPECT_EQ(e_acute, 7) << "in Windows-1252 every byte is a character";
  EXPECT_EQ(dc1252.get_text_extent("caf\xE9").cx, 30 + 7);
  EXPECT_EQ(dc1252.get_text_extent("caf\xC3\xA9").cx, 30 + 10 + 10) << "UTF-8 bytes are two characters here";
  set_code_page(chars::CodePage::Utf8);

  EXPECT_FALSE(dc.get_char_width(10, 300, widths));
  EXPECT_FALSE(dc.get_char_width(20, 10, widths));
}

TEST(FixedMetricDc, TabbedExtentExpandsTabsToTheirStops) {
  FixedMetricDC dc(sample_metrics());
  const int one[] = {25};
  const int several[] = {30, 45};
  const int right[] = {-60, 80};    // a right-aligned stop, then a left one
  const int crowded[] = {-50, 90};
  struct Case {
    const char* text;
    int n_tabs;
    const int* tabs;
    int width;
  };
  const Case cases[] = {
      {"\t", 0, nullptr, 80},            // default stops: every 8 average character widths
      {"ab\t", 0, nullptr, 80},
      {"abcdefgh\t", 0, nullptr, 160},   // at a stop, a tab goes on to the next one
      {"a\tb", 1, one, 35},              // one position: its multiples
      {"\t\t", 1, one, 50},
      {"a\tb\tc", 2, several, 55},       // several: those positions
      {"a\tb\tc\td", 2, several, 90},    // past the last one the default stops go on
      {"a\tbc", 2, right, 60},           // a negative stop: "bc" ends at it
      {"a\tbc\td", 2, right, 90},        // then on to the left stop
      {"abcd\tbc", 2, crowded, 60},      // the text after it never goes over what came before
  };
  for (const Case& c : cases) {
    DWORD extent = dc.get_tabbed_text_extent(c.text, c.n_tabs, c.tabs);
    EXPECT_EQ(LOWORD(extent), c.width) << c.text;
    EXPECT_EQ(HIWORD(extent), 20) << c.text;
  }
  // An empty text has no extent at all.
  EXPECT_EQ(dc.get_tabbed_text_extent("", 2, several), 0u);
  EXPECT_EQ(dc.get_tabbed_text_extent("", 0, nullptr), 0u);
}

TEST(FixedMetricDc, TabbedTextOutCountsStopsFromTheTabOrigin) {
  FixedMetricDC dc(sample_metrics());
  const int tab[] = {40};
  // Text from x = 100, stops at 80 + 40k: "a" ends at 110, the tab reaches 120, "b" ends at 130.
  LONG shifted = dc.tabbed_text_out(100, 5, "a\tb", 1, tab, 80);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(shifted)), 30);
  // Origin at the text's start: the tab reaches 140.
  LONG own = dc.tabbed_text_out(100, 30, "a\tb", 1, tab, 100);
  EXPECT_EQ(LOWORD(static_cast<DWORD>(own)), 50);
  EXPECT_EQ(HIWORD(static_cast<DWORD>(own)), 20);
  const std::vector<TextOut> expected = {{{100, 5}, "a\tb", 0}, {{100, 30}, "a\tb", 0}};
  EXPECT_EQ(dc.visible_text(), expected);
}

TEST(FixedMetricDc, OpaqueTextPaintsItsCellAndTransparentDoesNot) {
  FixedMetricDC dc(sample_metrics());
  dc.set_bk_color(RGB(1, 2, 3));
  dc.text_out(0, 0, "ab");
  dc.set_bk_mode(TRANSPARENT);
  dc.text_out(0, 40, "ab");
  std::vector<RECT> backgrounds;
  for (const DrawCall& c : dc.calls())
    if (c.kind == DrawCall::Kind::Rect && c.color == RGB(1, 2, 3)) backgrounds.push_back(c.rect);
  EXPECT_EQ(backgrounds, (std::vector<RECT>{{0, 0, 20, 20}}));
}

TEST(FixedMetricDc, RecordsTextAtDevicePositionsOnItsPage) {
  FixedMetrics m = sample_metrics();
  m.printer = true;
  FixedMetricDC dc(m);
  EXPECT_FALSE(dc.fill_rect({0, 0, 10, 10}, 0)) << "a printer draws only on a page";
  dc.text_out(0, 0, "lost");
  ASSERT_GT(dc.start_doc("doc"), 0);
  ASSERT_GT(dc.start_page(), 0);
  dc.set_viewport_org(5, 7);
  dc.text_out(10, 20, "hi");
  ASSERT_GT(dc.end_page(), 0);
  ASSERT_GT(dc.start_page(), 0);
  dc.text_out(0, 0, "x");
  ASSERT_GT(dc.end_page(), 0);
  ASSERT_GT(dc.end_doc(), 0);
  const std::vector<TextOut> expected = {{{15, 27}, "hi", 1}, {{5, 7}, "x", 2}};
  EXPECT_EQ(dc.visible_text(), expected);
  EXPECT_EQ(dc.pages_printed(), 2);
}

TEST(FixedMetricDc, DeviceCapsDescribeThePage) {
  FixedMetrics m;
  m.page = {4000, 6000};
  m.paper = {4200, 6300};
  m.paper_offset = {100, 150};
  FixedMetricDC dc(m);
  struct Case {
    int index, value;
  };
  const Case cases[] = {{HORZRES, 4000},         {VERTRES, 6000},        {LOGPIXELSX, 600},
                        {LOGPIXELSY, 600},       {PHYSICALWIDTH, 4200},  {PHYSICALHEIGHT, 6300},
                        {PHYSICALOFFSETX, 100},  {PHYSICALOFFSETY, 150}, {TECHNOLOGY, DT_RASPRINTER}};
  for (const Case& c : cases) EXPECT_EQ(dc.get_device_caps(c.index), c.value) << c.index;
}

}  // namespace
}  // namespace tvx::gdi
