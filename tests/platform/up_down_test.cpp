// The up-down control: range and position as its owner sets them, and the steps its user asks
// for, each offered to the owner (UDN_DELTAPOS) and reported (WM_VSCROLL) when taken.
#include <functional>
#include <vector>

#include "platform/list_controls_harness.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/controls/up_down.h"
#include "platform/user/messages.h"

namespace tvx {
namespace {

using testing::DeltaNote;
using testing::ScrollNote;

// Drives up-down controls with messages, clicks and keys, and compares the position they reach
// with what their owner was told. A user's step is first offered to the owner as a delta note; a
// nonzero answer stops it, otherwise the position moves and a scroll note carries the new value.
// Releasing the mouse button adds an end note of its own. The setup helpers discard the notes they
// cause, so a test sees only those of its own actions. The second fixture adds an edit as the
// buddy, whose text and the position follow each other.
constexpr int kId = 1136;

// The casts to WORD keep the low 16 bits, so negative limits survive as two's complement: -5 to 5
// packs 0x0005 low and 0xFFFB high.
LPARAM packed_range(int min, int max) { return MAKELONG(static_cast<WORD>(max), static_cast<WORD>(min)); }

class UpDownTest : public testing::ListControlsHarness {
 protected:
  // The range must be set before the position, which is clamped to the range in force: under the
  // default range of 100 down to 0, a start of 250 would become 100.
  HWND make_spin(DWORD style = UDS_ARROWKEYS, int min = 1, int max = 250, int pos = 1) {
    HWND ud = make(kUpDownClass, style, RECT{341, 113, 352, 137}, kId);
    SendMessage(ud, UDM_SETRANGE32, static_cast<WPARAM>(min), max);
    SendMessage(ud, UDM_SETPOS32, 0, pos);
    forget_all();
    return ud;
  }
  static LRESULT pos(HWND ud) { return SendMessage(ud, UDM_GETPOS32, 0, 0); }
  // Halfway across and a quarter down: in a client area of 11 by 24 this is (5, 6), well inside
  // the upper half. It suits vertical controls only.
  POINT upper_arrow(HWND ud) {
    RECT c{};
    GetClientRect(ud, &c);
    return POINT{c.width() / 2, c.height() / 4};
  }
  // Three quarters down, (5, 18) in the same area.
  POINT lower_arrow(HWND ud) {
    RECT c{};
    GetClientRect(ud, &c);
    return POINT{c.width() / 2, c.height() * 3 / 4};
  }
};

TEST_F(UpDownTest, RangeIsPackedMaximumLowMinimumHigh) {
  HWND ud = make(kUpDownClass, 0, RECT{0, 0, 11, 24}, kId);
  // Windows' default range runs from 100 down to 0.
  EXPECT_EQ(SendMessage(ud, UDM_GETRANGE, 0, 0), packed_range(100, 0));
  struct Case {
    int min, max;
  };
  // Inverted and empty ranges are legal and must come back as given, with the limits neither
  // swapped nor sorted.
  const Case cases[] = {{1, 250}, {1, 10000}, {-5, 5}, {10, -10}, {0, 0}};
  for (const Case& c : cases) {
    SendMessage(ud, UDM_SETRANGE, 0, packed_range(c.min, c.max));
    EXPECT_EQ(SendMessage(ud, UDM_GETRANGE, 0, 0), packed_range(c.min, c.max));
    // No case uses these two values, so a message that left them unwritten would show.
    int min = 123, max = 456;
    // Reading a 16-bit range through the 32-bit message checks the sign extension: 0xFFFB must
    // come back as -5, not 65531.
    SendMessage(ud, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&min), reinterpret_cast<LPARAM>(&max));
    EXPECT_EQ(min, c.min);
    EXPECT_EQ(max, c.max);
  }
  // These limits do not fit in 16 bits, so only the 32-bit messages can carry them.
  SendMessage(ud, UDM_SETRANGE32, static_cast<WPARAM>(-100000), 100000);
  int min = 0, max = 0;
  SendMessage(ud, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&min), reinterpret_cast<LPARAM>(&max));
  EXPECT_EQ(min, -100000);
  EXPECT_EQ(max, 100000);
}

