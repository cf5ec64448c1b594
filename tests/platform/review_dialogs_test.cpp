// The message queue and the default window procedure as a window's owner sees them: sent
// messages are answered at once, posted ones come in order and obey the filters, keys become
// characters, WM_QUIT ends GetMessage, timers tick only when nothing else is waiting, and the
// default procedure keeps a window's font and icons and destroys it on WM_CLOSE.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/present/headless/headless_presenter.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/font_metrics.h"
#include "platform/user/input.h"
#include "platform/user/window_system.h"

namespace tvx {
namespace {

// The defaulted comparison lets a test check a whole log against a list, order and parameters
// included.
struct Received {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
  friend bool operator==(const Received&, const Received&) = default;
};

// Used by the test library when a comparison fails. The message prints in hex, and the stream then
// returns to decimal for the parameters.
std::ostream& operator<<(std::ostream& os, const Received& r) {
  return os << "{" << r.hwnd << ", 0x" << std::hex << r.msg << std::dec << ", " << r.wp << ", " << r.lp << "}";
}

// A window procedure is a plain function with no object behind it, so the log is a static shared
// by all recorder windows. A test clears it after its setup, and before the step whose messages it
// wants to see.
std::vector<Received>& received() {
  static std::vector<Received> r;
  return r;
}

constexpr UINT kAnswerMe = WM_USER + 7;  // answered with wParam + lParam

// Messages named in the switch go straight to the default procedure and leave no trace, so the
// logs stay free of creation, text, font, icon and painting traffic. Everything else is recorded,
// and kAnswerMe is then answered here: 40 and 2 give 42.
LRESULT RecorderProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_NCCREATE:
    case WM_CREATE:
    case WM_GETDLGCODE:
    case WM_SETFONT:
    case WM_GETFONT:
    case WM_SETICON:
    case WM_GETICON:
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case WM_PAINT:
    case WM_SHOWWINDOW:
      return DefWindowProc(hwnd, msg, wp, lp);
    default:
      break;
  }
  // Recorded before the default procedure runs, because that may send further messages. WM_CLOSE
  // thus stands in the log ahead of the WM_DESTROY it causes.
  received().push_back({hwnd, msg, wp, lp});
  if (msg == kAnswerMe) return static_cast<LRESULT>(wp) + lp;
  return DefWindowProc(hwnd, msg, wp, lp);
}

constexpr const char* kRecorderClass = "ReviewRecorder";

// Each test starts with two top-level windows, top_ and other_, and with child_ inside top_. Queue
// and log are emptied around each test, so nothing leaks from one to the next.
class QueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The presenter is in place before the first window is created, and TearDown removes it after
    // the last one is destroyed.
    set_presenter(std::make_unique<HeadlessPresenter>());
    RegisterClass(kRecorderClass, RecorderProc);
    top_ = CreateWindowEx(0, kRecorderClass, "Top", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0);
    child_ = CreateWindowEx(0, kRecorderClass, "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 20, top_, 1);
    other_ = CreateWindowEx(0, kRecorderClass, "Other", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, 0);
    ASSERT_TRUE(top_ && child_ && other_);
    drain();
    received().clear();
  }
  void TearDown() override {
    // A test may have destroyed its windows already, hence the check. child_ needs no call of its
    // own, since it goes with top_.
    if (IsWindow(top_)) DestroyWindow(top_);
    if (IsWindow(other_)) DestroyWindow(other_);
    drain();
    received().clear();
    set_presenter(nullptr);
  }
  // Takes whatever is left in the queue without running it (a WM_QUIT included).
  static void drain() {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  HWND top_ = nullptr, child_ = nullptr, other_ = nullptr;
};

TEST_F(QueueTest, SendMessageRunsTheProcedureAtOnceAndGivesItsAnswer) {
  EXPECT_EQ(SendMessage(top_, kAnswerMe, 40, 2), 42);
  EXPECT_EQ(received(), (std::vector<Received>{{top_, kAnswerMe, 40, 2}}));
  HWND gone = CreateWindowEx(0, kRecorderClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, 0);
  DestroyWindow(gone);
  // Creating and destroying the window left records of their own; without this the last check
  // could not tell whether the dead window received anything.
  received().clear();
  EXPECT_EQ(SendMessage(gone, kAnswerMe, 1, 1), 0) << "a destroyed window answers nothing";
  EXPECT_FALSE(PostMessage(gone, kAnswerMe, 1, 1)) << "nothing can be posted to it";
  EXPECT_TRUE(received().empty());
}

