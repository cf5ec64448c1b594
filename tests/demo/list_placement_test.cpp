// Where the demo host puts the error list: beside its window on the side where the screen has
// room, level with it, never off the screen, and said in words.
#include <gtest/gtest.h>

#include "list_placement.h"

namespace demo {
namespace {

struct Case {
  const char* name;
  Box host;
  int list_width, list_height;
  Box screen;
  int x, y;
  const char* where;
};

const Case kCases[] = {
    {"room on the right", {80, 60, 920, 580}, 500, 300, {0, 0, 1920, 1080}, 1016, 60, "to the right of this window"},
    {"right exactly fills the screen", {0, 0, 1000, 500}, 904, 300, {0, 0, 1920, 1080}, 1016, 0,
     "to the right of this window"},
    {"no room right, room left", {900, 100, 920, 580}, 500, 300, {0, 0, 1920, 1080}, 384, 100,
     "to the left of this window"},
    {"neither side, room below", {100, 20, 920, 580}, 600, 300, {0, 0, 1024, 1080}, 100, 616, "below this window"},
    {"below centred stays on the screen", {300, 20, 700, 580}, 800, 300, {0, 0, 1024, 1080}, 224, 616,
     "below this window"},
    {"only above", {100, 700, 920, 300}, 600, 300, {0, 0, 1024, 1024}, 100, 384, "above this window"},
    {"no side has room", {40, 40, 900, 700}, 600, 400, {0, 0, 1024, 768}, 424, 40,
     "over this window's right side (the screen has no room beside it)"},
    {"level kept on the screen", {80, 600, 920, 400}, 500, 300, {0, 0, 1920, 800}, 1016, 500,
     "to the right of this window"},
    {"a screen not at the origin", {2000, 100, 920, 580}, 500, 300, {1920, 0, 1920, 1080}, 2936, 100,
     "to the right of this window"},
    {"host half off the left edge", {-300, 100, 800, 500}, 500, 300, {0, 0, 1920, 1080}, 516, 100,
     "to the right of this window"},
};

TEST(ListPlacement, BesideTheHostWhereTheScreenHasRoom) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Placement p = PlaceBeside(c.host, c.list_width, c.list_height, c.screen, 16);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.where, c.where);
    // Wherever it goes, the list is on the screen.
    EXPECT_GE(p.x, c.screen.x);
    EXPECT_LE(p.x + c.list_width, c.screen.x + c.screen.width);
    EXPECT_GE(p.y, c.screen.y);
    EXPECT_LE(p.y + c.list_height, c.screen.y + c.screen.height);
  }
}

}  // namespace
}  // namespace demo