TEST_F(UpDownTest, PositionsSetFromCodeStayInTheRangeAndSendNothing) {
  HWND ud = make_spin(0, 1, 250, 1);
  struct Case {
    int asked;
    LRESULT previous;
    LRESULT now;
  };
  // The rows form a chain and their order matters: each previous value is the position the row
  // before left. It is the clamped position, not the one asked for, so after 300 the next call
  // returns 250.
  const Case cases[] = {{12, 1, 12}, {300, 12, 250}, {0, 250, 1}, {-7, 1, 1}, {250, 1, 250}};
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(ud, UDM_SETPOS32, 0, c.asked), c.previous) << c.asked;
    EXPECT_EQ(pos(ud), c.now) << c.asked;
  }
  // The 16-bit pair: the position in the low word, no error in the high word.
  EXPECT_EQ(SendMessage(ud, UDM_SETPOS, 0, MAKELONG(42, 0)), 250);
  EXPECT_EQ(SendMessage(ud, UDM_GETPOS, 0, 0), MAKELONG(42, 0));
  // Starts as TRUE so that the FALSE expected below must have been written by the control.
  BOOL error = TRUE;
  EXPECT_EQ(SendMessage(ud, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 42);
  EXPECT_EQ(error, FALSE);
  // A narrower range pulls the position in.
  SendMessage(ud, UDM_SETRANGE, 0, packed_range(1, 10));
  EXPECT_EQ(pos(ud), 10);
  EXPECT_TRUE(take_deltas().empty());
  EXPECT_TRUE(take_scrolls().empty());
}

TEST_F(UpDownTest, ArrowClicksOfferTheStepThenTakeIt) {
  struct Case {
    int min, max, start;
    bool upper;
    int delta;
    int after;
  };
  const Case cases[] = {
      {1, 250, 5, true, 1, 6},
      {1, 250, 5, false, -1, 4},
      // An inverted range: the upper arrow moves towards the maximum, downwards.
      {100, 0, 50, true, -1, 49},
      {100, 0, 50, false, 1, 51},
  };
  for (const Case& c : cases) {
    HWND ud = make_spin(0, c.min, c.max, c.start);
    click_at(ud, c.upper ? upper_arrow(ud) : lower_arrow(ud));
    // The delta note carries the position before the step and the scroll notes the one after it: 5
    // with a delta of 1, then 6 twice.
    EXPECT_EQ(take_deltas(), (std::vector<DeltaNote>{{kId, c.start, c.delta}})) << c.min << ".." << c.max;
    EXPECT_EQ(pos(ud), c.after);
    EXPECT_EQ(take_scrolls(),
              (std::vector<ScrollNote>{{WM_VSCROLL, SB_THUMBPOSITION, c.after}, {WM_VSCROLL, SB_ENDSCROLL, c.after}}));
    // The capture taken at the press must be given back by the release.
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(ud);
  }
}

TEST_F(UpDownTest, ANonzeroAnswerStopsTheStep) {
  HWND ud = make_spin(UDS_ARROWKEYS, 1, 250, 7);
  answer_deltas_with(1);
  click_at(ud, upper_arrow(ud));
  SetFocus(ud);
  key(VK_DOWN);
  // Both offers start from 7, since the refused click moved nothing.
  EXPECT_EQ(take_deltas(), (std::vector<DeltaNote>{{kId, 7, 1}, {kId, 7, -1}}));
  EXPECT_EQ(pos(ud), 7);
  // Only the release of the button is reported.
  EXPECT_EQ(take_scrolls(), (std::vector<ScrollNote>{{WM_VSCROLL, SB_ENDSCROLL, 7}}));
}

