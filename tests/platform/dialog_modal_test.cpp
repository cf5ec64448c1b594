// Dialogs from templates and their loops: creation failures, the owner disabled while a modal
// dialog runs and enabled on every way out, dialogs hidden at the start, modeless dialogs,
// placement in dialog units, the caption's help button.
#include <algorithm>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialog_harness.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/font_metrics.h"
#include "platform/user/host_window.h"

namespace tvx {
namespace {

using testing::Command;
using testing::DialogLog;
using testing::MakeTestTemplate;
using testing::RecordingPresenter;
using testing::TestDialogProc;
using K = ControlKind;

// A control class whose windows refuse to be created.
LRESULT RefusingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // WM_CREATE answered with -1 makes the creating call destroy the half-made window and return
  // null. Other messages take the default path, so creation gets as far as WM_CREATE.
  return msg == WM_CREATE ? -1 : DefWindowProc(hwnd, msg, wp, lp);
}

// The order of the items matters: the edit comes first, so it gets the initial focus, and one test
// erases the first item to be left with OK and Cancel. A style of 0 leaves out WS_VISIBLE and
// gives a dialog that starts hidden.
DialogTemplate OkCancelTemplate(DWORD style = WS_VISIBLE) {
  return MakeTestTemplate(
      {
          MakeControl(K::edit, 101, "", 10, 10, 80, 12, WS_BORDER | WS_TABSTOP),
          MakeControl(K::default_push_button, IDOK, "OK", 10, 90, 40, 14, WS_TABSTOP),
          MakeControl(K::push_button, IDCANCEL, "Cancel", 60, 90, 40, 14, WS_TABSTOP),
      },
      style);
}

class DialogModalTest : public testing::DialogHarness {
 protected:
  void SetUp() override {
    DialogHarness::SetUp();
    owner_ = CreateHostWindow(nullptr, nullptr, "Host", RECT{100, 100, 700, 500});
    ASSERT_NE(owner_, nullptr);
  }
  // Blocks until the dialog has ended, so tests queue their steps before calling it. The dialog
  // gets the log's address as its init parameter, and the log therefore has to outlive it.
  INT_PTR run(const DialogTemplate& t, DialogLog& log, HWND owner) {
    return DialogBoxIndirectParam(t, owner, TestDialogProc, reinterpret_cast<LPARAM>(&log));
  }
  // Rounds to the nearest: mul_div(35, 13, 8) is (455 + 4) / 8 = 57, where the exact value is
  // 56.875. This holds for v of zero or more, since integer division truncates towards zero.
  static int mul_div(int v, int num, int den) { return (v * num + den / 2) / den; }
  HWND owner_ = nullptr;
};

// The first two cases fail while the controls are being made, the third once the dialog exists but
// before its loop waits. To the caller they have to look alike: -1, the owner enabled and no extra
// top-level window left behind.
TEST_F(DialogModalTest, ADialogThatCannotBeMadeGivesMinusOne) {
  RegisterClass("TvxRefusingControl", RefusingProc);
  struct Case {
    const char* name;
    DialogItemTemplate item;
    bool destroy_in_init;
  };
  DialogItemTemplate refusing = MakeControl(K::edit, 5, "", 0, 0, 10, 10);
  refusing.class_name = "TvxRefusingControl";
  DialogItemTemplate unknown = refusing;
  unknown.class_name = "NoSuchClass";
  const Case cases[] = {
      {"a control class that is not registered", unknown, false},
      {"a control that refuses creation", refusing, false},
      {"a dialog destroyed by WM_INITDIALOG", MakeControl(K::edit, 5, "", 0, 0, 10, 10), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t windows_before = GetTopLevelWindows().size();
    DialogLog log;
    if (c.destroy_in_init) log.on_init = [](HWND d) { DestroyWindow(d); };
    EXPECT_EQ(run(MakeTestTemplate({c.item}), log, owner_), -1);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(GetTopLevelWindows().size(), windows_before);
    EXPECT_EQ(steps_left(), 0);
  }
}

TEST_F(DialogModalTest, TheOwnerIsDisabledWhileTheLoopRunsAndEnabledOnEveryWayOut) {
  struct Case {
    const char* name;
    std::function<void(HWND dialog)> way_out;
    INT_PTR result;
  };
  // The log maps IDCANCEL to 2, so a 2 for Esc and for the close box shows that both arrive as
  // Cancel. The last two end the loop without EndDialog, hence -1. WM_QUIT has to stay last: it
  // remains in the queue and would end the loop of a case placed after it.
  const Case cases[] = {
      {"OK clicked", [](HWND d) { click(GetDlgItem(d, IDOK)); }, 1},
      {"Esc", [](HWND) { key(VK_ESCAPE); }, 2},
      {"the close box", [](HWND d) { close_box(d); }, 2},
      {"the dialog destroyed inside the loop", [](HWND d) { DestroyWindow(d); }, -1},
      {"WM_QUIT", [](HWND) { PostQuitMessage(3); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    presenter_->modal.clear();
    DialogLog log;
    log.end_on = {{IDOK, 1}, {IDCANCEL, 2}};
    // Both flags start with the value that fails the test, so a step that did not run is noticed.
    BOOL owner_enabled_inside = TRUE;
    bool in_loop = false;
    // The step is queued before run and reads log.hwnd through the reference when the loop runs
    // it, by which time the dialog has filled it in.
    step([&] {
      owner_enabled_inside = IsWindowEnabled(owner_);
      in_loop = IsInModalLoop(log.hwnd);
      c.way_out(log.hwnd);
    });
    EXPECT_EQ(run(OkCancelTemplate(), log, owner_), c.result);
    EXPECT_FALSE(owner_enabled_inside);
    EXPECT_TRUE(in_loop);
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_FALSE(IsWindow(log.hwnd));
    // One start and one end for the same dialog, in that order, whichever way the loop was left.
    EXPECT_EQ(presenter_->modal, (std::vector<RecordingPresenter::ModalEvent>{{log.hwnd, true}, {log.hwnd, false}}));
  }
  // The loop that met WM_QUIT left it in the queue for the loop outside.
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(DialogModalTest, AnExceptionFromAHandlerStillEnablesTheOwnerAndDestroysTheDialog) {
  DialogLog log;
  // Thrown inside the modal loop, the exception has to pass through to the caller. Enabling the
  // owner, destroying the dialog and the second modal event therefore cannot depend on the loop
  // returning normally.
  step([] { throw std::runtime_error("handler failed"); });
  EXPECT_THROW(run(OkCancelTemplate(), log, owner_), std::runtime_error);
  EXPECT_TRUE(IsWindowEnabled(owner_));
  EXPECT_FALSE(IsWindow(log.hwnd));
  EXPECT_EQ(presenter_->modal.size(), 2u);
}

TEST_F(DialogModalTest, AnOwnerThatWasDisabledStaysDisabled) {
  // Disabled before the dialog opens, so the dialog has nothing to undo at the end. Enabling it
  // regardless would unlock a window that something else had disabled, such as an outer modal
  // dialog.
  EnableWindow(owner_, FALSE);
  DialogLog log;
  log.end_on[IDOK] = 1;
  step([&] { click(GetDlgItem(log.hwnd, IDOK)); });
  EXPECT_EQ(run(OkCancelTemplate(), log, owner_), 1);
  EXPECT_FALSE(IsWindowEnabled(owner_));
}

TEST_F(DialogModalTest, AnOwnerlessDialogDisablesNothing) {
  DialogLog log;
  log.end_on[IDOK] = 1;
  BOOL host_enabled = FALSE;
  step([&] {
    host_enabled = IsWindowEnabled(owner_);
    click(GetDlgItem(log.hwnd, IDOK));
  });
  EXPECT_EQ(run(OkCancelTemplate(), log, nullptr), 1);
  EXPECT_TRUE(host_enabled);
}

TEST_F(DialogModalTest, TheLoopRefusesToRunTwiceForOneDialog) {
  DialogLog log;
  log.end_on[IDOK] = 1;
  INT_PTR nested = 0;
  // Calls the loop for a dialog whose loop is already running. It has to return -1 at once and
  // leave the outer loop intact, which the click and the result 1 then show.
  step([&] {
    nested = RunModalLoop(log.hwnd);
    click(GetDlgItem(log.hwnd, IDOK));
  });
  EXPECT_EQ(run(OkCancelTemplate(), log, owner_), 1);
  EXPECT_EQ(nested, -1);
}

TEST_F(DialogModalTest, AModalDialogHiddenAtTheStartIsShownWhenItFirstWaits) {
  DialogLog log;
  log.end_on[IDCANCEL] = 0;
  BOOL visible_in_init = TRUE;
  BOOL visible_when_waiting = FALSE;
  int focus_when_waiting = 0;
  log.on_init = [&](HWND d) { visible_in_init = IsWindowVisible(d); };
  // The step runs when the loop waits for input, and the dialog has to be shown before that.
  // Otherwise the user would face a disabled owner and no dialog to answer.
  step([&] {
    visible_when_waiting = IsWindowVisible(log.hwnd);
    focus_when_waiting = focused_id();
    key(VK_ESCAPE);
  });
  EXPECT_EQ(run(OkCancelTemplate(0), log, owner_), 0);
  EXPECT_FALSE(visible_in_init);
  EXPECT_TRUE(visible_when_waiting);
  EXPECT_EQ(focus_when_waiting, 101);
}

TEST_F(DialogModalTest, AModalDialogHiddenAtTheStartIsShownOnceAPostedMessageIsDelivered) {
  DialogLog log;
  log.end_on[502] = 9;
  std::vector<bool> visible;
  // Both messages are posted before the loop starts, so it finds work at once and waiting cannot
  // be what shows the dialog. MAKELONG puts the control id in the low word and the notification
  // code in the high word; 502 then ends the dialog with 9 through end_on.
  log.on_init = [](HWND d) {
    PostMessage(d, WM_COMMAND, MAKELONG(501, BN_CLICKED), 0);
    PostMessage(d, WM_COMMAND, MAKELONG(502, BN_CLICKED), 0);
  };
  log.on_command = [&](HWND d, int id) {
    if (id == 501 || id == 502) visible.push_back(IsWindowVisible(d) != FALSE);
  };
  EXPECT_EQ(run(OkCancelTemplate(0), log, owner_), 9);
  // Hidden while the first is delivered, shown before the second.
  EXPECT_EQ(visible, (std::vector<bool>{false, true}));
}

TEST_F(DialogModalTest, ADialogEndedByInitDialogIsNeverShown) {
  DialogLog log;
  log.end_in_init = true;
  // 7 is the result the test procedure gives with end_in_init. The dialog has ended before its
  // loop could wait, so the step that shows a hidden dialog must be skipped.
  EXPECT_EQ(run(OkCancelTemplate(0), log, owner_), 7);
  EXPECT_EQ(std::count(presenter_->shown.begin(), presenter_->shown.end(), log.hwnd), 0);
  EXPECT_EQ(steps_left(), 0);
}

TEST_F(DialogModalTest, ADialogHiddenAtTheStartTakesItsFocusWhenItIsMade) {
  struct Case {
    const char* name;
    DWORD style;
    bool visible;
  };
  const Case cases[] = {{"hidden", 0, false}, {"visible", WS_VISIBLE, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the focus back on the owner, so that what is checked below comes from creating this
    // dialog and not from the case before.
    SetActiveWindow(owner_);
    SetFocus(owner_);
    DialogLog log;
    HWND d = CreateDialogIndirectParam(OkCancelTemplate(c.style), owner_, TestDialogProc, reinterpret_cast<LPARAM>(&log));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(IsWindowVisible(d) != FALSE, c.visible);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, 101));
    EXPECT_TRUE(IsWindowEnabled(owner_));  // modeless: the owner stays usable
    ShowWindow(d, SW_SHOW);
    EXPECT_EQ(GetFocus(), GetDlgItem(d, 101));
    EXPECT_EQ(GetActiveWindow(), d);
    DestroyWindow(d);
  }
}

TEST_F(DialogModalTest, TheOwnerIsDisabledBeforeInitDialog) {
  // Static because the callback captures nothing and so cannot reach a local. It is cleared by
  // hand, as it keeps its contents if the test runs again in one process.
  static std::vector<std::string> heard;
  heard.clear();
  SetHostWindowCallback(
      owner_,
      [](HWND, UINT msg, WPARAM wp, LPARAM, void*) -> LRESULT {
        if (msg == WM_ENABLE) heard.push_back(wp ? "enabled" : "disabled");
        return 0;
      },
      nullptr);
  DialogLog log;
  log.end_on[IDOK] = 1;
  BOOL enabled_in_init = TRUE;
  log.on_init = [&](HWND) {
    enabled_in_init = IsWindowEnabled(owner_);
    heard.push_back("init");
  };
  step([&] { click(GetDlgItem(log.hwnd, IDOK)); });
  EXPECT_EQ(run(OkCancelTemplate(), log, owner_), 1);
  EXPECT_FALSE(enabled_in_init);
  EXPECT_EQ(heard, (std::vector<std::string>{"disabled", "init", "enabled"}));
  EXPECT_TRUE(IsWindowEnabled(owner_));
  SetHostWindowCallback(owner_, nullptr, nullptr);
}

TEST_F(DialogModalTest, AnOwnerDisabledForADialogThatCannotBeMadeIsEnabledAgain) {
  DialogTemplate t = OkCancelTemplate();
  DialogLog log;
  log.end_in_init = true;  // ended at once: never shown, the loop does not wait
  EXPECT_EQ(run(t, log, owner_), 7);
  EXPECT_TRUE(IsWindowEnabled(owner_));
  RegisterClass("TvxRefusingForOwner", RefusingProc);
  // Appended last, so the refusal comes when the owner is disabled and the other controls have
  // been made. The template is otherwise the one that has just worked, which pins the failure on
  // this item.
  t.items.push_back(MakeControl(K::edit, 999, "", 0, 0, 10, 10).with_style(0));
  t.items.back().class_name = "TvxRefusingForOwner";
  EXPECT_EQ(run(t, log, owner_), -1);
  EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(DialogModalTest, AModalDialogAppearsAlthoughATimerKeepsTheQueueBusy) {
  static HWND dialog;
  static int ticks;
  static bool visible_at_first_tick, visible_at_second_tick;
  dialog = nullptr, ticks = 0, visible_at_first_tick = true, visible_at_second_tick = false;
  DialogLog log;
  // The timer is due before the loop first looks at the queue, and each tick takes longer than
  // the timer's interval, so the queue never runs empty of timer messages until the dialog ends.
  log.on_init = [](HWND d) {
    dialog = d;
    // In numbers: the timer is due after 10 ms and on_init sleeps for 15, so a tick is waiting
    // when the loop starts. Each tick sleeps 12 ms, so the next is due when it returns. Two ticks
    // record the visibility, and the third ends the dialog with 5.
    SetTimer(d, 1, 10, [](HWND, UINT, std::uintptr_t, DWORD) {
      ++ticks;
      if (ticks == 1) visible_at_first_tick = IsWindowVisible(dialog) != FALSE;
      if (ticks == 2) visible_at_second_tick = IsWindowVisible(dialog) != FALSE;
      std::this_thread::sleep_for(std::chrono::milliseconds(12));
      if (ticks == 3) EndDialog(dialog, 5);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  };
  EXPECT_EQ(run(OkCancelTemplate(0), log, owner_), 5);
  // It appears once the loop has delivered the first tick.
  EXPECT_FALSE(visible_at_first_tick);
  EXPECT_TRUE(visible_at_second_tick);
  EXPECT_NE(std::find(presenter_->shown.begin(), presenter_->shown.end(), log.hwnd), presenter_->shown.end());
}

TEST_F(DialogModalTest, ShowingATopLevelWindowActivatesItAndGivesItTheFocus) {
  RegisterClass("TvxPlainTop", DefWindowProc);
  HWND plain = CreateWindowEx(0, "TvxPlainTop", "Plain", WS_POPUP, 10, 10, 100, 100, nullptr, 0);
  ASSERT_NE(plain, nullptr);
  SetActiveWindow(owner_);
  ShowWindow(plain, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), plain);
  EXPECT_EQ(GetFocus(), plain);
  // Already shown but behind another window: showing it again brings it to the front.
  SetActiveWindow(owner_);
  ShowWindow(plain, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), plain);
  // SW_SHOWNA shows without activating.
  ShowWindow(plain, SW_HIDE);
  // Makes the owner active whatever hiding did, so the check below can tell whether SW_SHOWNA
  // activated the window.
  SetActiveWindow(owner_);
  ShowWindow(plain, SW_SHOWNA);
  EXPECT_TRUE(IsWindowVisible(plain));
  EXPECT_EQ(GetActiveWindow(), owner_);
  DestroyWindow(plain);
}

TEST_F(DialogModalTest, AModelessDialogGivesTheFocusBackToTheControlThatHadItLast) {
  struct Case {
    const char* name;
    std::function<void(HWND dialog)> meanwhile;  // while the dialog is away
    int focus;                                   // the focus when it is back
  };
  const Case cases[] = {
      {"hidden and shown again", [](HWND) {}, IDCANCEL},
      // The control can no longer take it: no control has the focus, as on the platform.
      {"the control disabled meanwhile", [](HWND d) { EnableWindow(GetDlgItem(d, IDCANCEL), FALSE); }, 0},
      {"the control hidden meanwhile", [](HWND d) { ShowWindow(GetDlgItem(d, IDCANCEL), SW_HIDE); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogLog log;
    HWND d = CreateDialogIndirectParam(OkCancelTemplate(), owner_, TestDialogProc, reinterpret_cast<LPARAM>(&log));
    ASSERT_NE(d, nullptr);
    // Focus on Cancel, then away to the owner and back, so that the dialog once saved the edit.
    SetFocus(GetDlgItem(d, 101));
    SetActiveWindow(owner_);
    SetActiveWindow(d);
    // The dialog saved the edit when the owner became active, and Cancel has taken the focus
    // since. Hiding has to save the focus anew, or showing would bring back 101 instead of
    // IDCANCEL.
    SetFocus(GetDlgItem(d, IDCANCEL));
    ShowWindow(d, SW_HIDE);
    SetActiveWindow(owner_);
    c.meanwhile(d);
    ShowWindow(d, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), d);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.focus);
    DestroyWindow(d);
  }
}

TEST_F(DialogModalTest, TheFocusGivenToTheDialogItselfGoesToItsFirstTabStop) {
  DialogLog log;
  HWND d = CreateDialogIndirectParam(OkCancelTemplate(), owner_, TestDialogProc, reinterpret_cast<LPARAM>(&log));
  ASSERT_NE(d, nullptr);
  SetFocus(GetDlgItem(d, IDCANCEL));
  SetActiveWindow(owner_);
  SetActiveWindow(d);
  // Focus set on the dialog itself ignores the remembered Cancel and goes to the edit, unlike a
  // return by activation.
  SetFocus(d);
  EXPECT_EQ(GetDlgCtrlID(GetFocus()), 101);
  DestroyWindow(d);
}

TEST_F(DialogModalTest, AModelessDialogTakesItsKeysThroughIsDialogMessage) {
  DialogLog log;
  log.end_on[IDCANCEL] = 0;
  HWND d = CreateDialogIndirectParam(OkCancelTemplate(), owner_, TestDialogProc, reinterpret_cast<LPARAM>(&log));
  ASSERT_NE(d, nullptr);
  // The host's own loop: each message goes through the dialog's filter first.
  input::press_key(VK_TAB);
  input::press_key(VK_ESCAPE);
  MSG m;
  int taken = 0, left = 0;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    // TRUE means the filter has dealt with the message. Dispatching it as well would act on the
    // key twice, so the two calls sit in the else branch.
    if (IsDialogMessage(d, &m)) ++taken;
    else ++left, TranslateMessage(&m), DispatchMessage(&m);
  }
  EXPECT_EQ(left, 0);
  EXPECT_GT(taken, 0);
  EXPECT_EQ(log.commands, (std::vector<Command>{{IDCANCEL, BN_CLICKED, true}}));
  // EndDialog on a modeless dialog hides it; the window stays until it is destroyed.
  EXPECT_TRUE(IsWindow(d));
  EXPECT_FALSE(IsWindowVisible(d));
  MSG other{owner_, WM_NULL, 0, 0, 0, {}, 0};
  EXPECT_FALSE(IsDialogMessage(d, &other));
  DestroyWindow(d);
}

TEST_F(DialogModalTest, TemplateUnitsBecomePixelsOfTheDialogFont) {
  // Horizontal units are quarters of the base width, vertical ones eighths of the base height.
  // Measuring the dialog's own font here avoids fixed pixel sizes.
  SIZE base = DialogBaseUnits(FontFor("MS Sans Serif", 8));
  DialogTemplate t = OkCancelTemplate();
  DialogLog log;
  HWND d = CreateDialogIndirectParam(t, nullptr, TestDialogProc, reinterpret_cast<LPARAM>(&log));
  ASSERT_NE(d, nullptr);
  RECT client;
  GetClientRect(d, &client);
  EXPECT_EQ(client.width(), mul_div(t.cx, base.cx, 4));
  EXPECT_EQ(client.height(), mul_div(t.cy, base.cy, 8));
  RECT ok;
  GetWindowRect(GetDlgItem(d, IDOK), &ok);
  POINT corner{ok.left, ok.top};
  ScreenToClient(d, &corner);
  EXPECT_EQ(corner, (POINT{mul_div(10, base.cx, 4), mul_div(90, base.cy, 8)}));
  EXPECT_EQ(ok.width(), mul_div(40, base.cx, 4));
  // The OK button in dialog units: 10 + 40 = 50 and 90 + 14 = 104.
  RECT mapped{10, 90, 50, 104};
  ASSERT_TRUE(MapDialogRect(d, &mapped));
  EXPECT_EQ(mapped, (RECT{corner.x, corner.y, corner.x + ok.width(), corner.y + ok.height()}));
  // Every control got the dialog's font.
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(GetDlgItem(d, 101), WM_GETFONT)), FontFor("MS Sans Serif", 8));
  DestroyWindow(d);
}

TEST_F(DialogModalTest, ThePositionIsRelativeToTheOwnersClientAreaUnlessAbsolute) {
  SIZE base = DialogBaseUnits(FontFor("MS Sans Serif", 8));
  POINT origin{0, 0};
  ClientToScreen(owner_, &origin);
  // The template's 240, 35 in pixels, counted from the owner's client corner or, with DS_ABSALIGN
  // or no owner, from the screen's.
  POINT offset{mul_div(240, base.cx, 4), mul_div(35, base.cy, 8)};
  struct Case {
    const char* name;
    bool owned;
    DWORD style;
    POINT corner;
  };
  const Case cases[] = {
      {"owned", true, 0, POINT{origin.x + offset.x, origin.y + offset.y}},
      {"owned, DS_ABSALIGN", true, DS_ABSALIGN, offset},
      {"no owner", false, 0, offset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogTemplate t = OkCancelTemplate();
    t.x = 240, t.y = 35;
    t.style |= c.style;
    DialogLog log;
    HWND d = CreateDialogIndirectParam(t, c.owned ? owner_ : nullptr, TestDialogProc, reinterpret_cast<LPARAM>(&log));
    ASSERT_NE(d, nullptr);
    RECT r;
    GetWindowRect(d, &r);
    EXPECT_EQ((POINT{r.left, r.top}), c.corner);
    DestroyWindow(d);
  }
}

TEST_F(DialogModalTest, TheCaptionsHelpButtonAsksForHelpAboutTheControlClicked) {
  DialogTemplate t = OkCancelTemplate();
  t.ex_style |= WS_EX_CONTEXTHELP;
  DialogLog log;
  // OK is mapped to 1, so a click that got through to the button would end the dialog with a
  // result other than the expected 0.
  log.end_on = {{IDOK, 1}, {IDCANCEL, 0}};
  bool pressed = false, in_help_mode = false, still_in_help_mode = true;
  HWND ok = nullptr;
  step([&] { pressed = PressContextHelpButton(log.hwnd); });
  step([&] {
    in_help_mode = IsInContextHelpMode(log.hwnd);
    ok = GetDlgItem(log.hwnd, IDOK);
    click(ok);  // asks for help about OK and does not click it
  });
  step([&] {
    still_in_help_mode = IsInContextHelpMode(log.hwnd);
    PressContextHelpButton(log.hwnd);
  });
  step([] { key(VK_ESCAPE); });  // leaves help mode, does not cancel the dialog
  step([&] { click(GetDlgItem(log.hwnd, IDCANCEL)); });
  EXPECT_EQ(run(t, log, owner_), 0);
  EXPECT_TRUE(pressed);
  EXPECT_TRUE(in_help_mode);
  EXPECT_FALSE(still_in_help_mode);
  ASSERT_EQ(log.helps.size(), 1u);
  EXPECT_EQ(log.helps[0].iCtrlId, IDOK);
  EXPECT_EQ(log.helps[0].hItemHandle, ok);
  EXPECT_EQ(log.commands, (std::vector<Command>{{IDCANCEL, BN_CLICKED, true}}));
}

TEST_F(DialogModalTest, WithoutTheExtendedStyleThereIsNoHelpButtonToPress) {
  DialogLog log;
  HWND d = CreateDialogIndirectParam(OkCancelTemplate(), nullptr, TestDialogProc, reinterpret_cast<LPARAM>(&log));
  EXPECT_FALSE(PressContextHelpButton(d));
  EXPECT_FALSE(PressContextHelpButton(owner_));
  DestroyWindow(d);
}

TEST_F(DialogModalTest, NextDlgCtlMovesTheFocusAsTheKeyboardWould) {
  DialogLog log;
  HWND d = CreateDialogIndirectParam(OkCancelTemplate(), nullptr, TestDialogProc, reinterpret_cast<LPARAM>(&log));
  ASSERT_NE(d, nullptr);
  HWND edit = GetDlgItem(d, 101);
  SetWindowText(edit, "abc");
  struct Case {
    const char* name;
    WPARAM wp;
    LPARAM lp;
    int focus;
  };
  // With lParam 0, a wParam of 0 moves forwards and 1 back; with TRUE, wParam is the control's
  // handle. The cases are one walk from the edit through OK, Cancel and OK back to the edit, so
  // their order matters.
  const Case cases[] = {
      {"next", 0, 0, IDOK},
      {"next again", 0, 0, IDCANCEL},
      {"previous", 1, 0, IDOK},
      {"a given control", reinterpret_cast<WPARAM>(edit), TRUE, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendMessage(d, WM_NEXTDLGCTL, c.wp, c.lp);
    EXPECT_EQ(focused_id(), c.focus);
  }
  // The edit reached this way has all of its text selected.
  EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), static_cast<LRESULT>(MAKELONG(0, 3)));
  DestroyWindow(d);
}

TEST_F(DialogModalTest, TheKeyboardReachesTheControlsOfAChildDialogThatIsAControlParent) {
  // A property page: a child dialog (DS_CONTROL) whose controls belong to the outer tab order.
  DialogTemplate page = MakeTestTemplate({
      MakeControl(K::edit, 701, "", 5, 5, 60, 12, WS_BORDER | WS_TABSTOP),
      MakeControl(K::edit, 702, "", 5, 25, 60, 12, WS_BORDER | WS_TABSTOP),
  });
  // DS_CONTROL makes the page a control parent, so Tab goes into it instead of treating it as a
  // single control.
  page.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
  page.x = page.y = 0, page.cx = 150, page.cy = 60;
  DialogTemplate outer = OkCancelTemplate();
  outer.items.erase(outer.items.begin());  // OK and Cancel only
  DialogLog outer_log, page_log;
  outer_log.end_on = {{IDOK, 1}, {IDCANCEL, 0}};
  // The outer controls exist by WM_INITDIALOG, so the page follows them in the tab order: OK,
  // Cancel, 701, 702. With the focus starting on OK, three Tabs reach 702.
  outer_log.on_init = [&](HWND d) {
    CreateDialogIndirectParam(page, d, TestDialogProc, reinterpret_cast<LPARAM>(&page_log));
  };
  std::vector<int> focus;
  steps_looking({[] { key(VK_TAB); }, [] { key(VK_TAB); }, [] { key(VK_TAB); }}, [&] { focus.push_back(focused_id()); },
                [] { key(VK_RETURN); });
  EXPECT_EQ(run(outer, outer_log, owner_), 1);  // Enter in the page's edit: the outer default button
  EXPECT_EQ(focus, (std::vector<int>{IDCANCEL, 701, 702}));
}

TEST_F(DialogModalTest, DialogStylesBecomeTheExtendedStylesTheyStandFor) {
  struct Case {
    const char* name;
    DWORD style;
    DWORD ex_style;
  };
  const Case cases[] = {
      {"modal frame", DS_MODALFRAME, WS_EX_DLGMODALFRAME},
      {"system modal", DS_SYSMODAL, WS_EX_TOPMOST},
      {"control", DS_CONTROL, WS_EX_CONTROLPARENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogTemplate t = OkCancelTemplate();
    t.style = WS_POPUP | WS_VISIBLE | c.style;
    DialogLog log;
    HWND d = CreateDialogIndirectParam(t, nullptr, TestDialogProc, reinterpret_cast<LPARAM>(&log));
    ASSERT_NE(d, nullptr);
    // Masked, since the window may carry other extended styles too.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtr(d, GWL_EXSTYLE)) & c.ex_style, c.ex_style);
    DestroyWindow(d);
  }
}

}  // namespace
}  // namespace tvx
