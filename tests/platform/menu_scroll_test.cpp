// A popup menu taller than the desktop: its window stays on the desktop and shows part of the
// items between two scroll arrows; the arrows, the keyboard and a click choose the item a person
// sees, and the layout is made once however many items the menu holds.
#include <string>
#include <vector>

#include "platform/dialog_harness.h"
#include "platform/user/host_window.h"
#include "platform/user/menu.h"
#include "platform/user/menu_layout.h"
#include "support/counting_metrics.h"

namespace tvx {
namespace {

constexpr UINT kFirstId = 1000;

class MenuScrollTest : public testing::DialogHarness {
 protected:
  void SetUp() override {
    DialogHarness::SetUp();
    owner_ = CreateHostWindow(nullptr, nullptr, "Owner", RECT{0, 0, 800, 600});
    ASSERT_NE(owner_, nullptr);
  }
  void TearDown() override {
    if (menu_) DestroyMenu(menu_);
    DialogHarness::TearDown();
  }
  // Items "i0" ... "i<n-1>" with ids from kFirstId.
  HMENU make(int n) {
    menu_ = CreatePopupMenu();
    for (int i = 0; i < n; ++i)
      AppendMenu(menu_, MF_STRING, kFirstId + static_cast<UINT>(i), ("i" + std::to_string(i)).c_str());
    return menu_;
  }
  UINT track() { return static_cast<UINT>(TrackPopupMenu(menu_, TPM_RETURNCMD, 300, 200, 0, owner_, nullptr)); }

  static TrackedMenuLevel level() { return TrackedMenuState().at(0); }
  static RECT window() {
    RECT r{};
    GetWindowRect(level().window, &r);
    return r;
  }
  static RECT desktop() {
    RECT d{};
    GetWindowRect(GetDesktopWindow(), &d);
    return d;
  }
  // The items whose rectangles lie wholly inside the window, between its scroll arrows.
  static std::vector<int> in_view() {
    std::vector<int> v;
    RECT w = window();
    w.top += MenuScrollArrowHeight();
    w.bottom -= MenuScrollArrowHeight();
    const TrackedMenuLevel l = level();
    for (size_t i = 0; i < l.items.size(); ++i)
      if (l.items[i].rect.top >= w.top && l.items[i].rect.bottom <= w.bottom) v.push_back(static_cast<int>(i));
    return v;
  }
  static int highlighted() {
    const TrackedMenuLevel l = level();
    for (size_t i = 0; i < l.items.size(); ++i)
      if (l.items[i].highlighted) return static_cast<int>(i);
    return -1;
  }
  static POINT centre(const RECT& r) { return POINT{r.left + r.width() / 2, r.top + r.height() / 2}; }

  HWND owner_ = nullptr;
  HMENU menu_ = nullptr;
};

TEST_F(MenuScrollTest, ATallMenuStaysOnTheDesktopAndShowsItsFirstItems) {
  make(4000);
  RECT w{};
  std::vector<int> shown;
  step([&] {
    w = window();
    shown = in_view();
    key(VK_ESCAPE);
  });
  EXPECT_EQ(track(), 0u);
  EXPECT_GE(w.top, desktop().top);
  EXPECT_LE(w.bottom, desktop().bottom);
  EXPECT_GT(w.height(), desktop().height() / 2);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 0);
  EXPECT_LT(shown.back(), 100);
}

// The keyboard brings the highlighted item into view; Enter chooses it.
TEST_F(MenuScrollTest, KeysMoveTheHighlightAndKeepItInView) {
  make(3000);
  struct Seen {
    int highlighted;
    bool in_view;
  };
  std::vector<Seen> seen;
  auto look = [&] {
    const std::vector<int> v = in_view();
    const int h = highlighted();
    seen.push_back({h, std::find(v.begin(), v.end(), h) != v.end()});
  };
  steps_looking({[] { key(VK_END); }, [] { key(VK_UP); }, [] { key(VK_PRIOR); }, [] { key(VK_HOME); },
                 [] { key(VK_NEXT); }, [] { key(VK_UP); }, [] { key(VK_UP); }},
                look, [] { key(VK_RETURN); });
  const UINT chosen = track();
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen[0].highlighted, 2999);
  EXPECT_EQ(seen[1].highlighted, 2998);
  const int page = 2998 - seen[2].highlighted;
  EXPECT_GT(page, 10);  // a view's worth of items
  EXPECT_EQ(seen[3].highlighted, 0);
  EXPECT_NEAR(seen[4].highlighted, page, 1);
  for (const Seen& s : seen) EXPECT_TRUE(s.in_view) << "item " << s.highlighted;
  EXPECT_EQ(chosen, kFirstId + static_cast<UINT>(seen[4].highlighted - 2));
}