TEST_F(UpDownTest, AtTheEndsThePositionStopsOrWraps) {
  struct Case {
    DWORD style;
    int start;
    bool upper;
    int after;
    bool moved;
  };
  // The wrap goes from one limit straight to the other, 250 to 1 or back, yet the offer made to
  // the owner is still a plain step of 1 or -1.
  const Case cases[] = {
      {0, 250, true, 250, false},
      {0, 1, false, 1, false},
      {UDS_WRAP, 250, true, 1, true},
      {UDS_WRAP, 1, false, 250, true},
  };
  for (const Case& c : cases) {
    HWND ud = make_spin(c.style, 1, 250, c.start);
    click_at(ud, c.upper ? upper_arrow(ud) : lower_arrow(ud));
    // The owner is asked even at an end: it decides what an arrow there means.
    EXPECT_EQ(take_deltas(), (std::vector<DeltaNote>{{kId, c.start, c.upper ? 1 : -1}}));
    EXPECT_EQ(pos(ud), c.after);
    std::vector<ScrollNote> expected;
    // A step that leaves the position where it was sends no position note; the end note comes
    // anyway, from the button's release.
    if (c.moved) expected.push_back({WM_VSCROLL, SB_THUMBPOSITION, c.after});
    expected.push_back({WM_VSCROLL, SB_ENDSCROLL, c.after});
    EXPECT_EQ(take_scrolls(), expected);
    DestroyWindow(ud);
  }
}

