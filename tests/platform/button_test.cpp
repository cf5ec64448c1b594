// The button control: clicks by mouse, Space and BM_CLICK, check states, radio groups.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/gdi/fixed_metric_dc.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/paint.h"
#include "platform/user/controls/button_control.h"
#include "platform/text_controls_harness.h"

namespace tvx {
namespace {

using testing::Notification;

// Drives live button windows with simulated mouse and key input and with direct messages, then
// compares what the owner was told with what the button answers. A test creates a button, acts on
// it, and reads take_notifications(), which hands over the record and empties it, so calling it
// before an action drops what creation or focus left behind. press() and release() each pump the
// queue, so a test can look at the button between the two halves of a click. Later tests observe
// from inside a call, through command callbacks, a presenter that paints at once and a window
// procedure that records messages.
class ButtonControlTest : public testing::TextControlsHarness {
 protected:
  // The default id 300 is the one the expected notifications name. EXPECT is used instead of
  // ASSERT because an ASSERT returns without a value, which a function returning HWND does not
  // allow.
  HWND button(DWORD style, int id = 300, const char* text = "Button", RECT r = RECT{10, 10, 110, 35}) {
    HWND h = make(kButtonClass, text, style, r, id);
    EXPECT_NE(h, nullptr);
    return h;
  }
  // Reaches the C++ object behind the window, for what the tests read directly from it: the
  // default flag, the mnemonic and the shown text.
  static ButtonControl* control(HWND h) { return GetWindowExtra<ButtonControl>(h); }
  static POINT outside(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    // Screen coordinates, 40 pixels past the bottom right corner: a button ending at (110, 35) on
    // the screen gives (150, 75).
    return POINT{r.right + 40, r.bottom + 40};
  }
  void press(POINT p) {
    input::mouse_button(p, input::Button::left, true);
    // Pumped here so the button has handled the press before the test reads its state or its
    // capture.
    PumpPendingMessages();
  }
  void release(POINT p) {
    input::mouse_button(p, input::Button::left, false);
    PumpPendingMessages();
  }
  static LRESULT state(HWND h) { return SendMessage(h, BM_GETSTATE); }
};

TEST_F(ButtonControlTest, AClickIsAPressAndAReleaseInside) {
  HWND b = button(BS_PUSHBUTTON);
  press(input::center_of(b));
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(GetCapture(), b);
  // Compared whole, not masked, so a stray check bit on a push button fails too.
  EXPECT_EQ(state(b), static_cast<LRESULT>(BST_PUSHED | BST_FOCUS));
  EXPECT_TRUE(take_notifications().empty());  // nothing until the release
  release(input::center_of(b));
  EXPECT_EQ(take_notifications(), (std::vector<Notification>{{300, BN_CLICKED}}));
  EXPECT_EQ(state(b), static_cast<LRESULT>(BST_FOCUS));
  // A capture left behind would keep sending later mouse input to this button.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonControlTest, ReleaseOutsideCancelsTheClick) {
  HWND b = button(BS_AUTOCHECKBOX);
  press(input::center_of(b));
  // The button still hears this move although the pointer has left it, because the press gave it
  // the capture.
  input::mouse_move(outside(b));
  PumpPendingMessages();
  EXPECT_EQ(state(b) & BST_PUSHED, 0);  // shown up while the pointer is away
  input::mouse_move(input::center_of(b));
  PumpPendingMessages();
  EXPECT_NE(state(b) & BST_PUSHED, 0);
  // Not pumped on its own: the pump in release() handles this move and the button-up after it, in
  // that order.
  input::mouse_move(outside(b));
  release(outside(b));
  EXPECT_TRUE(take_notifications().empty());
  // An auto check box is used so that a click wrongly completed would show in the check as well as
  // in the notifications.
  EXPECT_EQ(SendMessage(b, BM_GETCHECK), static_cast<LRESULT>(BST_UNCHECKED));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonControlTest, LosingTheCaptureCancelsThePress) {
  HWND b = button(BS_PUSHBUTTON);
  press(input::center_of(b));
  // The release that follows is inside the button, so only the lost capture can be what stops the
  // click.
  ReleaseCapture();
  release(input::center_of(b));
  EXPECT_TRUE(take_notifications().empty());
  EXPECT_EQ(state(b) & BST_PUSHED, 0);
}

TEST_F(ButtonControlTest, SpacePushesOnKeyDownAndClicksOnKeyUp) {
  HWND b = button(BS_PUSHBUTTON);
  SetFocus(b);
  input::key(VK_SPACE, true, ' ');
  PumpPendingMessages();
  EXPECT_NE(state(b) & BST_PUSHED, 0);
  EXPECT_TRUE(take_notifications().empty());
  input::key(VK_SPACE, false);
  PumpPendingMessages();
  EXPECT_EQ(take_notifications(), (std::vector<Notification>{{300, BN_CLICKED}}));

  // The focus going elsewhere between press and release cancels the click.
  HWND other = button(BS_PUSHBUTTON, 301, "Other", RECT{10, 50, 110, 75});
  SetFocus(b);
  input::key(VK_SPACE, true, ' ');
  PumpPendingMessages();
  // The key-up now goes to the other button, which saw no key-down. The empty record below
  // therefore covers both: the first must drop its press and the second must not click.
  SetFocus(other);
  input::key(VK_SPACE, false);
  PumpPendingMessages();
  EXPECT_TRUE(take_notifications().empty());
  EXPECT_EQ(state(b) & BST_PUSHED, 0);
}

TEST_F(ButtonControlTest, BmClickTakesTheMousePath) {
  struct Case {
    const char* name;
    DWORD style;
    // The check read back after one BM_CLICK on a button that starts unchecked.
    LRESULT check_after;
  };
  const Case cases[] = {
      {"push button", BS_PUSHBUTTON, BST_UNCHECKED},
      {"auto check box", BS_AUTOCHECKBOX, BST_CHECKED},
      {"auto radio button", BS_AUTORADIOBUTTON, BST_CHECKED},
      {"plain check box: the owner checks it", BS_CHECKBOX, BST_UNCHECKED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND b = button(c.style);
    // Drops anything told while the button was created, so the comparison below sees the click
    // alone.
    take_notifications();
    // SendMessage returns when the click is complete, so nothing is pumped before the checks.
    SendMessage(b, BM_CLICK);
    EXPECT_EQ(take_notifications(), (std::vector<Notification>{{300, BN_CLICKED}}));
    EXPECT_EQ(SendMessage(b, BM_GETCHECK), c.check_after);
    // The message leaves the same traces as a mouse click: the button has the focus and the
    // capture is free again.
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(b);
  }
}

TEST_F(ButtonControlTest, ADisabledButtonIgnoresTheUser) {
  HWND b = button(BS_AUTOCHECKBOX);
  EnableWindow(b, FALSE);
  // Three routes are tried: simulated input, which the window system directs, then BM_CLICK, then
  // raw messages sent straight to the button. The last skip the routing of input, so the button
  // itself has to refuse them.
  input::click(input::center_of(b));
  PumpPendingMessages();
  SendMessage(b, BM_CLICK);
  // The zero LPARAM is the client point (0, 0), which is inside the button, so position is not the
  // reason why no click follows.
  SendMessage(b, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SendMessage(b, WM_LBUTTONUP, 0, 0);
  SendMessage(b, WM_KEYDOWN, VK_SPACE, 0);
  SendMessage(b, WM_KEYUP, VK_SPACE, 0);
  EXPECT_TRUE(take_notifications().empty());
  EXPECT_EQ(SendMessage(b, BM_GETCHECK), static_cast<LRESULT>(BST_UNCHECKED));
  EXPECT_NE(GetFocus(), b);
  // The owner still sets its check.
  SendMessage(b, BM_SETCHECK, BST_CHECKED);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK), static_cast<LRESULT>(BST_CHECKED));
}

TEST_F(ButtonControlTest, CheckStates) {
  struct Case {
    const char* name;
    DWORD style;
    WPARAM set;
    std::vector<LRESULT> after_clicks;  // the check after each click from the state set
  };
  // Each row sets one state and then clicks once for each expected value. Indeterminate set on the
  // two-state box counts as checked, so its first click gives unchecked; the 3-state box is not
  // automatic, so a click leaves indeterminate as it was.
  const Case cases[] = {
      {"auto check box toggles", BS_AUTOCHECKBOX, BST_UNCHECKED, {BST_CHECKED, BST_UNCHECKED}},
      {"auto 3-state cycles", BS_AUTO3STATE, BST_UNCHECKED, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
      {"3-state keeps indeterminate", BS_3STATE, BST_INDETERMINATE, {BST_INDETERMINATE}},
      {"a two-state box takes indeterminate as checked", BS_AUTOCHECKBOX, BST_INDETERMINATE, {BST_UNCHECKED}},
      {"an auto radio button stays checked", BS_AUTORADIOBUTTON, BST_CHECKED, {BST_CHECKED}},
      {"a push button has no check", BS_PUSHBUTTON, BST_CHECKED, {BST_UNCHECKED}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND b = button(c.style);
    take_notifications();
    SendMessage(b, BM_SETCHECK, c.set);
    EXPECT_TRUE(take_notifications().empty());  // set from code: no notification
    for (LRESULT expect : c.after_clicks) {
      input::click(input::center_of(b));
      PumpPendingMessages();
      EXPECT_EQ(SendMessage(b, BM_GETCHECK), expect);
    }
    DestroyWindow(b);
  }
}

TEST_F(ButtonControlTest, AutoRadioButtonsAreExclusiveWithinTheirGroup) {
  // Two groups: 1..3 (with a push button and a plain radio button among them) and 4..5.
  struct Item {
    int id;
    DWORD style;
  };
  const Item items[] = {
      {1, BS_AUTORADIOBUTTON | WS_GROUP}, {2, BS_AUTORADIOBUTTON}, {10, BS_PUSHBUTTON},
      {3, BS_AUTORADIOBUTTON},           {11, BS_RADIOBUTTON},    {4, BS_AUTORADIOBUTTON | WS_GROUP},
      {5, BS_AUTORADIOBUTTON},
  };
  // Indexed by position in items, not by id: h[2] is the push button 10, h[4] the plain radio
  // button 11, and h[5] is id 4, the first of the second group.
  std::vector<HWND> h;
  int y = 10;
  // Rows are 20 high and 25 apart, so the centre of one button lies in no other.
  for (const Item& it : items) h.push_back(button(it.style, it.id, "R", RECT{10, y, 110, y + 20})), y += 25;
  // One value per window in the order of items; the push button answers 0.
  auto checks = [&] {
    std::vector<LRESULT> c;
    for (HWND x : h) c.push_back(SendMessage(x, BM_GETCHECK));
    return c;
  };
  SendMessage(h[0], BM_SETCHECK, BST_CHECKED);
  SendMessage(h[4], BM_SETCHECK, BST_CHECKED);
  SendMessage(h[5], BM_SETCHECK, BST_CHECKED);
  struct Case {
    std::size_t clicked;
    std::vector<LRESULT> expect;
  };
  // The cases build on each other, from 1,0,0,0,1,1,0. Clicking index 1 clears index 0; clicking
  // index 3 clears index 1 although a push button stands between them; clicking index 6 clears
  // index 5 and leaves index 3 checked in the first group.
  const Case cases[] = {
      {1, {0, 1, 0, 0, 1, 1, 0}},  // plain radio 11 is the owner's to uncheck
      {3, {0, 0, 0, 1, 1, 1, 0}},
      {6, {0, 0, 0, 1, 1, 0, 1}},  // the second group only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked);
    input::click(input::center_of(h[c.clicked]));
    PumpPendingMessages();
    EXPECT_EQ(checks(), c.expect);
  }
  // Tab enters a group at its checked button: only that one keeps the tab stop.
  EXPECT_NE(GetWindowLongPtr(h[3], GWL_STYLE) & WS_TABSTOP, 0);
  // Index 0 was checked by message and index 1 by a click. Both have lost their check since, and
  // the tab stop must have gone with it.
  EXPECT_EQ(GetWindowLongPtr(h[0], GWL_STYLE) & WS_TABSTOP, 0);
  EXPECT_EQ(GetWindowLongPtr(h[1], GWL_STYLE) & WS_TABSTOP, 0);
}

TEST_F(ButtonControlTest, ClickChangesTheCheckBeforeTellingTheParent) {
  // Static, so that the handler can use them without capturing anything.
  static HWND seen_button;
  static LRESULT seen_check;
  HWND b = button(BS_AUTOCHECKBOX);
  seen_button = nullptr;
  on_command() = [](HWND control, UINT code) {
    // The check is asked for inside the notification. Read after the click, it would be the same
    // whichever came first.
    if (code == BN_CLICKED) seen_button = control, seen_check = SendMessage(control, BM_GETCHECK);
  };
  input::click(input::center_of(b));
  PumpPendingMessages();
  EXPECT_EQ(seen_button, b);
  EXPECT_EQ(seen_check, static_cast<LRESULT>(BST_CHECKED));
}

TEST_F(ButtonControlTest, ParentMayDestroyTheButtonOnItsClick) {
  HWND b = button(BS_AUTORADIOBUTTON | WS_GROUP);
  // The window goes away while the button is still inside its own click handling, so after telling
  // the parent the button must not go on using its window. The handler stays installed and
  // destroys the second button too.
  on_command() = [](HWND control, UINT code) {
    if (code == BN_CLICKED) DestroyWindow(control);
  };
  input::click(input::center_of(b));
  PumpPendingMessages();
  EXPECT_FALSE(IsWindow(b));
  HWND c = button(BS_PUSHBUTTON, 301);
  SetFocus(c);
  // Down and up together make a whole click, which takes the same destruction through the keyboard
  // path.
  input::press_key(VK_SPACE, ' ');
  PumpPendingMessages();
  EXPECT_FALSE(IsWindow(c));
}

TEST_F(ButtonControlTest, DialogCodesByKind) {
  struct Case {
    const char* name;
    DWORD style;
    LRESULT expect;
  };
  // Whole codes are compared, so a push button must name its default or non-default bit, while a
  // check box must carry neither. The group box answers as a static does, without the button bit.
  const Case cases[] = {
      {"push", BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {"default push", BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {"radio", BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {"auto radio", BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {"check box", BS_AUTOCHECKBOX, DLGC_BUTTON},
      {"3-state", BS_3STATE, DLGC_BUTTON},
      {"group box", BS_GROUPBOX, DLGC_STATIC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND b = button(c.style);
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE), c.expect);
    DestroyWindow(b);
  }
}

TEST_F(ButtonControlTest, SetStyleSwitchesBetweenPushAndDefaultPush) {
  // WS_TABSTOP is there as a witness: BM_SETSTYLE has to replace the button type and leave this
  // bit alone.
  HWND b = button(BS_PUSHBUTTON | WS_TABSTOP);
  SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  // The object's flag and the dialog code are both checked after each switch, so they cannot drift
  // apart unnoticed.
  EXPECT_TRUE(control(b)->is_default());
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  EXPECT_NE(GetWindowLongPtr(b, GWL_STYLE) & WS_TABSTOP, 0);  // other style bits stay
  SendMessage(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  EXPECT_FALSE(control(b)->is_default());
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

TEST_F(ButtonControlTest, SetStateShowsPushedWithoutClicking) {
  HWND b = button(BS_PUSHBUTTON);
  SendMessage(b, BM_SETSTATE, TRUE);
  EXPECT_NE(state(b) & BST_PUSHED, 0);
  // Clearing the state is not a release: unlike the end of a real press, it tells the owner
  // nothing.
  SendMessage(b, BM_SETSTATE, FALSE);
  EXPECT_EQ(state(b) & BST_PUSHED, 0);
  EXPECT_TRUE(take_notifications().empty());
}

TEST_F(ButtonControlTest, GroupBoxIsNeitherHitNorFocused) {
  HWND box = button(BS_GROUPBOX, 310, "Report File && Associated Template File", RECT{10, 10, 300, 200});
  // A doubled ampersand is the escape for a literal one, so the display text has a single "&" and
  // no mnemonic is taken from it.
  EXPECT_EQ(control(box)->shown_text().display, "Report File & Associated Template File");
  EXPECT_EQ(WindowFromPoint(input::center_of(box)), owner_);
  // Sent directly, these messages skip the hit test that hides the box from the mouse, so the box
  // itself must ignore them.
  SendMessage(box, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SendMessage(box, WM_LBUTTONUP, 0, 0);
  EXPECT_NE(GetFocus(), box);
  EXPECT_TRUE(take_notifications().empty());

  // A control inside the box is hit through it.
  HWND inner = button(BS_AUTOCHECKBOX, 311, "Use End Period Column", RECT{20, 30, 200, 50});
  // The centre of the inner control, (110, 40) in the owner, also lies within the box, which must
  // not catch the point.
  EXPECT_EQ(WindowFromPoint(input::center_of(inner)), inner);
}

TEST_F(ButtonControlTest, DoubleClicks) {
  struct Case {
    const char* name;
    DWORD style;
    std::vector<UINT> codes;
  };
  // The second press counts as a new click for a plain push button, but as a double click for a
  // radio button or with BS_NOTIFY. Only the BS_NOTIFY row expects the focus to be reported, and
  // before the click that brought it.
  const Case cases[] = {
      {"push button: two clicks", BS_PUSHBUTTON, {BN_CLICKED, BN_CLICKED}},
      {"radio button: a click and a double click", BS_AUTORADIOBUTTON, {BN_CLICKED, BN_DOUBLECLICKED}},
      {"BS_NOTIFY: a click and a double click", BS_PUSHBUTTON | BS_NOTIFY, {BN_SETFOCUS, BN_CLICKED, BN_DOUBLECLICKED}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND b = button(c.style);
    take_notifications();
    input::double_click(input::center_of(b));
    PumpPendingMessages();
    std::vector<UINT> codes;
    for (const Notification& n : take_notifications()) codes.push_back(n.code);
    EXPECT_EQ(codes, c.codes);
    DestroyWindow(b);
  }
}

TEST_F(ButtonControlTest, TextAndMnemonic) {
  HWND b = button(BS_PUSHBUTTON, 300, "&Print");
  EXPECT_EQ(control(b)->mnemonic(), "P");
  SetWindowText(b, "Close");
  EXPECT_EQ(GetWindowText(b), "Close");
  // The mnemonic follows the new text; the old "P" must not linger.
  EXPECT_EQ(control(b)->mnemonic(), "");
}

// ---- Painting at once ----

// Paints a window when the window system asks for it at once (UpdateWindow), as a screen does.
class PaintingPresenter : public HeadlessPresenter {
 public:
  // The device context is thrown away after the paint. What counts is that painting makes the
  // controls ask their parent for colours, which ColorAsker can count.
  void flush(HWND top) override {
    gdi::FixedMetricDC dc;
    PaintWindowTree(top, dc);
  }
};

// A window procedure that counts colour requests, as a sign of painting, and records style
// messages. A plain procedure has no object to keep these in, so they live in function statics
// shared by the tests; a test must clear what it is about to read.
struct ColorAsker {
  static int& asked() {
    static int n = 0;
    return n;
  }
  static LRESULT proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CTLCOLORBTN) ++asked();
    if (msg == WM_STYLECHANGING || msg == WM_STYLECHANGED) styles().push_back(msg);
    return DefWindowProc(h, msg, wp, lp);
  }
  static std::vector<UINT>& styles() {
    static std::vector<UINT> v;
    return v;
  }
};

TEST_F(ButtonControlTest, AStateChangeIsPaintedInsideTheCallThatMadeIt) {
  // Installed before the windows exist, so updates asked for from here on are painted at once.
  set_presenter(std::make_unique<PaintingPresenter>());
  RegisterClass("TvxColorAsker", ColorAsker::proc);
  HWND parent = CreateWindowEx(0, "TvxColorAsker", "Parent", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, 0);
  ASSERT_NE(parent, nullptr);
  auto child = [&](DWORD style) {
    return CreateWindowEx(0, kButtonClass, "B", WS_CHILD | WS_VISIBLE | style, 10, 10, 80, 24, parent, 300);
  };
  struct Case {
    const char* name;
    DWORD style;
    std::function<void(HWND)> act;
  };
  const Case cases[] = {
      {"BM_SETCHECK", BS_AUTOCHECKBOX, [](HWND b) { SendMessage(b, BM_SETCHECK, BST_CHECKED, 0); }},
      {"BM_SETSTATE", BS_PUSHBUTTON, [](HWND b) { SendMessage(b, BM_SETSTATE, TRUE, 0); }},
      {"BM_SETSTYLE", BS_PUSHBUTTON, [](HWND b) { SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE); }},
      {"SetFocus", BS_PUSHBUTTON, [](HWND b) { SetFocus(b); }},
      {"a click", BS_PUSHBUTTON, [](HWND b) { SendMessage(b, BM_CLICK, 0, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND b = child(c.style);
    SetActiveWindow(parent);
    // Cleared after creation and activation, which may paint as well, and directly before the act
    // being measured.
    ColorAsker::asked() = 0;
    c.act(b);
    // No message is pumped after the act, so a count above zero means the paint happened inside
    // that call. How many requests one paint makes is left open.
    EXPECT_GT(ColorAsker::asked(), 0);
    DestroyWindow(b);
  }
  DestroyWindow(parent);
}

TEST_F(ButtonControlTest, SetStyleTellsTheButtonBeforeAndAfterAndUserButtonsArePushButtons) {
  RegisterClass("TvxColorAsker", ColorAsker::proc);
  HWND parent = CreateWindowEx(0, "TvxColorAsker", "Parent", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, 0);
  // The style messages go to the button itself: a subclass of it hears them.
  HWND b = CreateWindowEx(0, kButtonClass, "B", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24, parent, 300);
  // Static because the replacement procedure must convert to a plain function pointer and so
  // cannot capture it.
  static WNDPROC original;
  original = reinterpret_cast<WNDPROC>(GetWindowLongPtr(b, GWL_WNDPROC));
  // The unary plus turns the lambda into a function pointer, which the cast to an integer needs.
  SetWindowLongPtr(b, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(+[](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
    // Called for its record of the style messages; its result is dropped, and the button's own
    // procedure gives the answer.
    ColorAsker::proc(h, msg, wp, lp);
    return CallWindowProc(original, h, msg, wp, lp);
  }));
  ColorAsker::styles().clear();
  // FALSE asks for no repaint, yet both style messages are still expected.
  SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
  EXPECT_EQ(ColorAsker::styles(), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
  EXPECT_EQ(GetWindowLongPtr(b, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  HWND user = CreateWindowEx(0, kButtonClass, "U", WS_CHILD | WS_VISIBLE | BS_USERBUTTON, 10, 40, 80, 24, parent, 301);
  // The type is changed in the stored style itself, not just in the dialog code.
  EXPECT_EQ(GetWindowLongPtr(user, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(SendMessage(user, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
  DestroyWindow(parent);
}

TEST_F(ButtonControlTest, SpaceHeldTakesTheMouse) {
  HWND b = button(BS_PUSHBUTTON);
  SetFocus(b);
  PumpPendingMessages();
  input::key(VK_SPACE, true);
  PumpPendingMessages();
  EXPECT_EQ(GetCapture(), b);
  EXPECT_TRUE(state(b) & BST_PUSHED);
  // Emptied while the key is still down, so the click found below can only come from the key-up.
  take_notifications();
  input::key(VK_SPACE, false);
  PumpPendingMessages();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(take_notifications(), (std::vector<Notification>{{300, BN_CLICKED}}));
}

}  // namespace
}  // namespace tvx