// The rows share one queue and build on each other, so their order matters. From 1, 2, 3, 4 the
// range takes 3, the window filter takes 2, and the last two rows find 1 and then 4.
TEST_F(QueueTest, PostedMessagesComeInOrderAndObeyTheFilters) {
  ASSERT_TRUE(PostMessage(top_, WM_USER + 1, 1, 0));
  ASSERT_TRUE(PostMessage(other_, WM_USER + 2, 2, 0));
  ASSERT_TRUE(PostMessage(child_, WM_USER + 3, 3, 0));
  ASSERT_TRUE(PostMessage(top_, WM_USER + 4, 4, 0));
  EXPECT_TRUE(received().empty()) << "posting runs nothing";

  struct Case {
    const char* what;
    HWND filter;
    // Zero for both means no range at all, so messages of any number match.
    UINT min, max;
    UINT remove;
    HWND want_hwnd;
    UINT want_msg;
  };
  const Case cases[] = {
      {"a peek without removal shows the oldest", nullptr, 0, 0, PM_NOREMOVE, top_, WM_USER + 1},
      {"and leaves it there", nullptr, 0, 0, PM_NOREMOVE, top_, WM_USER + 1},
      {"a range passes over older messages", nullptr, WM_USER + 3, WM_USER + 3, PM_REMOVE, child_, WM_USER + 3},
      {"a window filter passes over other windows", other_, 0, 0, PM_REMOVE, other_, WM_USER + 2},
      {"the rest keeps its order", nullptr, 0, 0, PM_REMOVE, top_, WM_USER + 1},
      {"to the last", nullptr, 0, 0, PM_REMOVE, top_, WM_USER + 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, c.filter, c.min, c.max, c.remove));
    EXPECT_EQ(m.hwnd, c.want_hwnd);
    EXPECT_EQ(m.message, c.want_msg);
  }
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) << "the queue is empty";
}

TEST_F(QueueTest, AWindowFilterTakesTheWindowsChildrenToo) {
  // The older message belongs to another window, so the filtered peek has to pass over it to reach
  // the child's.
  ASSERT_TRUE(PostMessage(other_, WM_USER + 1, 0, 0));
  ASSERT_TRUE(PostMessage(child_, WM_USER + 2, 0, 0));
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, top_, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, child_);
  EXPECT_FALSE(PeekMessage(&m, top_, 0, 0, PM_REMOVE)) << "the other window's message is not top's";
}

TEST_F(QueueTest, DispatchHandsThePostedMessageToItsWindowUnchanged) {
  // The negative lParam shows that the sign survives the way through the queue.
  ASSERT_TRUE(PostMessage(child_, WM_USER + 9, 123, -5));
  MSG m;
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_TRUE(received().empty()) << "taking a message runs nothing";
  DispatchMessage(&m);
  EXPECT_EQ(received(), (std::vector<Received>{{child_, WM_USER + 9, 123, -5}}));
}

TEST_F(QueueTest, QuitComesAfterThePostedMessagesAndEndsGetMessage) {
  ASSERT_TRUE(PostMessage(top_, WM_USER + 1, 0, 0));
  // Called between the two posts: if WM_QUIT took an ordinary place in the queue, it would come
  // out second here instead of last.
  PostQuitMessage(3);
  ASSERT_TRUE(PostMessage(top_, WM_USER + 2, 0, 0));
  MSG m;
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_USER + 1);
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_USER + 2) << "WM_QUIT waits until the posted messages are gone";
  // The false result ends a message loop, yet the structure is still filled in, which is how the
  // loop's owner learns the exit code.
  EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u) << "the exit code rides in wParam";
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) << "one WM_QUIT is taken once";
}