// The arrows: the pointer resting on the lower one scrolls, a click on the upper one scrolls
// back; a click on an item then chooses the item under the pointer.
TEST_F(MenuScrollTest, TheArrowsScrollAndAClickChoosesTheItemShown) {
  make(2000);
  std::vector<int> first_shown;
  int clicked = -1;
  auto first = [&] { first_shown.push_back(in_view().front()); };
  auto bottom_arrow = [] {
    RECT w = window();
    return POINT{w.left + w.width() / 2, w.bottom - 6};
  };
  auto top_arrow = [] {
    RECT w = window();
    return POINT{w.left + w.width() / 2, w.top + 8};
  };
  step([&] {
    first();
    input::mouse_move(bottom_arrow());
  });
  step([&] {
    first();
    input::click(bottom_arrow());
  });
  step([&] {
    first();
    input::click(top_arrow());
  });
  step([&] {
    first();
    // The third item shown.
    clicked = in_view()[2];
    input::click(centre(level().items[static_cast<size_t>(clicked)].rect));
  });
  const UINT chosen = track();
  ASSERT_EQ(first_shown.size(), 4u);
  EXPECT_EQ(first_shown[0], 0);
  EXPECT_GT(first_shown[1], first_shown[0]);
  EXPECT_GT(first_shown[2], first_shown[1]);
  EXPECT_LT(first_shown[3], first_shown[2]);
  EXPECT_EQ(chosen, kFirstId + static_cast<UINT>(clicked));
}

// The scripted user's `menu` reaches an item out of view: it is scrolled into view and clicked,
// whatever the number of items.
TEST_F(MenuScrollTest, APathChoosesAnItemOutOfViewInMenusOfAnySize) {
  for (int n : {2000, 4000, 6000, 10000}) {
    SCOPED_TRACE(n);
    make(n);
    const std::string last = "i" + std::to_string(n - 1);
    step([&] { EXPECT_EQ(ChooseMenuPath(std::string_view(last)), MenuPathResult::clicked); });
    EXPECT_EQ(track(), kFirstId + static_cast<UINT>(n - 1));
    step([&] { EXPECT_EQ(ChooseMenuPath(std::string_view("i" + std::to_string(n / 2))), MenuPathResult::clicked); });
    EXPECT_EQ(track(), kFirstId + static_cast<UINT>(n / 2));
    DestroyMenu(menu_);
    menu_ = nullptr;
  }
}

// Laid out once: pointer motions and the listing of the items measure no text again.
TEST_F(MenuScrollTest, TheLayoutIsMadeOnceAndPointerMotionsCostNoMeasures) {
  testing::CountingMetricsScope metrics;
  make(3000);
  std::size_t after_open = 0, after_moves = 0;
  step([&] {
    after_open = metrics->bytes();
    const TrackedMenuLevel l = level();
    for (int k = 0; k < 20; ++k) input::mouse_move(centre(l.items[static_cast<size_t>(k)].rect));
  });
  step([&] {
    for (int k = 0; k < 5; ++k) TrackedMenuState();
    after_moves = metrics->bytes();
    key(VK_ESCAPE);
  });
  EXPECT_EQ(track(), 0u);
  EXPECT_LT(after_open, 3000u * 4u);  // each distinct character, not every item's text again and again
  EXPECT_EQ(after_moves, after_open);
}

}  // namespace
}  // namespace tvx
