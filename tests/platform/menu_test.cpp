// Popup menus: the items as data, and TrackPopupMenu driven by keys and clicks, with greyed
// items refused, submenus opened and closed, the chosen command posted and a dismissal silent.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_harness.h"
#include "platform/user/host_window.h"
#include "platform/user/menu.h"

namespace tvx {
namespace {

// Open (100), Save (101, checked), a separator, Close (102, greyed), More {A (103), B (104)},
// C (1100): the menu of the marked-up list "Open, Save[CHECK:YES], *, Close[ENABLE:NO], #More, A,
// @B, C" as the popup selection builds it.
struct SampleMenu {
  // Filled before it is attached, "more" ends up at position 4. The positions are Open 0, Save 1,
  // separator 2, Close 3, More 4 and C 5, and the tests below use them as bare numbers, so
  // inserting an item here shifts their expectations.
  SampleMenu() {
    menu = CreatePopupMenu();
    more = CreatePopupMenu();
    AppendMenu(more, MF_STRING, 103, "A");
    AppendMenu(more, MF_STRING, 104, "B");
    AppendMenu(menu, MF_STRING, 100, "Open");
    AppendMenu(menu, MF_STRING, 101, "Save");
    CheckMenuItem(menu, 101, MF_BYCOMMAND | MF_CHECKED);
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, 102, "Close");
    EnableMenuItem(menu, 102, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    AppendMenu(menu, MF_POPUP, reinterpret_cast<std::uintptr_t>(more), "More");
    AppendMenu(menu, MF_STRING, 1100, "C");
  }
  // Destroying the top menu takes the attached submenu with it, so "more" needs no call of its
  // own. A test that detaches it has to attach it again or destroy it itself.
  ~SampleMenu() { DestroyMenu(menu); }
  HMENU menu = nullptr;
  HMENU more = nullptr;
};

// OwnerCallback writes here through the raw pointer given to CreateHostWindow, so the object has
// to stay at one address for as long as the window can receive messages.
struct OwnerLog {
  std::vector<UINT> commands;     // WM_COMMAND ids, in the order they arrived
  std::vector<HMENU> init_popup;  // WM_INITMENUPOPUP's menus
  std::vector<UINT> loop;         // the menu loop's messages, in order
  std::vector<WPARAM> selects;    // WM_MENUSELECT's wParam
  std::function<void(HWND, UINT)> on_loop;  // runs for each of the loop's messages
};

bool is_loop_message(UINT msg) {
  return msg == WM_ENTERMENULOOP || msg == WM_INITMENU || msg == WM_INITMENUPOPUP || msg == WM_MENUSELECT ||
         msg == WM_ENTERIDLE || msg == WM_EXITMENULOOP;
}

// The checks are separate ifs rather than a chain because WM_INITMENUPOPUP and WM_MENUSELECT go
// into two lists: their own, which keeps the wParam, and the common one, which keeps the order.
LRESULT OwnerCallback(HWND h, UINT msg, WPARAM wp, LPARAM, void* user) {
  auto* log = static_cast<OwnerLog*>(user);
  if (msg == WM_COMMAND) log->commands.push_back(LOWORD(wp));
  if (msg == WM_INITMENUPOPUP) log->init_popup.push_back(reinterpret_cast<HMENU>(wp));
  if (msg == WM_MENUSELECT) log->selects.push_back(wp);
  if (is_loop_message(msg)) {
    // Recorded before the hook runs, so a hook that ends the menu still finds its own message in
    // the log.
    log->loop.push_back(msg);
    if (log->on_loop) log->on_loop(h, msg);
  }
  return 0;
}

class MenuTest : public testing::DialogHarness {
 protected:
  void SetUp() override {
    DialogHarness::SetUp();
    owner_ = CreateHostWindow(OwnerCallback, &log_, "Owner", RECT{0, 0, 800, 600});
    ASSERT_NE(owner_, nullptr);
  }
  // Blocks until the menu closes, so the steps that drive it have to be queued beforehand. The
  // result is TRUE after a choice and 0 after a dismissal; with TPM_RETURNCMD the same BOOL
  // carries the chosen id.
  BOOL track(UINT flags = TPM_RIGHTBUTTON, POINT at = {300, 200}) {
    return TrackPopupMenu(sample_.menu, flags, at.x, at.y, 0, owner_, nullptr);
  }
  // The commands the owner has when its queue has been delivered.
  std::vector<UINT> delivered() {
    PumpPendingMessages();
    return log_.commands;
  }
  // Answers the index of the highlighted item, -1 when the level is open with nothing highlighted,
  // and -2 when that level is not open. With only the top menu showing, highlighted(1) is -2.
  // Separators count as items, so Close is 3.
  static int highlighted(size_t level) {
    std::vector<TrackedMenuLevel> s = TrackedMenuState();
    if (level >= s.size()) return -2;
    for (size_t i = 0; i < s[level].items.size(); ++i)
      if (s[level].items[i].highlighted) return static_cast<int>(i);
    return -1;
  }
  static size_t open_levels() { return TrackedMenuState().size(); }
  // Uses at(), which throws when the level or item does not exist. Call it from inside a step,
  // while the menu is open, and not while queuing the steps.
  static RECT item_rect(size_t level, size_t item) { return TrackedMenuState().at(level).items.at(item).rect; }
  static POINT centre(const RECT& r) { return POINT{r.left + r.width() / 2, r.top + r.height() / 2}; }
  // Presses nothing itself: it returns a step that presses the key later. The key is captured by
  // value because the step outlives this call.
  static std::function<void()> press(UINT vk) {
    return [=] { key(vk); };
  }