TEST_F(UpDownTest, ArrowKeysStepOnlyWithTheArrowKeysStyle) {
  struct Case {
    DWORD style;
    UINT vk;
    std::vector<DeltaNote> deltas;
    int after;
  };
  // UDS_HORZ changes which pair of keys counts: a vertical control ignores VK_LEFT, while a
  // horizontal one takes VK_RIGHT as the step up.
  const Case cases[] = {
      {UDS_ARROWKEYS, VK_UP, {{kId, 10, 1}}, 11},
      {UDS_ARROWKEYS, VK_DOWN, {{kId, 10, -1}}, 9},
      {UDS_ARROWKEYS, VK_LEFT, {}, 10},
      {UDS_ARROWKEYS | UDS_HORZ, VK_RIGHT, {{kId, 10, 1}}, 11},
      {UDS_ARROWKEYS | UDS_HORZ, VK_LEFT, {{kId, 10, -1}}, 9},
      {0, VK_UP, {}, 10},
  };
  for (const Case& c : cases) {
    HWND ud = make_spin(c.style, 1, 250, 10);
    // DLGC_WANTARROWS keeps a dialog from using the arrow keys for its own navigation, so it is
    // claimed only when the control acts on them.
    EXPECT_EQ(SendMessage(ud, WM_GETDLGCODE, 0, 0), (c.style & UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0);
    SetFocus(ud);
    key(c.vk);
    EXPECT_EQ(take_deltas(), c.deltas) << c.vk;
    EXPECT_EQ(pos(ud), c.after) << c.vk;
    std::vector<ScrollNote> expected;
    // A key step has no end note, unlike a click. Its message follows the orientation, WM_HSCROLL
    // with UDS_HORZ.
    if (c.after != 10) expected.push_back({(c.style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, SB_THUMBPOSITION, c.after});
    EXPECT_EQ(take_scrolls(), expected) << c.vk;
    DestroyWindow(ud);
  }
}

TEST_F(UpDownTest, HoldingAnArrowRepeatsTheStepWhileThePointerIsOnIt) {
  HWND ud = make_spin(0, 1, 250, 20);
  POINT upper = screen_point(ud, upper_arrow(ud));
  // Only the press is sent; the button stays down through all the ticks below.
  input::mouse_button(upper, input::Button::left, true);
  PumpPendingMessages();
  EXPECT_EQ(GetCapture(), ud);
  // Each tick of the repeat timer is one more step; none while the pointer is off the arrow.
  const struct {
    POINT pointer;
    int after;
  } ticks[] = {{upper, 22}, {upper, 23}, {screen_point(ud, lower_arrow(ud)), 23}, {upper, 24}};
  // The press itself has already taken one step, from 20 to 21, before any tick.
  EXPECT_EQ(pos(ud), 21);
  for (const auto& t : ticks) {
    input::mouse_move(t.pointer);
    PumpPendingMessages();
    // The tick is sent directly, so the test does not depend on real time. Over the lower arrow it
    // neither steps up nor down, because the press began on the upper one.
    SendMessage(ud, WM_TIMER, 1, 0);
    EXPECT_EQ(pos(ud), t.after);
  }
  input::mouse_button(upper, input::Button::left, false);
  PumpPendingMessages();
  // A tick arriving after the release must change nothing.
  SendMessage(ud, WM_TIMER, 1, 0);
  EXPECT_EQ(pos(ud), 24);
  EXPECT_EQ(GetCapture(), nullptr);
  // Four offers: one for the press and one for each tick on the arrow. The tick off the arrow was
  // not even offered.
  EXPECT_EQ(take_deltas(), (std::vector<DeltaNote>{{kId, 20, 1}, {kId, 21, 1}, {kId, 22, 1}, {kId, 23, 1}}));
  auto scrolls = take_scrolls();
  ASSERT_FALSE(scrolls.empty());
  EXPECT_EQ(scrolls.back(), (ScrollNote{WM_VSCROLL, SB_ENDSCROLL, 24}));
}

TEST_F(UpDownTest, AHorizontalControlHasItsUpperArrowOnTheRight) {
  // The control is 30 by 12, so x = 24 lies in its right half and x = 4 in its left.
  HWND ud = make(kUpDownClass, UDS_HORZ, RECT{10, 10, 40, 22}, kId);
  SendMessage(ud, UDM_SETRANGE32, 0, 9);
  forget_all();
  click_at(ud, POINT{24, 6});
  click_at(ud, POINT{24, 6});
  click_at(ud, POINT{4, 6});
  // Two steps up and one down: 0, 1, 2, 1.
  EXPECT_EQ(pos(ud), 1);
  EXPECT_EQ(take_deltas(), (std::vector<DeltaNote>{{kId, 0, 1}, {kId, 1, 1}, {kId, 2, -1}}));
  auto scrolls = take_scrolls();
  ASSERT_FALSE(scrolls.empty());
  EXPECT_EQ(scrolls.front(), (ScrollNote{WM_HSCROLL, SB_THUMBPOSITION, 1}));
}

TEST_F(UpDownTest, TheOwnerWhoRefusesEveryStepSetsThePositionItself) {
  // A spin without a buddy, as an editor with its own number box uses it.
  HWND ud = make_spin(UDS_ARROWKEYS, 1, 10000, 9999);
  answer_deltas_with(1);
  // The first click proposes 10000, which the loop below sets. The next two propose 10001, which
  // its range check drops.
  for (int i = 0; i < 3; ++i) {
    click_at(ud, upper_arrow(ud));
    for (const DeltaNote& d : take_deltas()) {
      int proposed = d.pos + d.delta;
      if (proposed >= 1 && proposed <= 10000) SendMessage(ud, UDM_SETPOS32, 0, proposed);
    }
  }
  EXPECT_EQ(pos(ud), 10000);
  EXPECT_EQ(SendMessage(ud, UDM_GETBUDDY, 0, 0), 0);
}

// ---- The buddy ----

class UpDownBuddyTest : public UpDownTest {
 protected:
  // An edit at (10, 10), 100 by 20, and the up-down made just after it.
  HWND make_pair(DWORD style, int width = 11) {
    // The edit must be made first: UDS_AUTOBUDDY takes the window just before the up-down as its
    // buddy.
    buddy_ = make(kEditClass, ES_AUTOHSCROLL, RECT{10, 10, 110, 30}, 1135);
    HWND ud = make(kUpDownClass, style | UDS_AUTOBUDDY, RECT{200, 10, 200 + width, 30}, kId);
    SendMessage(ud, UDM_SETRANGE32, 0, 5000);
    forget_all();
    return ud;
  }
  // Only the corner is converted from screen coordinates and the size is added back, giving values
  // comparable with the rectangles passed to make().
  RECT rect_in_owner(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    POINT tl{r.left, r.top};
    ScreenToClient(owner_, &tl);
    return RECT{tl.x, tl.y, tl.x + r.width(), tl.y + r.height()};
  }
  HWND buddy_ = nullptr;
};

// The common controls (the up-down and the tab control here) ask their parent at creation.
TEST_F(UpDownBuddyTest, ANewCommonControlAsksItsParentTheNotifyFormat) {
  // Static because the window procedure is a lambda without captures, as a plain function pointer
  // requires, and could not reach a local vector.
  static std::vector<LPARAM> asked;
  RegisterClass("TvxNotifyFormatParent", [](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    if (msg == WM_NOTIFYFORMAT) {
      asked.push_back(lp);
      return NFR_ANSI;
    }
    return DefWindowProc(h, msg, wp, lp);
  });
  for (const char* control : {kUpDownClass, kTabControlClass}) {
    asked.clear();
    HWND parent = CreateWindowEx(0, "TvxNotifyFormatParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, 0);
    HWND made = CreateWindowEx(0, control, "", WS_CHILD | WS_VISIBLE, 10, 10, 60, 24, parent, kId);
    ASSERT_NE(made, nullptr) << control;
    // Exactly one query per control: a second one, or none, would fail as well.
    EXPECT_EQ(asked, std::vector<LPARAM>{NF_QUERY}) << control;
    DestroyWindow(parent);
  }
}

TEST_F(UpDownBuddyTest, TheBuddysTextIsThePositionWithSetBuddyInt) {
  HWND ud = make_pair(UDS_SETBUDDYINT | UDS_ARROWKEYS);
  EXPECT_EQ(reinterpret_cast<HWND>(SendMessage(ud, UDM_GETBUDDY, 0, 0)), buddy_);
  struct Step {
    const char* name;
    std::function<void()> act;
    const char* text;  // the buddy's text afterwards
    LRESULT get_pos;   // UDM_GETPOS afterwards
  };
  // The steps share one control and run in order, each starting from the state the last one left.
  // A high word of 1 marks a text that cannot be used, while the low word keeps the last good
  // position: after "77", both "abc" and "9999" give 77 with the error set, as the range ends at
  // 5000. UDM_SETBASE returns the former base, or 0 when it refuses.
  const Step steps[] = {
      {"a position set is written", [&] { SendMessage(ud, UDM_SETPOS32, 0, 12); }, "12", MAKELONG(12, 0)},
      {"thousands are separated", [&] { SendMessage(ud, UDM_SETPOS32, 0, 1234); }, "1,234", MAKELONG(1234, 0)},
      {"a text typed is read back", [&] { SetWindowText(buddy_, "77"); }, "77", MAKELONG(77, 0)},
      {"a text that is no number is an error", [&] { SetWindowText(buddy_, "abc"); }, "abc", MAKELONG(77, 1)},
      {"a number out of the range too", [&] { SetWindowText(buddy_, "9999"); }, "9999", MAKELONG(77, 1)},
      {"base 16", [&] { EXPECT_EQ(SendMessage(ud, UDM_SETBASE, 16, 0), 10); SendMessage(ud, UDM_SETPOS32, 0, 255); },
       "0x00FF", MAKELONG(255, 0)},
      {"only 10 and 16 are bases", [&] { EXPECT_EQ(SendMessage(ud, UDM_SETBASE, 8, 0), 0); }, "0x00FF", MAKELONG(255, 0)},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.name);
    st.act();
    EXPECT_EQ(GetWindowText(buddy_), st.text);
    EXPECT_EQ(SendMessage(ud, UDM_GETPOS, 0, 0), st.get_pos);
  }
  // The refused base of 8 has left 16 in force.
  EXPECT_EQ(SendMessage(ud, UDM_GETBASE, 0, 0), 16);
}

TEST_F(UpDownBuddyTest, ArrowKeysInTheBuddyStepThePosition) {
  HWND ud = make_pair(UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS);
  SendMessage(ud, UDM_SETPOS32, 0, 1500);
  EXPECT_EQ(GetWindowText(buddy_), "1500");
  SetFocus(buddy_);
  // Dropped after the focus change, so that only the notes of the key press are compared.
  forget_all();
  key(VK_UP);
  EXPECT_EQ(pos(ud), 1501);
  EXPECT_EQ(GetWindowText(buddy_), "1501");
  EXPECT_EQ(take_deltas(), (std::vector<DeltaNote>{{kId, 1500, 1}}));
  // The step starts from what the buddy says.
  SetWindowText(buddy_, "40");
  // The text 40 replaces the position 1501 as the starting point, so the step down gives 39 and
  // not 1500.
  key(VK_DOWN);
  EXPECT_EQ(pos(ud), 39);
  EXPECT_EQ(GetWindowText(buddy_), "39");
}

TEST_F(UpDownBuddyTest, AlignedArrowsStandBesideTheNarrowedBuddy) {
  struct Case {
    const char* name;
    DWORD style;
    int width;  // the up-down's as made
    RECT buddy, arrows;
  };
  // Aligned arrows are taken out of the edit's own 100 pixels: on the right 110 - 11 = 99 is the
  // dividing line, on the left 10 + 11 = 21. The default width is 16, hence 110 - 16 = 94.
  const Case cases[] = {
      {"on the right", UDS_ALIGNRIGHT, 11, {10, 10, 99, 30}, {99, 10, 110, 30}},
      {"on the left", UDS_ALIGNLEFT, 11, {21, 10, 110, 30}, {10, 10, 21, 30}},
      {"a width of 0 gets the default width", UDS_ALIGNRIGHT, 0, {10, 10, 94, 30}, {94, 10, 110, 30}},
      {"not aligned: both stay", 0, 11, {10, 10, 110, 30}, {200, 10, 211, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND ud = make_pair(c.style, c.width);
    EXPECT_EQ(rect_in_owner(buddy_), c.buddy);
    EXPECT_EQ(rect_in_owner(ud), c.arrows);
    // Both windows go, since the next row makes a new pair with the same ids.
    DestroyWindow(ud);
    DestroyWindow(buddy_);
  }
}

TEST_F(UpDownBuddyTest, AClickFocusesTheBuddyAndReportsThePositionThenTheEnd) {
  HWND ud = make_pair(UDS_SETBUDDYINT | UDS_ARROWKEYS);
  SendMessage(ud, UDM_SETPOS32, 0, 10);
  // Another edit holds the focus first, so that finding it on the buddy later proves the click
  // moved it. Made after the pair, it cannot be picked as the buddy.
  HWND other = make(kEditClass, 0, RECT{10, 100, 110, 120}, 1140);
  SetFocus(other);
  forget_all();
  click_at(ud, upper_arrow(ud));
  EXPECT_EQ(GetFocus(), buddy_);
  EXPECT_EQ(take_deltas(), (std::vector<DeltaNote>{{kId, 10, 1}}));
  EXPECT_EQ(GetWindowText(buddy_), "11");
  const std::vector<ScrollNote> scrolls = {{WM_VSCROLL, SB_THUMBPOSITION, 11}, {WM_VSCROLL, SB_ENDSCROLL, 11}};
  EXPECT_EQ(take_scrolls(), scrolls);
}

}  // namespace
}  // namespace tvx