// Typing queues the press and the release together, so the release is already waiting when the
// press is translated. The character must go in front of it; added at the end, it would give
// WM_KEYDOWN, WM_KEYUP, WM_CHAR.
TEST_F(QueueTest, TranslateTurnsATypedKeyIntoItsCharacterBeforeTheKeysRelease) {
  SetActiveWindow(top_);
  SetFocus(child_);
  // Activation and focus send messages of their own, which are dropped here. The focus must be set
  // before typing, as it decides which window gets the keys.
  received().clear();
  ASSERT_TRUE(input::type_character('x'));
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  std::vector<UINT> keys;
  for (const Received& r : received())
    if (r.msg == WM_KEYDOWN || r.msg == WM_CHAR || r.msg == WM_KEYUP) {
      EXPECT_EQ(r.hwnd, child_) << "keys go to the focus";
      keys.push_back(r.msg);
      if (r.msg == WM_CHAR) EXPECT_EQ(r.wp, static_cast<WPARAM>('x'));
    }
  EXPECT_EQ(keys, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

// The character travels in lPrivate beside the key code in wParam. The rows use 'Q' as the code
// and 'q' as the character, so a translation that copied wParam would be caught.
TEST_F(QueueTest, OnlyKeyPressesCarryingACharacterAreTranslated) {
  struct Case {
    const char* what;
    UINT msg;
    DWORD character;
    BOOL translated;
    UINT produced;
  };
  const Case cases[] = {
      {"a key down with a character", WM_KEYDOWN, 'q', TRUE, WM_CHAR},
      {"a system key down with a character", WM_SYSKEYDOWN, 'q', TRUE, WM_SYSCHAR},
      {"a key down without one", WM_KEYDOWN, 0, FALSE, 0},
      {"a key release", WM_KEYUP, 'q', FALSE, 0},
      {"any other message", WM_USER, 'q', FALSE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MSG key{};
    key.hwnd = child_;
    key.message = c.msg;
    key.wParam = 'Q';
    key.lPrivate = c.character;
    EXPECT_EQ(TranslateMessage(&key), c.translated);
    MSG m;
    // A row with produced 0 goes straight to the empty-queue check below. The other rows reach it
    // after taking one message, which proves that a press yields exactly one character.
    if (c.produced) {
      ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
      EXPECT_EQ(m.hwnd, child_);
      EXPECT_EQ(m.message, c.produced);
      EXPECT_EQ(m.wParam, static_cast<WPARAM>(c.character));
    }
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  }
}

// Timers.

std::vector<std::uintptr_t>& timer_calls() {
  static std::vector<std::uintptr_t> calls;
  return calls;
}

// The callback gets no pointer to the test, so the ids it was called with are kept in a static
// list. Other message numbers are ignored.
void RecordTimer(HWND, UINT msg, std::uintptr_t id, DWORD) {
  if (msg == WM_TIMER) timer_calls().push_back(id);
}

TEST_F(QueueTest, ATimerTicksToItsWindowOnlyWhenNothingIsPosted) {
  ASSERT_EQ(SetTimer(top_, 7, 10), 7u);
  // Twice the timer's interval, so the tick is already due before the message is posted. The
  // posted message still comes out first, although it is the newer of the two.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(PostMessage(top_, WM_USER + 1, 0, 0));
  MSG m;
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, WM_USER + 1) << "a posted message comes before a due timer";
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.hwnd, top_);
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.wParam, 7u);
  DispatchMessage(&m);
  // lParam is 0 because this timer was set without a procedure, so dispatching hands the tick to
  // the window itself.
  EXPECT_EQ(received(), (std::vector<Received>{{top_, WM_TIMER, 7, 0}}));
  EXPECT_TRUE(KillTimer(top_, 7));
  EXPECT_FALSE(KillTimer(top_, 7)) << "a timer is killed once";
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) << "a killed timer ticks no more";
}

// The first 10 ms interval would have run out during the 20 ms sleep, so an empty queue shows that
// the 60000 ms one took its place. The timer is then set back to 10 ms, so that it would be due
// again after the window is gone if it had survived.
TEST_F(QueueTest, SettingATimerAgainRestartsItAndDestroyingItsWindowKillsIt) {
  ASSERT_EQ(SetTimer(child_, 3, 10), 3u);
  ASSERT_EQ(SetTimer(child_, 3, 60000), 3u) << "the same window and id name the same timer";
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  MSG m;
  EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) << "the new interval replaced the old";
  ASSERT_EQ(SetTimer(child_, 3, 10), 3u);
  // Destroying the parent takes child_ with it, and so the child's timer too. The drain clears
  // whatever the destruction left behind, before the second wait.
  DestroyWindow(top_);
  drain();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) << "the child's timer went with it";
  EXPECT_FALSE(KillTimer(child_, 3));
}