  // GoogleTest builds a new fixture for each test, so a test can check, grey or remove items
  // without changing what the next one sees.
  SampleMenu sample_;
  OwnerLog log_;
  HWND owner_ = nullptr;
};

TEST_F(MenuTest, ItemsAnswerAsTheirFlagsSay) {
  HMENU m = sample_.menu;
  EXPECT_EQ(GetMenuItemCount(m), 6);
  struct Case {
    int position;
    UINT id;
    std::string text;
    UINT state;
  };
  // The submenu's item answers -1 for its id, while the separator answers 0. States are compared
  // whole, so More has to report MF_POPUP alone, with no count of its submenu's items mixed in.
  const Case cases[] = {
      {0, 100, "Open", 0},
      {1, 101, "Save", MF_CHECKED},
      {2, 0, "", MF_SEPARATOR},
      {3, 102, "Close", MF_GRAYED | MF_DISABLED},
      {4, static_cast<UINT>(-1), "More", MF_POPUP},
      {5, 1100, "C", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GetMenuItemID(m, c.position), c.id);
    EXPECT_EQ(GetMenuString(m, static_cast<UINT>(c.position), MF_BYPOSITION), c.text);
    EXPECT_EQ(GetMenuState(m, static_cast<UINT>(c.position), MF_BYPOSITION), c.state);
  }
  EXPECT_EQ(GetSubMenu(m, 4), sample_.more);
  EXPECT_EQ(GetSubMenu(m, 0), nullptr);
  // By command the search reaches into submenus; the previous state comes back.
  EXPECT_EQ(CheckMenuItem(m, 104, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  // Position 1 of the submenu is B, command 104: the call on the outer menu changed the item in
  // the inner one.
  EXPECT_EQ(GetMenuState(sample_.more, 1, MF_BYPOSITION), static_cast<UINT>(MF_CHECKED));
  // The returned state is the one before the call, here the check mark that SampleMenu set on
  // Save.
  EXPECT_EQ(CheckMenuItem(m, 101, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(EnableMenuItem(m, 3, MF_BYPOSITION | MF_ENABLED), static_cast<BOOL>(MF_GRAYED | MF_DISABLED));
  // Items that are not there.
  EXPECT_EQ(CheckMenuItem(m, 999, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
  EXPECT_EQ(EnableMenuItem(m, 9, MF_BYPOSITION | MF_GRAYED), -1);
  // Six items occupy positions 0 to 5, so 6 is the first position out of range.
  EXPECT_EQ(GetMenuItemID(m, 6), static_cast<UINT>(-1));
  // Four bytes hold three characters and the terminator, so "Open" is cut to "Ope" and the result
  // counts 3. With no buffer at all the call answers the full length, 4, which lets a caller size
  // one.
  char small[4];
  EXPECT_EQ(GetMenuString(m, 100, small, sizeof small, MF_BYCOMMAND), 3);
  EXPECT_STREQ(small, "Ope");
  EXPECT_EQ(GetMenuString(m, 100, nullptr, 0, MF_BYCOMMAND), 4);
}

TEST_F(MenuTest, ASubmenusItemHasTheSubmenusHandleAsItsIdAndCommandsAreFoundInSubmenus) {
  HMENU top = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  AppendMenu(sub, MF_STRING, 201, "Inner");
  AppendMenu(top, MF_STRING, 101, "Outer");
  AppendMenu(top, MF_POPUP, reinterpret_cast<std::uintptr_t>(sub), "More");
  // Item ids are UINT, so on a 64-bit platform the handle loses its upper half here. The lookup by
  // command has to match this narrowed value. GetMenuItemID differs: it answers -1 for such an
  // item.
  const auto sub_id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(sub));
  struct Case {
    const char* name;
    UINT item;
    BOOL by_position;
    UINT id;
    HMENU submenu;
    const char* text;
  };
  const Case cases[] = {
      {"an item by position", 0, TRUE, 101, nullptr, "Outer"},
      {"the submenu's item by position", 1, TRUE, sub_id, sub, "More"},
      {"the submenu's item by its handle", sub_id, FALSE, sub_id, sub, "More"},
      {"an item inside the submenu by command", 201, FALSE, 201, nullptr, "Inner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char text[16] = {};
    MENUITEMINFO info;
    // The mask selects the fields to be filled in. The text buffer and its size are inputs, so
    // they are set again for each case along with a fresh structure.
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    ASSERT_TRUE(GetMenuItemInfo(top, c.item, c.by_position, &info));
    EXPECT_EQ(info.wID, c.id);
    EXPECT_EQ(info.hSubMenu, c.submenu);
    EXPECT_STREQ(text, c.text);
  }
  // By command the others reach into the submenu too.
  CheckMenuItem(top, 201, MF_BYCOMMAND | MF_CHECKED);
  EnableMenuItem(top, 201, MF_BYCOMMAND | MF_GRAYED);
  // Greying keeps the check mark that was set before it. MF_DISABLED is absent because only
  // MF_GRAYED was passed, unlike for Close in SampleMenu.
  EXPECT_EQ(GetMenuState(sub, 0, MF_BYPOSITION), static_cast<UINT>(MF_CHECKED | MF_GRAYED));
  MENUITEMINFO missing;
  EXPECT_FALSE(GetMenuItemInfo(top, 999, FALSE, &missing));
  DestroyMenu(top);
}

TEST_F(MenuTest, DestroyingAMenuDestroysItsSubmenus) {
  HMENU outer = CreatePopupMenu(), inner = CreatePopupMenu();
  AppendMenu(inner, MF_STRING, 1, "x");
  // The next check depends on this nesting: once outer holds inner, putting outer into inner would
  // close a circle, and a walk through the submenus would have no end.
  ASSERT_TRUE(AppendMenu(outer, MF_POPUP, reinterpret_cast<std::uintptr_t>(inner), "Sub"));
  // A menu cannot hold itself, nor a menu that holds it.
  EXPECT_FALSE(AppendMenu(inner, MF_POPUP, reinterpret_cast<std::uintptr_t>(outer), "Loop"));
  EXPECT_TRUE(DestroyMenu(outer));
  EXPECT_FALSE(IsMenu(outer));
  EXPECT_FALSE(IsMenu(inner));
  // A destroyed handle still gets an answer: the count is -1, which cannot be confused with an
  // empty menu's 0.
  EXPECT_EQ(GetMenuItemCount(outer), -1);
}

TEST_F(MenuTest, RemoveMenuKeepsTheSubmenuDeleteMenuDestroysIt) {
  HMENU more = sample_.more;
  // Taking out More moves C from position 5 to 4, which the text check below relies on.
  ASSERT_TRUE(RemoveMenu(sample_.menu, 4, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(more));
  EXPECT_EQ(GetMenuString(sample_.menu, 4, MF_BYPOSITION), "C");
  // Attaching the submenu again restores the original layout and makes it part of the menu once
  // more, so that DeleteMenu has something to destroy.
  ASSERT_TRUE(InsertMenu(sample_.menu, 1100, MF_BYCOMMAND | MF_POPUP, reinterpret_cast<std::uintptr_t>(more), "More"));
  EXPECT_EQ(GetSubMenu(sample_.menu, 4), more);  // inserted before the item with command 1100
  ASSERT_TRUE(DeleteMenu(sample_.menu, 4, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(more));
  EXPECT_FALSE(DeleteMenu(sample_.menu, 42, MF_BYCOMMAND));
}

TEST_F(MenuTest, KeysChooseAndTheCommandIsPostedToTheOwner) {
  // Down from nothing highlights the first item; the separator is passed over.
  std::vector<int> highlights;
  // The look runs after each of the four listed presses but not after the final Return, which
  // gives four highlights for five keys.
  steps_looking({press(VK_DOWN), press(VK_DOWN), press(VK_DOWN), press(VK_UP)}, [&] { highlights.push_back(highlighted(0)); },
                press(VK_RETURN));
  std::vector<UINT> before_return;
  EXPECT_EQ(track(), TRUE);
  // Copied before delivered() pumps the queue. A command sent directly during the menu loop would
  // already be in the log at this point.
  before_return = log_.commands;
  // Down goes to Open (0), then Save (1), then over the separator to Close (3), since a greyed
  // item can still be highlighted. Up passes the separator again and lands on Save, so Return
  // chooses 101.
  EXPECT_EQ(highlights, (std::vector<int>{0, 1, 3, 1}));
  EXPECT_TRUE(before_return.empty());  // posted, not sent
  EXPECT_EQ(delivered(), std::vector<UINT>{101});
  EXPECT_FALSE(IsMenuTracking());
}

TEST_F(MenuTest, TheOwnerHearsTheMenuLoopInThePlatformsOrder) {
  steps_looking({press(VK_DOWN)}, [] {}, press(VK_RETURN));
  EXPECT_EQ(track(), TRUE);
  // The number of idle messages is not part of the expected order, so they are filtered out before
  // the comparison and only their presence is checked.
  std::vector<UINT> without_idle;
  for (UINT m : log_.loop)
    if (m != WM_ENTERIDLE) without_idle.push_back(m);
  // The first WM_MENUSELECT comes from Down reaching Open, the second from the menu closing.
  // WM_COMMAND has no place in this list because it is delivered only after the loop has ended.
  const std::vector<UINT> order = {WM_ENTERMENULOOP, WM_INITMENU,   WM_INITMENUPOPUP,
                                   WM_MENUSELECT,    WM_MENUSELECT, WM_EXITMENULOOP};
  EXPECT_EQ(without_idle, order);
  // Idle while it waited for the person.
  EXPECT_NE(std::find(log_.loop.begin(), log_.loop.end(), WM_ENTERIDLE), log_.loop.end());
  // Open highlighted, then the closing selection of nothing (0xFFFF).
  ASSERT_EQ(log_.selects.size(), 2u);
  EXPECT_EQ(LOWORD(log_.selects[0]), 100);
  EXPECT_TRUE(HIWORD(log_.selects[0]) & MF_HILITE);
  EXPECT_EQ(HIWORD(log_.selects[1]), 0xFFFF);
  EXPECT_EQ(delivered(), std::vector<UINT>{100});
}

TEST_F(MenuTest, EndMenuOrCancelModeFromTheLoopsMessagesEndsIt) {
  struct Case {
    const char* name;
    UINT from;
    bool cancel_mode;  // WM_CANCELMODE's default processing instead of EndMenu
  };
  const Case cases[] = {
      {"EndMenu in WM_INITMENU", WM_INITMENU, false},
      {"EndMenu in WM_ENTERIDLE", WM_ENTERIDLE, false},
      {"WM_CANCELMODE in WM_ENTERIDLE", WM_ENTERIDLE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigning over the object empties the lists and drops the previous hook while keeping the
    // address that the owner window was given.
    log_ = OwnerLog{};
    // The hook captures the loop's c by reference, so it must not run once this iteration is over;
    // the next case replaces it.
    log_.on_loop = [&](HWND h, UINT msg) {
      if (msg != c.from) return;
      if (c.cancel_mode) DefWindowProc(h, WM_CANCELMODE, 0, 0);
      else EXPECT_TRUE(EndMenu());
    };
    // No steps are queued: the hook alone has to end the menu, in the first case before any popup
    // has been announced.
    EXPECT_EQ(track(), FALSE);  // dismissed, nothing chosen
    EXPECT_FALSE(IsMenuTracking());
    // WM_EXITMENULOOP comes last even when the loop is cut short, so an owner can pair it with
    // WM_ENTERMENULOOP.
    EXPECT_EQ(log_.loop.back(), static_cast<UINT>(WM_EXITMENULOOP));
    EXPECT_TRUE(delivered().empty());
  }
  EXPECT_FALSE(EndMenu());  // no loop runs
}

TEST_F(MenuTest, UpFromNothingWrapsToTheLastItem) {
  // A value highlighted() never returns, so a step that did not run cannot pass for a result.
  int h = -3;
  step(press(VK_UP));
  step([&] {
    h = highlighted(0);
    key(VK_ESCAPE);
  });
  EXPECT_EQ(track(), 0);
  EXPECT_EQ(h, 5);
}

TEST_F(MenuTest, AGreyedItemIsHighlightedButCannotBeChosen) {
  struct Case {
    const char* name;
    std::function<void()> choose_close;
  };
  // Three Downs are enough to reach Close at position 3 because the separator is skipped. The
  // click goes straight to the same item.
  const Case cases[] = {
      {"Enter", [] { key(VK_DOWN), key(VK_DOWN), key(VK_DOWN), key(VK_RETURN); }},
      {"click", [] { input::click(centre(item_rect(0, 3))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.commands.clear();
    bool still_tracking = false;
    int h = -1;
    step(c.choose_close);
    // Runs after the refused choice and finds the menu still open with Close highlighted. The Esc
    // is needed to let track() return.
    step([&] {
      still_tracking = IsMenuTracking();
      h = highlighted(0);
      key(VK_ESCAPE);
    });
    EXPECT_EQ(track(), 0);
    EXPECT_TRUE(still_tracking);
    EXPECT_EQ(h, 3);
    EXPECT_TRUE(delivered().empty());
  }
}

TEST_F(MenuTest, ADismissalPostsNothing) {
  struct Case {
    const char* name;
    std::function<void()> dismiss;
  };
  const Case cases[] = {
      {"Esc", [] { key(VK_ESCAPE); }},
      {"a click outside", [] { input::click(POINT{5, 5}); }},
      {"the menu's close", [] { DismissTrackedMenu(); }},
      {"the user gone", [] {}},  // no input: the presenter closes the waiting menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.commands.clear();
    // Highlights Open first, so that a dismissal which wrongly took the current item would show up
    // as command 100.
    step([] { key(VK_DOWN); });
    step(c.dismiss);
    EXPECT_EQ(track(), 0);
    EXPECT_FALSE(IsMenuTracking());
    EXPECT_TRUE(delivered().empty());
    // "#32768" is the platform's window class for popup menus, so this checks that no popup window
    // outlives the tracking.
    for (HWND h : GetTopLevelWindows()) EXPECT_NE(GetClassName(h), "#32768");
  }
}

TEST_F(MenuTest, SubmenusOpenWithRightAndCloseWithLeftOrEsc) {
  struct Look {
    size_t levels;
    int top, sub;
  };
  std::vector<Look> looks;
  // Samples the number of open levels and both highlights together; the last value is -2 whenever
  // the submenu is closed.
  auto look = [&] { looks.push_back({open_levels(), highlighted(0), highlighted(1)}); };
  // The first Up wraps to C and the second reaches More, the only item that Right and Return can
  // open here.
  steps_looking({press(VK_UP), press(VK_UP), press(VK_RIGHT), press(VK_LEFT), press(VK_RETURN), press(VK_ESCAPE),
                 press(VK_RIGHT), press(VK_DOWN)},
                look, press(VK_RETURN));
  EXPECT_EQ(track(), TRUE);
  const Look want[] = {
      {1, 5, -2},  // C
      {1, 4, -2},  // More
      {2, 4, 0},   // Right: the submenu, at its first item
      {1, 4, -2},  // Left closes it
      {2, 4, 0},   // Enter on a submenu opens it too
      {1, 4, -2},  // Esc closes one level only
      {2, 4, 0},
      {2, 4, 1},   // B
  };
  // Stops the test on a length mismatch, since the loop below indexes both arrays by the same
  // counter.
  ASSERT_EQ(looks.size(), std::size(want));
  for (size_t i = 0; i < looks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(looks[i].levels, want[i].levels);
    EXPECT_EQ(looks[i].top, want[i].top);
    EXPECT_EQ(looks[i].sub, want[i].sub);
  }
  EXPECT_EQ(delivered(), std::vector<UINT>{104});
  // The owner was told before each popup showed.
  EXPECT_EQ(log_.init_popup.front(), sample_.menu);
  EXPECT_EQ(log_.init_popup.back(), sample_.more);
}

TEST_F(MenuTest, TheMouseHighlightsOpensAndChooses) {
  size_t levels_after_hover = 0;
  // The rectangle is looked up when the step runs, because the menu does not exist yet while the
  // steps are being queued.
  step([&] { input::mouse_move(centre(item_rect(0, 4))); });  // over More: its submenu opens
  step([&] {
    // Read in a later step than the mouse move, so the hover has taken effect by then. Without the
    // second level, item_rect(1, 0) would throw.
    levels_after_hover = open_levels();
    input::click(centre(item_rect(1, 0)));  // A
  });
  EXPECT_EQ(track(), TRUE);
  EXPECT_EQ(levels_after_hover, 2u);
  EXPECT_EQ(delivered(), std::vector<UINT>{103});
}

TEST_F(MenuTest, ThePathOfItemTextsChoosesThroughClicks) {
  // A slash in the path separates the levels. The number of Esc presses also pins down what a
  // failed path leaves behind: "More" opens its submenu and needs two, while "More/Z" needs only
  // one.
  struct Case {
    const char* path;
    MenuPathResult result;
    BOOL tracked;
    std::vector<UINT> commands;
    int escapes;  // Esc presses that close what the path left open
  };
  const Case cases[] = {
      {"More/B", MenuPathResult::clicked, TRUE, {104}, 0},
      {"Save", MenuPathResult::clicked, TRUE, {101}, 0},
      {"Close", MenuPathResult::refused, 0, {}, 1},  // greyed: the click changes nothing
      {"More", MenuPathResult::refused, 0, {}, 2},   // the submenu opened, then two levels close
      {"More/Z", MenuPathResult::not_found, 0, {}, 1},
      {"Nothing", MenuPathResult::not_found, 0, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    log_.commands.clear();
    // None of the cases expects no_menu, so this starting value also reveals a step that never
    // ran.
    MenuPathResult r = MenuPathResult::no_menu;
    step([&] { r = ChooseMenuPath(std::string_view(c.path)); });
    for (int i = 0; i < c.escapes; ++i) step(press(VK_ESCAPE));
    EXPECT_EQ(track(), c.tracked);
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(delivered(), c.commands);
    // Esc presses left over would mean that the menu closed earlier than the case says.
    EXPECT_EQ(steps_left(), 0);
  }
  EXPECT_EQ(ChooseMenuPath(std::string_view("Save")), MenuPathResult::no_menu);
}

TEST_F(MenuTest, ReturnCmdGivesTheIdAndPostsNothing) {
  step([] { ChooseMenuPath(std::string_view("C")); });
  // The return value is the item's id rather than TRUE, and the owner gets no WM_COMMAND for it.
  EXPECT_EQ(track(TPM_RETURNCMD), 1100);
  EXPECT_TRUE(delivered().empty());
}

TEST_F(MenuTest, TheRightButtonChoosesOnlyWithTpmRightButton) {
  struct Case {
    UINT flags;
    BOOL result;
    int escapes;
  };
  const Case cases[] = {{TPM_RIGHTBUTTON, TRUE, 0}, {TPM_LEFTBUTTON, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // The same right click on Open is used for both flags. Without TPM_RIGHTBUTTON it chooses
    // nothing and the menu stays up, which is why that case needs an Esc.
    step([] { input::click(centre(item_rect(0, 0)), input::Button::right); });
    for (int i = 0; i < c.escapes; ++i) step(press(VK_ESCAPE));
    EXPECT_EQ(track(c.flags), c.result);
    EXPECT_EQ(steps_left(), 0);
  }
}

TEST_F(MenuTest, TheMenuStaysInsideTheDesktopAndOpensAtThePoint) {
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  struct Case {
    const char* name;
    POINT at;
  };
  // Only 5 pixels remain beyond the point in the second and third cases, so the menu has to open
  // to the left or upwards there.
  const Case cases[] = {{"in the open", {300, 200}}, {"at the right edge", {desktop.right - 5, 200}},
                        {"at the bottom", {300, desktop.bottom - 5}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RECT r{};
    // The rectangle has to be read while the menu is tracked, since its window is gone once
    // track() returns.
    step([&] {
      GetWindowRect(TrackedMenuState().at(0).window, &r);
      key(VK_ESCAPE);
    });
    track(TPM_RIGHTBUTTON, c.at);
    EXPECT_GE(r.left, desktop.left);
    EXPECT_LE(r.right, desktop.right);
    EXPECT_GE(r.top, desktop.top);
    EXPECT_LE(r.bottom, desktop.bottom);
    // A corner of the menu is at the point.
    EXPECT_TRUE(r.left == c.at.x || r.right == c.at.x);
    EXPECT_TRUE(r.top == c.at.y || r.bottom == c.at.y);
  }
}

TEST_F(MenuTest, OnlyOneMenuIsTrackedAtATime) {
  // Starts as TRUE so that the 0 checked below can only come from the nested call.
  BOOL nested = TRUE;
  step([&] {
    // Called from within the outer menu's loop. It has to fail at once and leave the outer menu
    // running, which then takes the Esc.
    nested = TrackPopupMenu(sample_.more, 0, 10, 10, 0, owner_, nullptr);
    key(VK_ESCAPE);
  });
  EXPECT_EQ(track(), 0);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(TrackPopupMenu(sample_.menu, 0, 10, 10, 0, nullptr, nullptr), 0);  // no owner window
}

TEST_F(MenuTest, TheTrackedStateShowsChecksGreysAndSeparators) {
  std::vector<TrackedMenuLevel> state;
  std::string window_class;
  // The state is copied out during tracking, so it can be examined after the menu has closed.
  step([&] {
    state = TrackedMenuState();
    window_class = GetClassName(state.at(0).window);
    key(VK_ESCAPE);
  });
  track();
  ASSERT_EQ(state.size(), 1u);
  const std::vector<TrackedMenuItem>& items = state[0].items;
  ASSERT_EQ(items.size(), 6u);
  EXPECT_TRUE(items[1].checked);
  EXPECT_TRUE(items[2].separator);
  EXPECT_TRUE(items[3].greyed);
  EXPECT_TRUE(items[4].popup);
  EXPECT_EQ(items[5].id, 1100u);
  EXPECT_EQ(window_class, "#32768");
  // Each item starts exactly where the one above ends, so no gap between two rows is left without
  // an item under the mouse.
  for (size_t i = 1; i < items.size(); ++i) EXPECT_EQ(items[i].rect.top, items[i - 1].rect.bottom);
}

TEST_F(MenuTest, KeysReachTheMenuWhenNoWindowIsActive) {
  // With neither focus nor an active window, the usual route for keys has no target, so the menu
  // loop has to take them itself.
  SetFocus(nullptr);
  SetActiveWindow(nullptr);
  step(press(VK_DOWN));
  step(press(VK_RETURN));
  EXPECT_EQ(track(), TRUE);
  EXPECT_EQ(delivered(), std::vector<UINT>{100});
}

TEST_F(MenuTest, AnInvisibleDialogCollectsTheChosenCommand) {
  // As the popup selection does it: a dialog that is never shown owns the menu, and the command
  // reaches it when the queue is delivered after the menu closed.
  testing::DialogLog log;
  DialogTemplate t = testing::MakeTestTemplate({}, 0);
  // The style leaves out WS_VISIBLE, which keeps the dialog hidden; it can still own a menu and
  // receive messages.
  t.style = WS_POPUP | DS_MODALFRAME;
  HWND d = CreateDialogIndirectParam(t, owner_, testing::TestDialogProc, reinterpret_cast<LPARAM>(&log));
  ASSERT_NE(d, nullptr);
  step([] { ChooseMenuPath(std::string_view("More/A")); });
  // The dialog, not owner_, is passed as the owner here, so the command goes to the dialog's log
  // and log_ plays no part.
  EXPECT_EQ(TrackPopupMenu(sample_.menu, TPM_RIGHTBUTTON, 300, 200, 0, d, nullptr), TRUE);
  EXPECT_TRUE(log.commands.empty());
  PumpPendingMessages();
  EXPECT_EQ(log.commands, (std::vector<testing::Command>{{103, 0, false}}));
  EXPECT_FALSE(IsWindowVisible(d));
  // The dialog was given a pointer to the local log, so it is destroyed before that log goes out
  // of scope.
  DestroyWindow(d);
}

}  // namespace
}  // namespace tvx
