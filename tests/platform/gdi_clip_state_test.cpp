// Clip regions answer GDI's region types, visibility follows them, and saved states come back
// by absolute and relative level.
#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi/fixed_metric_dc.h"

namespace tvx::gdi {
namespace {

// Checks how a device context with a 200 by 100 page combines clip rectangles, and how its stack
// of saved states behaves. Every test, and every row of the region table, starts from a new
// context built from these metrics, so no clip or save carries over. The page size matters to the
// expected values: clips are cut to it, so a rectangle starting at x 300 leaves nothing. The save
// tests read most state back through setters, which answer the value they replace.
FixedMetrics screen_metrics() {
  FixedMetrics m;
  m.printer = false;
  m.page = {200, 100};
  return m;
}

TEST(ClipRegion, RegionTypesAfterIntersectAndExclude) {
  using Step = std::function<int(DeviceContext&)>;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int type;  // answered by the last step
  };
  auto intersect = [](int l, int t, int r, int b) {
    return Step([=](DeviceContext& dc) { return dc.intersect_clip_rect(l, t, r, b); });
  };
  auto exclude = [](int l, int t, int r, int b) {
    return Step([=](DeviceContext& dc) { return dc.exclude_clip_rect(l, t, r, b); });
  };
  // The type describes what is left, not the steps taken. Excluding y 0 to 30 leaves
  // (0,30,100,100), still one rectangle, while the hole needs several. The strip ends at x 30,
  // before the hole at 40, so a complex region becomes simple again.
  const Case cases[] = {
      {"inside the device", {intersect(10, 10, 50, 50)}, SIMPLEREGION},
      {"off the device", {intersect(300, 0, 400, 50)}, NULLREGION},
      {"corners given backwards", {intersect(50, 50, 10, 10)}, SIMPLEREGION},
      {"disjoint intersections", {intersect(0, 0, 20, 20), intersect(30, 30, 40, 40)}, NULLREGION},
      {"a hole", {intersect(0, 0, 100, 100), exclude(40, 40, 60, 60)}, COMPLEXREGION},
      {"a band off the top", {intersect(0, 0, 100, 100), exclude(0, 0, 100, 30)}, SIMPLEREGION},
      {"a strip beside the hole", {intersect(0, 0, 100, 100), exclude(40, 40, 60, 60), intersect(0, 0, 30, 100)},
       SIMPLEREGION},
      {"everything excluded", {exclude(0, 0, 200, 100)}, NULLREGION},
  };
  for (const Case& c : cases) {
    FixedMetricDC dc(screen_metrics());
    // No row expects RGN_ERROR, so a row without steps would fail instead of passing by accident.
    int type = RGN_ERROR;
    for (const Step& s : c.steps) type = s(dc);
    EXPECT_EQ(type, c.type) << c.name;
    RECT box;
    EXPECT_EQ(dc.get_clip_box(&box), c.type) << c.name;
  }
}

TEST(ClipRegion, VisibilityFollowsTheClipAndTheViewport) {
  FixedMetricDC dc(screen_metrics());
  EXPECT_TRUE(dc.rect_visible({190, 90, 250, 150})) << "no clip: anything on the device";
  EXPECT_FALSE(dc.rect_visible({200, 0, 210, 10}));
  dc.set_viewport_org(20, 10);
  dc.intersect_clip_rect(0, 0, 50, 50);  // device (20, 10, 70, 60)
  struct Case {
    RECT rect;
    BOOL visible;
  };
  // The second rectangle shares just the pixel (49,49) with the clip, and that is enough to be
  // visible.
  const Case cases[] = {{{10, 10, 20, 20}, TRUE},
                        {{49, 49, 60, 60}, TRUE},
                        {{50, 0, 60, 10}, FALSE},  // right and bottom edges are outside
                        {{-10, -10, 0, 0}, FALSE}};
  for (const Case& c : cases)
    EXPECT_EQ(dc.rect_visible(c.rect), c.visible) << c.rect.left << "," << c.rect.top;
  RECT box;
  dc.get_clip_box(&box);
  EXPECT_EQ(box, (RECT{0, 0, 50, 50})) << "the clip box is in logical coordinates";
}

TEST(ClipRegion, TextOutsideTheClipIsRecordedAsInvisible) {
  FixedMetricDC dc(screen_metrics());
  dc.intersect_clip_rect(0, 0, 200, 40);
  dc.text_out(0, 0, "in");
  dc.text_out(0, 50, "out");
  const std::vector<TextOut> expected = {{{0, 0}, "in", 0}};
  EXPECT_EQ(dc.visible_text(), expected);
}

TEST(SaveDc, LevelsCountUpAndRestoreAbsoluteOrRelative) {
  FixedMetricDC dc(screen_metrics());
  EXPECT_EQ(dc.save_dc(), 1);
  dc.set_text_color(RGB(1, 0, 0));
  EXPECT_EQ(dc.save_dc(), 2);
  dc.set_text_color(RGB(2, 0, 0));
  EXPECT_EQ(dc.save_dc(), 3);
  // The three saves hold the colours 0, 1 and 2; the colour 3 is current but in no save.
  dc.set_text_color(RGB(3, 0, 0));

  // A refused restore must leave the stack alone: the -1 below still has to find level 3.
  EXPECT_FALSE(dc.restore_dc(0));
  EXPECT_FALSE(dc.restore_dc(4)) << "no such level";
  EXPECT_FALSE(dc.restore_dc(-4)) << "only three saved";

  EXPECT_TRUE(dc.restore_dc(-1));
  EXPECT_EQ(dc.set_text_color(0), RGB(2, 0, 0)) << "-1 restores the latest save";
  // Level 3 is already used up, so this jumps over level 2 and drops it together with level 1.
  // Numbering then starts at 1 again.
  EXPECT_TRUE(dc.restore_dc(1));
  EXPECT_EQ(dc.set_text_color(0), RGB(0, 0, 0)) << "level 1 is the state before the first save";
  EXPECT_FALSE(dc.restore_dc(-1)) << "restoring level 1 consumed every save";
  EXPECT_EQ(dc.save_dc(), 1);
}

TEST(SaveDc, RestoresFontColoursModeViewportAndClip) {
  FixedMetricDC dc(screen_metrics());
  const Font first({.height = -13, .face_name = "Courier New"});
  const Font second({.height = -20, .face_name = "System"});
  dc.select_font(&first);
  dc.intersect_clip_rect(0, 0, 50, 50);
  const int level = dc.save_dc();

  dc.select_font(&second);
  dc.set_bk_color(RGB(9, 9, 9));
  dc.set_bk_mode(TRANSPARENT);
  dc.set_viewport_org(30, 30);
  EXPECT_EQ(dc.intersect_clip_rect(30, 30, 40, 40), NULLREGION) << "device (60,60,70,70) is outside (0,0,50,50)";

  ASSERT_TRUE(dc.restore_dc(level));
  // The fonts are compared by address, so the context has to hand back the very object that was
  // selected before the save.
  EXPECT_EQ(dc.select_font(nullptr), &first);
  EXPECT_EQ(dc.set_bk_color(0), RGB(255, 255, 255));
  EXPECT_EQ(dc.set_bk_mode(OPAQUE), OPAQUE);
  EXPECT_EQ(dc.get_viewport_org(), (POINT{0, 0}));
  RECT box;
  EXPECT_EQ(dc.get_clip_box(&box), SIMPLEREGION);
  // Logical and device coordinates agree again only because the viewport origin came back as well.
  EXPECT_EQ(box, (RECT{0, 0, 50, 50}));
}

}  // namespace
}  // namespace tvx::gdi