TEST_F(QueueTest, ATimerWithAProcedureIsRunByDispatch) {
  timer_calls().clear();
  // Without a window, the passed id of 0 names nothing. The returned id is the only handle to the
  // timer, needed both to recognise its ticks and to kill it.
  std::uintptr_t id = SetTimer(nullptr, 0, 10, RecordTimer);
  ASSERT_NE(id, 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_TIMER);
  EXPECT_EQ(m.wParam, id);
  DispatchMessage(&m);
  EXPECT_EQ(timer_calls(), std::vector<std::uintptr_t>{id});
  // The first timer is still running here, so the two ids must differ, or killing one would stop
  // the other.
  std::uintptr_t second = SetTimer(nullptr, 0, 10, RecordTimer);
  EXPECT_NE(second, id) << "a timer without a window gets an id of its own";
  EXPECT_TRUE(KillTimer(nullptr, id));
  EXPECT_TRUE(KillTimer(nullptr, second));
  EXPECT_TRUE(received().empty()) << "no window saw the procedure's ticks";
}

// The default window procedure.

TEST_F(QueueTest, CloseDestroysAndDestroyReachesTheParentBeforeItsChildren) {
  HWND grandchild = CreateWindowEx(0, kRecorderClass, "", WS_CHILD, 0, 0, 5, 5, child_, 2);
  ASSERT_TRUE(grandchild);
  received().clear();
  SendMessage(top_, WM_CLOSE);
  EXPECT_FALSE(IsWindow(top_));
  EXPECT_FALSE(IsWindow(child_));
  EXPECT_FALSE(IsWindow(grandchild));
  std::vector<Received> destroys, nc_destroys;
  // The two messages are sorted into separate lists, so each order is checked by itself, not how
  // the two interleave.
  for (const Received& r : received()) {
    if (r.msg == WM_DESTROY) destroys.push_back(r);
    if (r.msg == WM_NCDESTROY) nc_destroys.push_back(r);
  }
  EXPECT_EQ(destroys, (std::vector<Received>{{top_, WM_DESTROY, 0, 0}, {child_, WM_DESTROY, 0, 0},
                                             {grandchild, WM_DESTROY, 0, 0}}));
  EXPECT_EQ(nc_destroys, (std::vector<Received>{{grandchild, WM_NCDESTROY, 0, 0},
                                                {child_, WM_NCDESTROY, 0, 0},
                                                {top_, WM_NCDESTROY, 0, 0}}));
  ASSERT_FALSE(received().empty());
  EXPECT_EQ(received().front().msg, WM_CLOSE);
}

// The icon rows run in sequence on one window: 0x3014, stored by the first, is what the third gets
// back when it stores 0x3015. Setting the small icon in between must not disturb the big one. An
// icon of 0 clears the slot, and WM_GETICON then answers 0.
TEST_F(QueueTest, TheDefaultProcedureKeepsTheFontAndBothIcons) {
  HFONT font = FontFor("Arial", 9);
  ASSERT_NE(font, nullptr);
  SendMessage(child_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(child_, WM_GETFONT)), font);

  struct Case {
    const char* what;
    WPARAM which;
    LPARAM icon;
    LRESULT previous;
  };
  const Case cases[] = {
      {"the first big icon replaces none", ICON_BIG, 0x3014, 0},
      {"the small icon is kept apart", ICON_SMALL, 0x2001, 0},
      {"a new big icon gives back the old one", ICON_BIG, 0x3015, 0x3014},
      {"an icon can be taken away", ICON_SMALL, 0, 0x2001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SendMessage(top_, WM_SETICON, c.which, c.icon), c.previous);
    EXPECT_EQ(SendMessage(top_, WM_GETICON, c.which), c.icon);
  }
  EXPECT_EQ(SendMessage(other_, WM_GETICON, ICON_BIG), 0) << "each window has icons of its own";
}

// Placement and state as the owner of a window changes them.

LPARAM Point(int x, int y) { return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y))); }

