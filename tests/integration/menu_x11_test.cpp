// A popup menu taller than the screen on a real X server: its window stays on the screen, the
// keyboard brings the last item into view, and the pointer resting on the lower arrow scrolls so
// that a click chooses the item it lands on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "integration/x11_fixture.h"
#include "platform/user/host_window.h"
#include "platform/user/menu.h"

// Last: Xlib's macros would clash with names above.
#include <X11/keysym.h>

namespace tvx {
namespace {

using testing::ModelPublisher;
using testing::ModelView;
using testing::XPerson;
using testing::XWindowId;

constexpr int kItems = 2000;  // 38,000 pixels of items on a 1,024-pixel screen
constexpr UINT kFirstId = 1;

class X11LongMenu : public testing::X11DialogTest {
 protected:
  UINT track(const testing::Person& person) {
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    HWND host = CreateHostWindow(nullptr, nullptr, "Host", desktop);
    HMENU menu = CreatePopupMenu();
    for (int i = 0; i < kItems; ++i)
      AppendMenu(menu, MF_STRING, kFirstId + static_cast<UINT>(i), ("i" + std::to_string(i)).c_str());
    ModelPublisher model({});
    const UINT got = static_cast<UINT>(
        answered(person, [&] { return TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTBUTTON, 300, 100, 0, host, nullptr); }));
    DestroyMenu(menu);
    DestroyWindow(host);
    return got;
  }
  // The popup's place once the X server and the window system agree on it (a loaded machine may
  // map it before it has its final place).
  static testing::Geometry settled(XPerson& p, XWindowId w) {
    testing::Geometry g;
    for (int tries = 0; tries < 250; ++tries) {
      g = p.geometry(w);
      const ModelView v = ModelPublisher::wait();
      if (v.ready && g.height > 100 && std::abs(v.menu_items.front().left - g.x) <= 8) return g;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the menu never settled where the window system has it";
    return g;
  }
  // The first item wholly below the upper arrow, as the window system has the items now.
  static int first_shown(const ModelView& v, const testing::Geometry& g) {
    for (size_t i = 0; i < v.menu_items.size(); ++i)
      if (v.menu_items[i].top >= g.y + 16) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(X11LongMenu, EndBringsTheLastItemIntoViewAndEnterChoosesIt) {
  testing::Geometry g;
  const UINT got = track([&](XPerson& p) {
    XWindowId w = p.wait_for_popup();
    ASSERT_NE(w, 0u);
    g = settled(p, w);
    // End until the last item is in view: the first key may come before the server has given
    // the menu the keyboard.
    bool shown = false;
    for (int tries = 0; tries < 20 && !shown; ++tries) {
      p.press(XK_End);
      for (int k = 0; k < 25 && !shown; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const ModelView v = ModelPublisher::wait();
        shown = v.ready && v.menu_items.back().bottom <= g.y + g.height;
      }
    }
    EXPECT_TRUE(shown) << "End never brought the last item into view";
    p.press(XK_Return);
    EXPECT_TRUE(p.wait_gone(w));
  });
  EXPECT_EQ(got, kFirstId + kItems - 1);
  // The window fits the 1,024-pixel screen (its height used to wrap at 16 bits).
  EXPECT_GE(g.y, 0);
  EXPECT_LE(g.y + g.height, 1024);
  EXPECT_GT(g.height, 500);
}

TEST_F(X11LongMenu, TheLowerArrowScrollsAndTheClickChoosesTheItemUnderThePointer) {
  int clicked = -1;
  const UINT got = track([&](XPerson& p) {
    XWindowId w = p.wait_for_popup();
    ASSERT_NE(w, 0u);
    const testing::Geometry g = settled(p, w);
    ModelView before = ModelPublisher::wait();
    ASSERT_TRUE(before.ready);
    const int first = first_shown(before, g);
    // Rest on the lower arrow until the items have moved up some lines (again when the first
    // motion came before the server gave the menu the pointer).
    ModelView after;
    bool scrolled = false;
    for (int tries = 0; tries < 10 && !scrolled; ++tries) {
      p.move(g.x + g.width / 2, g.y + g.height - 40);
      p.move(g.x + g.width / 2, g.y + g.height - 8);
      for (int k = 0; k < 25 && !scrolled; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        after = ModelPublisher::wait();
        scrolled = after.ready && first_shown(after, g) >= first + 3;
      }
    }
    EXPECT_TRUE(scrolled) << "resting on the lower arrow did not scroll";
    // Off the arrow, onto an item: the scrolling stops. The pointer has been taken once that item
    // is highlighted where the pointer is (a loaded machine may take a while).
    const POINT rest{g.x + g.width / 2, g.y + g.height / 2};
    p.move(rest.x, rest.y);
    bool taken = false;
    for (int tries = 0; tries < 500 && !taken; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      after = ModelPublisher::wait();
      taken = after.ready && after.menu_highlighted >= 0 &&
              after.menu_items.at(static_cast<size_t>(after.menu_highlighted)).contains(rest);
    }
    ASSERT_TRUE(taken) << "the pointer's rest on an item was never seen";
    clicked = after.menu_highlighted;
    ASSERT_GT(clicked, first + 2);
    const POINT c = testing::centre(after.menu_items.at(static_cast<size_t>(clicked)));
    p.click(c.x, c.y);
    EXPECT_TRUE(p.wait_gone(w));
  });
  EXPECT_EQ(got, kFirstId + static_cast<UINT>(clicked));
}

}  // namespace
}  // namespace tvx
