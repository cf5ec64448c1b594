// The demo host puts the error list beside its window where the screen has room, says where,
// and says why a second show_errors answered 0.
#include "error_list_placement.h"

#include <gtest/gtest.h>

namespace demo {
namespace {

TEST(DemoErrorList, StandsBesideTheHostWhereTheScreenHasRoom) {
  const Box screen{0, 0, 1920, 1080};
  struct Case {
    Box host;
    int x, y;
    const char* where;
  };
  const Case cases[] = {
      {{80, 60, 920, 580}, 80 + 920 + 10, 60, "to the right of this window"},
      {{900, 60, 920, 580}, 900 - 10 - 600, 60, "to the left of this window"},
      {{200, 60, 1600, 580}, 1920 - 600, 60, "over this window's right side"},
      {{80, 900, 920, 580}, 1010, 1080 - 400, "to the right of this window"},  // kept on the screen
  };
  for (const Case& c : cases) {
    const ListPlace p = PlaceErrorList(c.host, 600, 400, screen, 10);
    EXPECT_EQ(p.x, c.x) << c.where;
    EXPECT_EQ(p.y, c.y) << c.where;
    EXPECT_NE(p.where.find(c.where), std::string::npos) << p.where;
    // The list never leaves the screen.
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x + 600, 1920);
  }
}

TEST(DemoErrorList, ASecondShowErrorsSaysThatOneIsOpen) {
  EXPECT_EQ(ShowErrorsNote(false, 1), std::nullopt);
  const std::optional<std::string> open = ShowErrorsNote(true, 0);
  ASSERT_TRUE(open.has_value());
  EXPECT_NE(open->find("open already"), std::string::npos) << *open;
  EXPECT_NE(open->find("tvx_dlgs_close_errors"), std::string::npos) << *open;
  const std::optional<std::string> failed = ShowErrorsNote(false, 0);
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->find("open already"), std::string::npos) << *failed;
}

}  // namespace
}  // namespace demo