// A window that keeps its width at 50 when asked, and answers WM_WINDOWPOSCHANGED itself when told.
struct PosKeeper {
  // Static, like the list below, because the procedure has no object to read its settings from.
  // The test sets both before each move.
  static bool& handle_changed() {
    static bool b = false;
    return b;
  }
  static std::vector<UINT>& seen() {
    static std::vector<UINT> v;
    return v;
  }
  static LRESULT proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // lp points at the placement about to be applied, so writing here changes the move itself: a
    // width of 200 asked for becomes 50.
    if (msg == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lp)->cx = 50;
    if (msg == WM_SIZE || msg == WM_MOVE) seen().push_back(msg);
    // WM_MOVE and WM_SIZE are sent by the default handling of WM_WINDOWPOSCHANGED. Returning here
    // keeps them from being sent, though the window has already moved.
    if (msg == WM_WINDOWPOSCHANGED && handle_changed()) return 0;
    return DefWindowProc(h, msg, wp, lp);
  }
};

TEST_F(QueueTest, TheWindowMayChangeWhereItGoesAndItsDefaultProcessingMovesAndSizesIt) {
  RegisterClass("TvxPosKeeper", PosKeeper::proc);
  struct Case {
    const char* name;
    bool handle_changed;
    std::vector<UINT> seen;
  };
  const Case cases[] = {
      {"told through the default processing", false, {WM_MOVE, WM_SIZE}},
      {"the window answers the telling itself: no WM_MOVE or WM_SIZE", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND w = CreateWindowEx(0, "TvxPosKeeper", "", WS_POPUP, 10, 10, 100, 100, nullptr, 0);
    // Set and cleared after the window exists, so that messages from its creation do not count as
    // results of the move.
    PosKeeper::handle_changed() = c.handle_changed;
    PosKeeper::seen().clear();
    MoveWindow(w, 20, 30, 200, 80);
    RECT r{};
    GetWindowRect(w, &r);
    // The position and height are as asked, while the width is the procedure's 50: right is 20 +
    // 50 = 70 and bottom is 30 + 80 = 110.
    EXPECT_EQ(r, (RECT{20, 30, 70, 110}));  // the width the window kept
    EXPECT_EQ(PosKeeper::seen(), c.seen);
    DestroyWindow(w);
  }
}

TEST_F(QueueTest, MovingTellsTheWindowWhereItsClientAreaIsAndHowBigItIs) {
  // The caption sets the client area apart from the window's outer edge, so a WM_MOVE that
  // reported the window's corner instead of the client's would not match.
  HWND framed = CreateWindowEx(0, kRecorderClass, "Framed", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 50, 200, 150,
                               nullptr, 0);
  HWND inner = CreateWindowEx(0, kRecorderClass, "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 10, framed, 1);
  ASSERT_TRUE(framed && inner);
  struct Case {
    const char* what;
    HWND hwnd;
    int x, y, w, h;
  };
  // Rows for child_ build on each other: the last repeats the 80 by 25 set by the first, so it
  // expects WM_MOVE alone. The inner window keeps its 20 by 10 and expects no WM_SIZE either,
  // while the framed one changes in both ways.
  const Case cases[] = {
      {"a child moves and grows", child_, 30, 40, 80, 25},
      {"a child inside a framed window", inner, 12, 7, 20, 10},
      {"a framed top-level window", framed, 120, 60, 240, 160},
      {"a move to negative coordinates", child_, -4, -6, 80, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The former rectangle decides which messages are due, since an unchanged position or size
    // must not be announced.
    RECT before;
    ASSERT_TRUE(GetWindowRect(c.hwnd, &before));
    received().clear();
    ASSERT_TRUE(MoveWindow(c.hwnd, c.x, c.y, c.w, c.h));

    POINT client_origin{0, 0};  // in the coordinates the window was placed in
    ASSERT_TRUE(ClientToScreen(c.hwnd, &client_origin));
    RECT window;
    ASSERT_TRUE(GetWindowRect(c.hwnd, &window));
    // A child is placed relative to its parent's client area, a top-level window relative to the
    // screen. The style is asked first because GetParent can also name the owner of a popup.
    if (HWND parent = (GetWindowLongPtr(c.hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(c.hwnd) : nullptr) {
      POINT parent_origin{0, 0};
      ASSERT_TRUE(ClientToScreen(parent, &parent_origin));
      client_origin.x -= parent_origin.x, client_origin.y -= parent_origin.y;
      EXPECT_EQ(window.left - parent_origin.x, c.x);
      EXPECT_EQ(window.top - parent_origin.y, c.y);
    } else {
      EXPECT_EQ(window.left, c.x);
      EXPECT_EQ(window.top, c.y);
    }
    EXPECT_EQ(window.width(), c.w);
    EXPECT_EQ(window.height(), c.h);
    // The client rectangle starts at 0,0, so its right and bottom are the width and height that
    // WM_SIZE must carry.
    RECT client;
    ASSERT_TRUE(GetClientRect(c.hwnd, &client));
    EXPECT_EQ(client.left, 0);
    EXPECT_EQ(client.top, 0);

    // Asked, the client area computed, told; then WM_MOVE and WM_SIZE from the telling.
    std::vector<UINT> asked;
    std::vector<Received> told;
    for (const Received& r : received()) {
      if (r.msg == WM_WINDOWPOSCHANGING || r.msg == WM_NCCALCSIZE || r.msg == WM_WINDOWPOSCHANGED) asked.push_back(r.msg);
      else told.push_back(r);
    }
    EXPECT_EQ(asked, (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}));
    // The parameters are packed as two 16-bit halves, x low and y high. Negative positions wrap:
    // -4 and -6 become 0xFFFC and 0xFFFA. WM_MOVE must come first, and any further message from
    // the move makes the comparison fail.
    std::vector<Received> want;
    if (before.left != window.left || before.top != window.top)
      want.push_back({c.hwnd, WM_MOVE, 0, Point(client_origin.x, client_origin.y)});
    if (before.width() != c.w || before.height() != c.h)
      want.push_back({c.hwnd, WM_SIZE, 0, Point(client.right, client.bottom)});
    EXPECT_EQ(told, want);
  }
  DestroyWindow(framed);
}

// The two calls answer in opposite senses. ShowWindow says whether the window was visible,
// EnableWindow whether it was disabled, so disabling an enabled window gives FALSE and doing it
// again gives TRUE. Each row starts from the state the one before it left.
TEST_F(QueueTest, ShowAndEnableAnswerWithTheFormerStateAndTellOnlyOfChanges) {
  struct Case {
    const char* what;
    bool show;  // else enable
    HWND hwnd;
    int arg;
    BOOL answer;
    std::vector<Received> told;
  };
  const Case cases[] = {
      {"hiding a visible window", true, top_, SW_HIDE, TRUE, {}},
      {"hiding it again", true, top_, SW_HIDE, FALSE, {}},
      {"showing it", true, top_, SW_SHOW, FALSE, {}},
      {"disabling an enabled window", false, child_, FALSE, FALSE, {{child_, WM_ENABLE, 0, 0}}},
      {"disabling it again", false, child_, FALSE, TRUE, {}},
      {"enabling it", false, child_, TRUE, TRUE, {{child_, WM_ENABLE, 1, 0}}},
      {"enabling it again", false, child_, TRUE, FALSE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    received().clear();
    EXPECT_EQ(c.show ? ShowWindow(c.hwnd, c.arg) : EnableWindow(c.hwnd, c.arg), c.answer);
    std::vector<Received> told;
    // Only WM_ENABLE is compared. The show rows expect an empty list, since hiding and showing do
    // not change the enabled state.
    for (const Received& r : received())
      if (r.msg == WM_ENABLE) told.push_back(r);
    EXPECT_EQ(told, c.told);
  }
  // The rows above left the window shown, so it is hidden again for the check on its child.
  ShowWindow(top_, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(child_)) << "a child of a hidden window is not visible";
  EXPECT_TRUE(GetWindowLongPtr(child_, GWL_STYLE) & WS_VISIBLE) << "though its own style still says so";
}

}  // namespace
}  // namespace tvx

namespace tvx {
namespace {

// The intervals are a second or more and no message is read, so only the ids matter here. A
// non-zero id without a window replaces a timer that is still running; the second KillTimer would
// succeed if SetTimer had added another.
TEST(WindowlessTimer, SettingItsIdAgainReplacesItInsteadOfAddingOne) {
  const std::uintptr_t id = SetTimer(nullptr, 0, 1000);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(SetTimer(nullptr, id, 2000), id);  // the same timer, a new interval
  EXPECT_TRUE(KillTimer(nullptr, id));
  EXPECT_FALSE(KillTimer(nullptr, id));       // there was only one
  // An id that belongs to no running timer is not taken over: the caller must use the returned
  // one, since 4242 names nothing.
  const std::uintptr_t other = SetTimer(nullptr, 4242, 1000);  // no such timer: a new id
  EXPECT_NE(other, 4242u);
  EXPECT_TRUE(KillTimer(nullptr, other));
}

}  // namespace
}  // namespace tvx
