// The dialog's keyboard interface, driven by key presses in running modal dialogs: Tab and
// Shift+Tab, arrows in a group, Enter and Esc as clicks, the close box, the default button's
// look, F1 and access keys.
#include <string>
#include <vector>

#include "platform/dialog_harness.h"
#include "platform/user/builtin_classes.h"

namespace tvx {
namespace {

using testing::Command;
using testing::DialogLog;
using testing::MakeTestTemplate;
using testing::TestDialogProc;
using K = ControlKind;
using Actions = std::vector<std::function<void()>>;

// Drives dialogs by scripted key presses and compares the focus, the recorded commands and the
// dialog's result with what is expected. The modal tests queue their steps first and then call
// run(), which comes back only once the dialog has ended, so a script needs an action that ends
// it, such as Esc or a click whose id has an entry in the log's end_on. The DialogLog links both
// sides: the steps take the window handle from it while the dialog runs, and the test reads the
// recorded commands from it afterwards. Tests of the navigation functions and of IsDialogMessage
// mostly skip the modal loop, create a modeless dialog or a plain window, and destroy it
// themselves.
class DialogKeyboardTest : public testing::DialogHarness {
 protected:
  // Blocks until the dialog ends, so the steps have to be queued before the call. The log's
  // address travels to the procedure as the init parameter, so the log must live until this
  // returns.
  INT_PTR run(const DialogTemplate& t, DialogLog& log) {
    return DialogBoxIndirectParam(t, nullptr, TestDialogProc, reinterpret_cast<LPARAM>(&log));
  }
  // Only builds the action; the key goes out when the step runs. The capture is by value because
  // vk and shift are gone by then.
  static std::function<void()> press(UINT vk, bool shift = false) {
    return [=] { key(vk, shift); };
  }
};

// Tab stops: 101 and 104 and the two buttons; 102 is disabled, 103 hidden, 105 no tab stop.
DialogTemplate TabTemplate() {
  // 102 and 103 keep WS_TABSTOP on purpose: passing over them proves that the disabled and hidden
  // states count, not just a style that is absent. 105 is the opposite case, enabled and visible
  // but without the style.
  return MakeTestTemplate({
      MakeControl(K::edit, 101, "hello", 10, 10, 80, 12, WS_BORDER | WS_TABSTOP),
      MakeControl(K::push_button, 102, "Off", 100, 10, 40, 14, WS_TABSTOP | WS_DISABLED),
      MakeControl(K::edit, 103, "", 10, 30, 80, 12, WS_BORDER | WS_TABSTOP).without_style(WS_VISIBLE),
      MakeControl(K::auto_check_box, 104, "Check", 10, 50, 80, 10, WS_TABSTOP),
      MakeControl(K::left_text, 105, "Label", 10, 70, 80, 8),
      MakeControl(K::default_push_button, IDOK, "OK", 100, 90, 40, 14, WS_TABSTOP),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 150, 90, 40, 14, WS_TABSTOP),
  });
}

TEST_F(DialogKeyboardTest, TabMovesOverEnabledVisibleTabStopsAndWraps) {
  struct Case {
    const char* name;
    bool shift;
    // The length also sets the number of presses: five entries make four presses, enough to go
    // once round the four tab stops and arrive back at 101.
    std::vector<int> focus;  // the focused control at the start and after each press
  };
  const Case cases[] = {
      {"Tab", false, {101, 104, IDOK, IDCANCEL, 101}},
      {"Shift+Tab", true, {101, IDCANCEL, IDOK, 104, 101}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogLog log;
    log.end_on[IDCANCEL] = IDCANCEL;
    std::vector<int> seen;
    LRESULT selection = 0;
    // One copy of the same action for each press, one fewer than the entries because the first
    // entry is the focus before any press.
    Actions presses(c.focus.size() - 1, [&] {
      // The edit's selection is taken away, so that coming back by Tab must select it again.
      if (focused_id() == 101) SendMessage(GetFocus(), EM_SETSEL, 2, 2);
      key(VK_TAB, c.shift);
    });
    // The look runs after each press, so seen gets four entries. The last action reads the
    // selection while the edit still exists, then ends the dialog with Esc.
    steps_looking(presses, [&] { seen.push_back(focused_id()); },
                  [&] {
                    // By now the focus is back on 101. EM_GETSEL packs the start into the low word
                    // and the end into the high word, so all of "hello" reads as MAKELONG(0, 5),
                    // while the caret set before the Tab would read as (2, 2).
                    selection = SendMessage(GetFocus(), EM_GETSEL, 0, 0);
                    key(VK_ESCAPE);
                  });
    EXPECT_EQ(run(TabTemplate(), log), IDCANCEL);
    // Drops the starting focus, which the look never recorded, so that both lists begin with the
    // first press.
    std::vector<int> after_presses(c.focus.begin() + 1, c.focus.end());
    EXPECT_EQ(seen, after_presses);
    // Focus that arrives by Tab selects the whole text of an edit.
    EXPECT_EQ(selection, static_cast<LRESULT>(MAKELONG(0, 5)));
  }
}

TEST_F(DialogKeyboardTest, TheFirstTabStopHasTheFocusWhenInitDialogAnswersTrue) {
  DialogLog log;
  log.end_on[IDCANCEL] = IDCANCEL;
  int first = 0;
  LRESULT selection = 0;
  // Focus and selection are read inside a step because the controls no longer exist once run()
  // returns.
  step([&] {
    first = focused_id();
    selection = SendMessage(GetFocus(), EM_GETSEL, 0, 0);
    key(VK_ESCAPE);
  });
  EXPECT_EQ(run(TabTemplate(), log), IDCANCEL);
  EXPECT_EQ(first, 101);
  EXPECT_EQ(log.init_wparam_id, 101);  // WM_INITDIALOG was told the same control
  EXPECT_EQ(selection, static_cast<LRESULT>(MAKELONG(0, 5)));
}

TEST_F(DialogKeyboardTest, InitDialogAnsweringFalseKeepsTheFocusItGave) {
  DialogLog log;
  log.end_on[IDCANCEL] = IDCANCEL;
  log.init_answer = FALSE;
  // 104 is a tab stop but not the first one, so finding the focus there cannot be the dialog
  // manager's own choice, which would be 101.
  log.init_focus_id = 104;
  int first = 0;
  step([&] {
    first = focused_id();
    key(VK_ESCAPE);
  });
  EXPECT_EQ(run(TabTemplate(), log), IDCANCEL);
  EXPECT_EQ(first, 104);
}

// Auto radio buttons 201 to 204 form a group (203 disabled); OK starts the next group.
DialogTemplate RadioTemplate() {
  // A group runs from one WS_GROUP control up to the next, so 201 to 204 belong together and OK
  // stays out of reach of the arrows. Only 201 of the radio buttons is a tab stop, which gives it
  // the focus at the start.
  return MakeTestTemplate({
      MakeControl(K::auto_radio_button, 201, "A", 10, 10, 60, 10, WS_GROUP | WS_TABSTOP),
      MakeControl(K::auto_radio_button, 202, "B", 10, 22, 60, 10),
      MakeControl(K::auto_radio_button, 203, "C", 10, 34, 60, 10, WS_DISABLED),
      MakeControl(K::auto_radio_button, 204, "D", 10, 46, 60, 10),
      MakeControl(K::default_push_button, IDOK, "OK", 100, 90, 40, 14, WS_GROUP | WS_TABSTOP),
  });
}

TEST_F(DialogKeyboardTest, ArrowsMoveInsideTheGroupAndCheckAutoRadioButtons) {
  struct Press {
    UINT vk;
    int focus;    // focused control after the press
    // Kept apart from the focus because moving the focus and checking the button are separate
    // effects, and an arrow key has to do both.
    int checked;  // the one checked button of the group after it
  };
  const std::vector<Press> presses = {
      {VK_DOWN, 202, 202}, {VK_DOWN, 204, 204},  // the disabled 203 is passed over
      {VK_RIGHT, 201, 201},                      // round to the group's first, not on to OK
      {VK_UP, 204, 204},   {VK_LEFT, 202, 202},
  };
  DialogLog log;
  log.end_on[IDCANCEL] = 0;
  // Checks 201 before the first key, so the group starts with its checked button and its focused
  // control being the same one.
  log.on_init = [](HWND d) { CheckRadioButton(d, 201, 204, 201); };
  std::vector<int> focus, checked;
  Actions actions;
  for (const Press& p : presses) actions.push_back(press(p.vk));
  steps_looking(actions,
                [&] {
                  focus.push_back(focused_id());
                  checked.push_back(GetCheckedRadioButton(log.hwnd, 201, 204));
                },
                press(VK_ESCAPE));
  EXPECT_EQ(run(RadioTemplate(), log), 0);
  std::vector<int> want_focus, want_checked;
  for (const Press& p : presses) want_focus.push_back(p.focus), want_checked.push_back(p.checked);
  EXPECT_EQ(focus, want_focus);
  EXPECT_EQ(checked, want_checked);
  // Each button the arrows reached was clicked, as a mouse click would: BN_CLICKED per move.
  std::vector<Command> clicks;
  // The flag in Command is true when a button stands behind the command and false when the dialog
  // got it without a control.
  for (const Press& p : presses) clicks.push_back(Command{p.checked, BN_CLICKED, true});
  // The template has no IDCANCEL control, so the closing Esc arrives as a bare command, hence
  // false.
  clicks.push_back(Command{IDCANCEL, BN_CLICKED, false});
  EXPECT_EQ(log.commands, clicks);
}

// An edit, the default button 1044, Cancel 1045 and another push button 302.
DialogTemplate EnterTemplate(DWORD ok_style = 0) {
  // The ids 1044 and 1045 differ from IDOK and IDCANCEL on purpose: Enter has to find the button
  // through the default button's state, and Esc finds no button with the cancel id, whatever the
  // caption says.
  return MakeTestTemplate({
      MakeControl(K::edit, 301, "", 10, 10, 80, 12, WS_BORDER | WS_TABSTOP),
      MakeControl(K::default_push_button, 1044, "OK", 10, 90, 40, 14, WS_TABSTOP | ok_style),
      MakeControl(K::push_button, 1045, "Cancel", 60, 90, 40, 14, WS_TABSTOP),
      MakeControl(K::push_button, 302, "Other", 110, 90, 40, 14, WS_TABSTOP),
  });
}

TEST_F(DialogKeyboardTest, EnterPressesTheDefaultButtonUnlessTheFocusIsOnAnotherPushButton) {
  struct Case {
    const char* name;
    int tabs;        // Tab presses from the edit before Enter
    int clicked;     // the button whose click Enter gives
  };
  const Case cases[] = {
      {"focus in the edit", 0, 1044},
      {"focus on Cancel", 2, 1045},
      {"focus on another push button", 3, 302},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogLog log;
    // Each button ends the dialog with a different result, so the result alone already tells which
    // one Enter clicked.
    log.end_on = {{1044, 1}, {1045, 0}, {302, 3}};
    // The tab order is 301, 1044, 1045, 302, so two presses reach Cancel and three reach the other
    // button. With zero tabs the list starts empty and Enter goes to the edit.
    Actions actions(static_cast<size_t>(c.tabs), press(VK_TAB));
    actions.push_back(press(VK_RETURN));
    for (auto& a : actions) step(a);
    INT_PTR result = run(EnterTemplate(), log);
    EXPECT_EQ(result, log.end_on[c.clicked]);
    // Exactly one command is expected, which also shows that the Tab presses before Enter clicked
    // nothing.
    EXPECT_EQ(log.commands, (std::vector<Command>{{c.clicked, BN_CLICKED, true}}));
  }
}

TEST_F(DialogKeyboardTest, TheDefaultLookFollowsTheFocusedPushButtonAndComesBack) {
  struct Look {
    int focus;
    // Cancel's type is not recorded. These two are enough to see the look leave OK, arrive on 302
    // and return.
    DWORD ok, other;  // button types of 1044 and 302
  };
  std::vector<Look> looks;
  DialogLog log;
  log.end_on[IDCANCEL] = 0;
  Actions tabs(4, press(VK_TAB));  // edit -> OK -> Cancel -> Other -> edit
  steps_looking(tabs,
                [&] { looks.push_back({focused_id(), button_type(log.hwnd, 1044), button_type(log.hwnd, 302)}); },
                press(VK_ESCAPE));
  EXPECT_EQ(run(EnterTemplate(), log), 0);
  // While Cancel has the focus neither recorded button has the default look. In the last row the
  // focus is back in the edit, which is no push button, and the look returns to 1044 without
  // anyone setting the default id again.
  const Look want[] = {
      {1044, BS_DEFPUSHBUTTON, BS_PUSHBUTTON},
      {1045, BS_PUSHBUTTON, BS_PUSHBUTTON},
      {302, BS_PUSHBUTTON, BS_DEFPUSHBUTTON},
      {301, BS_DEFPUSHBUTTON, BS_PUSHBUTTON},
  };
  // Must stop the test on a mismatch, since the loop below indexes want by the size of looks.
  ASSERT_EQ(looks.size(), std::size(want));
  for (size_t i = 0; i < looks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(looks[i].focus, want[i].focus);
    EXPECT_EQ(looks[i].ok, want[i].ok);
    EXPECT_EQ(looks[i].other, want[i].other);
  }
}

TEST_F(DialogKeyboardTest, SetDefIdMovesTheDefaultButton) {
  DialogLog log;
  log.end_on = {{1044, 1}, {302, 3}};
  LRESULT before = 0;
  DWORD other_type = 0, ok_type = 0;
  log.on_init = [&](HWND d) {
    // Has to be read before DM_SETDEFID replaces it. The answer carries the id in the low word and
    // DC_HASDEFID in the high word, hence the MAKELONG compared below.
    before = SendMessage(d, DM_GETDEFID, 0, 0);
    SendMessage(d, DM_SETDEFID, 302, 0);
  };
  // The button types are read before Enter is pressed, because that key ends the dialog. The focus
  // is still in the edit, so Enter goes by the default id: result 3 means 302 was clicked, and 1
  // would mean the old default.
  step([&] {
    ok_type = button_type(log.hwnd, 1044);
    other_type = button_type(log.hwnd, 302);
    key(VK_RETURN);
  });
  EXPECT_EQ(run(EnterTemplate(), log), 3);
  EXPECT_EQ(before, static_cast<LRESULT>(MAKELONG(1044, DC_HASDEFID)));
  EXPECT_EQ(ok_type, BS_PUSHBUTTON);
  EXPECT_EQ(other_type, BS_DEFPUSHBUTTON);
}

TEST_F(DialogKeyboardTest, EnterAndEscWithoutTheirButtonSendTheCommandToTheDialog) {
  // No default button and no button with id 1 or 2: the dialog gets IDOK and IDCANCEL itself.
  DialogTemplate t = MakeTestTemplate({
      MakeControl(K::edit, 301, "", 10, 10, 80, 12, WS_BORDER | WS_TABSTOP),
      MakeControl(K::push_button, 1005, "Map", 10, 90, 40, 14, WS_TABSTOP),
  });
  DialogLog log;
  // IDOK has no entry here, so the command from Enter is only recorded and the dialog stays open
  // for the Esc step that follows.
  log.end_on[IDCANCEL] = 5;
  step(press(VK_RETURN));
  step(press(VK_ESCAPE));
  EXPECT_EQ(run(t, log), 5);
  EXPECT_EQ(log.commands, (std::vector<Command>{{IDOK, BN_CLICKED, false}, {IDCANCEL, BN_CLICKED, false}}));
}

TEST_F(DialogKeyboardTest, EscAndTheCloseBoxClickTheCancelButton) {
  struct Case {
    const char* name;
    std::function<void()> action;
  };
  // The table of cases is built before any log exists, so the close box action captures this
  // pointer by reference and follows it to the log of the current round.
  DialogLog* current = nullptr;
  const Case cases[] = {
      {"Esc", press(VK_ESCAPE)},
      {"close box", [&] { close_box(current->hwnd); }},
  };
  DialogTemplate t = MakeTestTemplate({
      MakeControl(K::edit, 301, "", 10, 10, 80, 12, WS_BORDER | WS_TABSTOP),
      MakeControl(K::default_push_button, IDOK, "OK", 10, 90, 40, 14, WS_TABSTOP),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 60, 90, 40, 14, WS_TABSTOP),
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogLog log;
    // Must be set before run(): the close box action reads the window handle through it.
    current = &log;
    log.end_on = {{IDOK, 1}, {IDCANCEL, 0}};
    step(c.action);
    EXPECT_EQ(run(t, log), 0);
    // True because the click went through the real Cancel button. Without such a button the same
    // command would arrive with false.
    EXPECT_EQ(log.commands, (std::vector<Command>{{IDCANCEL, BN_CLICKED, true}}));
  }
}

TEST_F(DialogKeyboardTest, TheCloseBoxOfADialogWithoutCancelButtonSendsIdCancel) {
  DialogLog log;
  // The button captioned Cancel has id 1045 and gets no entry, so only a command with IDCANCEL
  // itself can give the result 0 expected here.
  log.end_on = {{1044, 1}, {IDCANCEL, 0}};
  step([&] { close_box(log.hwnd); });
  EXPECT_EQ(run(EnterTemplate(), log), 0);
  EXPECT_EQ(log.commands, (std::vector<Command>{{IDCANCEL, BN_CLICKED, false}}));
}

TEST_F(DialogKeyboardTest, DisabledButtonsRefuseEnterEscAndTheCloseBoxWithABeep) {
  DialogTemplate t = MakeTestTemplate({
      MakeControl(K::edit, 301, "", 10, 10, 80, 12, WS_BORDER | WS_TABSTOP),
      MakeControl(K::default_push_button, IDOK, "OK", 10, 90, 40, 14, WS_TABSTOP | WS_DISABLED),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 60, 90, 40, 14, WS_TABSTOP | WS_DISABLED),
  });
  DialogLog log;
  log.end_on = {{IDOK, 1}, {IDCANCEL, 0}};
  // These snapshots are taken after the three refused attempts and before the Esc that works, so
  // the final command cannot hide an earlier one that got through.
  size_t beeps_before_end = 0;
  std::vector<Command> commands_before_end;
  step(press(VK_RETURN));
  step(press(VK_ESCAPE));
  step([&] { close_box(log.hwnd); });
  step([&] {
    beeps_before_end = presenter_->beeps.size();
    commands_before_end = log.commands;
    // Esc is refused as long as Cancel is disabled, so the script has to enable the button or it
    // could not end the dialog.
    EnableWindow(GetDlgItem(log.hwnd, IDCANCEL), TRUE);
    key(VK_ESCAPE);
  });
  EXPECT_EQ(run(t, log), 0);
  EXPECT_TRUE(commands_before_end.empty());
  // One beep each for Enter, Esc and the close box.
  EXPECT_EQ(beeps_before_end, 3u);
  EXPECT_EQ(log.commands, (std::vector<Command>{{IDCANCEL, BN_CLICKED, true}}));
}

TEST_F(DialogKeyboardTest, F1AsksTheActiveWindowForHelpThenFallsBackToWmHelp) {
  struct Case {
    const char* name;
    bool answered;      // the dialog takes WM_COMMANDHELP
    size_t wm_helps;    // WM_HELP requests it then gets
  };
  const Case cases[] = {{"class library's request taken", true, 0}, {"request declined", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogLog log;
    log.answer_command_help = c.answered;
    // The dialog has no control with the id IDCANCEL, so the script ends it by a click on 1045.
    log.end_on[1045] = 0;
    step(press(VK_F1));
    step([&] { click(GetDlgItem(log.hwnd, 1045)); });
    EXPECT_EQ(run(EnterTemplate(), log), 0);
    // Asked exactly once in both cases: the answer decides only whether a WM_HELP follows, not
    // whether WM_COMMANDHELP is sent.
    EXPECT_EQ(log.command_helps, 1);
    // Has to stop the test on a mismatch, because helps[0] is read next.
    ASSERT_EQ(log.helps.size(), c.wm_helps);
    if (c.wm_helps) {
      EXPECT_EQ(log.helps[0].iCtrlId, 301);  // about the focused edit
      EXPECT_EQ(log.helps[0].iContextType, HELPINFO_WINDOW);
    }
  }
}

// Shift+F1 is the help button's key: help mode, where the next click asks about the control
// clicked (not the one with the focus); without the help style it is F1.
TEST_F(DialogKeyboardTest, ShiftF1EntersHelpModeWhereTheDialogHasAHelpButton) {
  for (DWORD ex_style : {static_cast<DWORD>(WS_EX_CONTEXTHELP), 0u}) {
    SCOPED_TRACE(ex_style);
    DialogTemplate t = EnterTemplate();
    t.ex_style = ex_style;
    DialogLog log;
    log.end_on[1045] = 0;
    bool in_help_mode = false;
    step(press(VK_F1, true));
    step([&] {
      // Read before the click, since the click is what help mode is waiting for.
      in_help_mode = IsInContextHelpMode(log.hwnd);
      click(GetDlgItem(log.hwnd, 1045));
    });
    // In help mode the first click is used up by the question about 1045 and does not press it, so
    // a second click has to end the dialog. Without the help style the first click already does.
    if (ex_style) step([&] { click(GetDlgItem(log.hwnd, 1045)); });
    EXPECT_EQ(run(t, log), 0);
    EXPECT_EQ(in_help_mode, ex_style != 0);
    if (ex_style) {
      // Help mode asks about the clicked control through WM_HELP alone. The other branch expects
      // the WM_COMMANDHELP that a plain F1 would cause.
      EXPECT_EQ(log.command_helps, 0);
      ASSERT_EQ(log.helps.size(), 1u);
      EXPECT_EQ(log.helps[0].iCtrlId, 1045);  // the control clicked in help mode
    } else {
      EXPECT_EQ(log.command_helps, 1);
    }
  }
}

TEST_F(DialogKeyboardTest, F1ReachesTheHelpRequestEvenFromAMultiLineEdit) {
  DialogTemplate t = MakeTestTemplate({
      MakeControl(K::edit, 301, "", 10, 10, 80, 40, WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN),
      MakeControl(K::push_button, 1045, "Cancel", 60, 90, 40, 14, WS_TABSTOP),
  });
  DialogLog log;
  log.end_on[1045] = 0;
  // The edit is the first tab stop, so it has the focus when F1 arrives, and its ES_WANTRETURN and
  // ES_MULTILINE styles must not keep the key from the dialog.
  step(press(VK_F1));
  step([&] { click(GetDlgItem(log.hwnd, 1045)); });
  EXPECT_EQ(run(t, log), 0);
  EXPECT_EQ(log.command_helps, 1);
}

TEST_F(DialogKeyboardTest, AccessKeysFocusTheControlAfterALabelAndClickButtons) {
  DialogTemplate t = MakeTestTemplate({
      MakeControl(K::edit, 505, "", 10, 10, 80, 12, WS_BORDER | WS_TABSTOP),
      MakeControl(K::left_text, 501, "&Name:", 10, 30, 30, 8),
      MakeControl(K::edit, 502, "", 50, 30, 80, 12, WS_BORDER | WS_TABSTOP),
      MakeControl(K::auto_check_box, 504, "&Wrap", 10, 50, 60, 10, WS_TABSTOP),
      MakeControl(K::push_button, 503, "&Apply", 10, 90, 40, 14, WS_TABSTOP),
  });
  // The rows build on each other in one dialog: the focus goes 505, 505, 502, 504, 503, and the
  // check mark set by Alt+W is still there when "a" is typed.
  struct Case {
    const char* name;
    bool alt;
    DWORD ch;
    int focus;     // focused afterwards
    UINT wrapped;  // the check box's state afterwards
  };
  // The edit wants characters, so only Alt+key reaches the labels from it; a button does not.
  const std::vector<Case> presses = {
      {"n typed into the edit", false, 'n', 505, BST_UNCHECKED},
      {"Alt+N", true, 'n', 502, BST_UNCHECKED},
      {"Alt+W", true, 'w', 504, BST_CHECKED},
      {"a typed on the check box", false, 'a', 503, BST_CHECKED},
  };
  DialogLog log;
  log.end_on[IDCANCEL] = 0;
  std::vector<int> focus;
  std::vector<UINT> wrapped;
  Actions actions;
  // Each action copies its case, and Alt goes down before the character and up after it, so that
  // the next row starts without Alt held.
  for (const Case& c : presses)
    actions.push_back([c] {
      if (c.alt) input::key(VK_MENU, true);
      input::type_character(c.ch);
      if (c.alt) input::key(VK_MENU, false);
    });
  steps_looking(actions,
                [&] {
                  focus.push_back(focused_id());
                  wrapped.push_back(IsDlgButtonChecked(log.hwnd, 504));
                },
                press(VK_ESCAPE));
  EXPECT_EQ(run(t, log), 0);
  std::vector<int> want_focus;
  std::vector<UINT> want_wrapped;
  for (const Case& c : presses) want_focus.push_back(c.focus), want_wrapped.push_back(c.wrapped);
  EXPECT_EQ(focus, want_focus);
  EXPECT_EQ(wrapped, want_wrapped);
  // Alt+N only moves the focus and so leaves no click here. 503 is clicked without ending the
  // dialog because end_on has no entry for it, and Esc then finds no IDCANCEL control, hence
  // false.
  EXPECT_EQ(log.commands, (std::vector<Command>{{504, BN_CLICKED, true}, {503, BN_CLICKED, true}, {IDCANCEL, BN_CLICKED, false}}));
}

TEST_F(DialogKeyboardTest, ALabelsAccessKeyGoesToTheNextTabStop) {
  // The check box after the label can take the focus but is no tab stop: the edit after it gets it.
  DialogTemplate t = MakeTestTemplate({
      MakeControl(K::left_text, 501, "&Name:", 10, 30, 30, 8),
      MakeControl(K::auto_check_box, 504, "Wrap", 10, 50, 60, 10),
      MakeControl(K::edit, 502, "", 50, 30, 80, 12, WS_BORDER | WS_TABSTOP),
      MakeControl(K::push_button, 503, "Apply", 10, 90, 40, 14, WS_TABSTOP),
  });
  DialogLog log;
  log.end_on[IDCANCEL] = 0;
  int focus = 0;
  step([] {
    input::key(VK_MENU, true);
    input::type_character('n');
    input::key(VK_MENU, false);
  });
  step([&] {
    focus = focused_id();
    key(VK_ESCAPE);
  });
  EXPECT_EQ(run(t, log), 0);
  // 504 here would mean that the label's key had stopped at the next control able to take the
  // focus instead of the next tab stop.
  EXPECT_EQ(focus, 502);
}

// A multi-line edit first, then OK (the default button), Cancel.
DialogTemplate MultiLineTemplate(DWORD edit_style) {
  return MakeTestTemplate({
      MakeControl(K::edit, 301, "", 10, 10, 120, 40, WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | edit_style),
      MakeControl(K::default_push_button, IDOK, "OK", 10, 90, 40, 14, WS_TABSTOP),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 60, 90, 40, 14, WS_TABSTOP),
  });
}

TEST_F(DialogKeyboardTest, AMultiLineEditLeavesTheDialogsKeysToTheDialog) {
  // A person's key press, or the key's message or its character sent to the edit itself.
  enum class Way { key, sent_key, sent_char };
  // Unscoped so that the values convert to the dialog's results. stays_open is 0, which neither
  // end_on entry returns, so it cannot be mistaken for a real ending.
  enum End { stays_open = 0, ok = IDOK, cancelled = 2 };
  struct Case {
    const char* name;
    DWORD style;
    Way way;
    UINT vk;
    End end;           // how the step ended the dialog
    const char* text;  // when it stays open: the edit's text afterwards
    int focus;         // and the focused control
  };
  const Case cases[] = {
      {"Enter presses the default button", 0, Way::key, VK_RETURN, ok, "", 0},
      {"Enter with ES_WANTRETURN is a line break", ES_WANTRETURN, Way::key, VK_RETURN, stays_open, "ab\r\n", 301},
      {"Esc cancels", 0, Way::key, VK_ESCAPE, cancelled, "", 0},
      {"Tab moves on", ES_WANTRETURN, Way::key, VK_TAB, stays_open, "ab", IDOK},
      {"Enter's key message reaching the edit", 0, Way::sent_key, VK_RETURN, ok, "", 0},
      {"Enter's character reaching the edit", 0, Way::sent_char, '\r', stays_open, "ab", 301},
      {"Esc's key message reaching the edit", 0, Way::sent_key, VK_ESCAPE, cancelled, "", 0},
      {"Tab's key message reaching the edit", 0, Way::sent_key, VK_TAB, stays_open, "ab", IDOK},
      {"a line break's character with ES_WANTRETURN", ES_WANTRETURN, Way::sent_char, '\r', stays_open, "ab\r\n", 301},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogLog log;
    log.end_on[IDOK] = IDOK;
    log.end_on[IDCANCEL] = cancelled;
    int focus = 0;
    std::string text;
    // Puts text in first, so that an added line break shows as "ab\r\n" against "ab".
    step([] { input::type_character('a'), input::type_character('b'); });
    step([&] {
      HWND e = GetDlgItem(log.hwnd, 301);
      // SendMessage goes straight to the edit's procedure, past the message loop and its dialog
      // key handling, so these cases test what the edit does by itself. Way::key takes the normal
      // route.
      if (c.way != Way::key) SendMessage(e, c.way == Way::sent_char ? WM_CHAR : WM_KEYDOWN, c.vk, 1);
      else if (c.vk == VK_ESCAPE) key(VK_ESCAPE);
      else input::type_character(c.vk == VK_RETURN ? '\r' : '\t');
    });
    // A dialog the step left running is looked at, then cancelled.
    if (c.end == stays_open)
      step([&] {
        focus = focused_id();
        text = GetWindowText(GetDlgItem(log.hwnd, 301));
        key(VK_ESCAPE);
      });
    // A dialog left open is ended by the extra Esc step, so its result is cancelled and not
    // stays_open.
    EXPECT_EQ(run(MultiLineTemplate(c.style), log), c.end == stays_open ? cancelled : c.end);
    // Tells the two cancelled endings apart: had the tested key itself closed the dialog, the step
    // that looks at it would still be waiting.
    EXPECT_EQ(steps_left(), 0);
    if (c.end == stays_open) {
      EXPECT_EQ(text, c.text);
      EXPECT_EQ(focus, c.focus);
    }
  }
}

TEST_F(DialogKeyboardTest, AMultiLineEditPostsEntersAndEscsCommandBehindWhatIsQueued) {
  // A command the dialog already has in its queue when the key reaches the edit comes first.
  constexpr int kQueued = 777;
  struct Case {
    const char* name;
    DWORD style;
    UINT vk;
    std::vector<Command> commands;
  };
  const Case cases[] = {
      {"Enter", 0, VK_RETURN, {{kQueued, BN_CLICKED, false}, {IDOK, BN_CLICKED, true}}},
      {"Esc", 0, VK_ESCAPE, {{kQueued, BN_CLICKED, false}, {IDCANCEL, BN_CLICKED, true}}},
      // The edit wants Return: a line break, and no command for the dialog.
      {"Enter with ES_WANTRETURN", ES_WANTRETURN, VK_RETURN, {{kQueued, BN_CLICKED, false}, {IDCANCEL, BN_CLICKED, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogLog log;
    log.end_on[IDOK] = IDOK;
    log.end_on[IDCANCEL] = IDCANCEL;
    // Starts at a value that differs from the 1 expected below, so a step that never ran cannot
    // pass.
    LRESULT answer = -1;
    std::string text;
    step([&] {
      HWND e = GetDlgItem(log.hwnd, 301);
      // Posted before the key is sent. If the edit sent its command directly, IDOK would be
      // recorded ahead of 777; the expected order shows that it posts it behind.
      PostMessage(log.hwnd, WM_COMMAND, MAKELONG(kQueued, BN_CLICKED), 0);
      answer = SendMessage(e, WM_KEYDOWN, c.vk, 1);
      if (c.style & ES_WANTRETURN) {
        // The line break comes from the character, not from the key press. The key message was
        // sent by hand without passing the message loop, so no WM_CHAR follows by itself.
        SendMessage(e, WM_CHAR, '\r', 1);
        text = GetWindowText(e);
      }
    });
    // With ES_WANTRETURN the key leaves no command that ends the dialog, so Esc has to. That is
    // where the IDCANCEL in this row comes from.
    if (c.style & ES_WANTRETURN) step([] { key(VK_ESCAPE); });
    run(MultiLineTemplate(c.style), log);
    EXPECT_EQ(log.commands, c.commands);
    if (c.vk == VK_RETURN) EXPECT_EQ(answer, 1);  // the edit took the key
    if (c.style & ES_WANTRETURN) EXPECT_EQ(text, "\r\n");
  }
}

// Two buttons before the first group, then two groups: as a ring, the buttons belong to the last.
DialogTemplate RingTemplate() {
  return MakeTestTemplate({
      MakeControl(K::push_button, 1, "A", 10, 10, 40, 14, WS_TABSTOP),
      MakeControl(K::push_button, 2, "B", 60, 10, 40, 14, WS_TABSTOP),
      MakeControl(K::auto_radio_button, 3, "One", 10, 30, 60, 10, WS_GROUP | WS_TABSTOP),
      MakeControl(K::auto_radio_button, 4, "Two", 10, 42, 60, 10),
      MakeControl(K::auto_radio_button, 5, "Three", 10, 60, 60, 10, WS_GROUP | WS_TABSTOP),
      MakeControl(K::auto_radio_button, 6, "Four", 10, 72, 60, 10),
  });
}

TEST_F(DialogKeyboardTest, GroupsRunRoundTheDialogAsARing) {
  constexpr int kNone = 0, kDialog = -1;
  struct Case {
    const char* name;
    int from;  // control id, kNone for no control, kDialog for the dialog itself
    bool previous;
    // 0 stands for no window found.
    int expect;
    int disabled = 0;  // a control disabled first
  };
  // The groups are {3, 4} and {5, 6, 1, 2}. Forward from 6 the search passes the end of the dialog
  // and reaches 1; from 2 it meets the WS_GROUP of 3 and turns back to 5. With 1 disabled, the
  // step from 6 lands on 2.
  const Case cases[] = {
      {"the last control goes on to the leading ones", 6, false, 1},
      {"the leading ones go on to the last group's first", 2, false, 5},
      {"back from the first control to the last", 1, true, 6},
      {"back from the last group's first to the leading ones", 5, true, 2},
      {"a group in the middle wraps on itself", 4, false, 3},
      {"back in a group in the middle", 3, true, 4},
      {"a disabled control is passed over", 6, false, 2, 1},
      {"no control: on from the last one", kNone, false, 1},
      {"no control: there is no previous one", kNone, true, 0},
      {"the dialog itself: on from the last one", kDialog, false, 1},
      {"the dialog itself: back from the first one", kDialog, true, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogLog log;
    // A new dialog for each case, so that a control disabled in one does not affect the next.
    HWND d = CreateDialogIndirectParam(RingTemplate(), nullptr, TestDialogProc, reinterpret_cast<LPARAM>(&log));
    ASSERT_NE(d, nullptr);
    if (c.disabled) EnableWindow(GetDlgItem(d, c.disabled), FALSE);
    HWND from = c.from == kDialog ? d : c.from == kNone ? nullptr : GetDlgItem(d, c.from);
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgGroupItem(d, from, c.previous ? TRUE : FALSE)), c.expect);
    DestroyWindow(d);
  }
}

TEST_F(DialogKeyboardTest, WithoutAnyGroupAllTheControlsAreOneGroup) {
  DialogTemplate t = RingTemplate();
  // Edits the template before the dialog is created, leaving one ring of 1 to 6.
  for (auto& item : t.items) item.style &= ~WS_GROUP;
  DialogLog log;
  HWND d = CreateDialogIndirectParam(t, nullptr, TestDialogProc, reinterpret_cast<LPARAM>(&log));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(GetDlgCtrlID(GetNextDlgGroupItem(d, GetDlgItem(d, 6), FALSE)), 1);
  // With the groups in place the answer would be 4, because 3 would wrap inside its own group.
  EXPECT_EQ(GetDlgCtrlID(GetNextDlgGroupItem(d, GetDlgItem(d, 3), TRUE)), 2);
  // A control alone that can take the focus is its own answer; an empty dialog answers nothing.
  for (int id = 2; id <= 6; ++id) EnableWindow(GetDlgItem(d, id), FALSE);
  EXPECT_EQ(GetNextDlgGroupItem(d, GetDlgItem(d, 1), FALSE), GetDlgItem(d, 1));
  DestroyWindow(d);
  HWND empty = CreateDialogIndirectParam(MakeTestTemplate({}), nullptr, TestDialogProc, reinterpret_cast<LPARAM>(&log));
  EXPECT_EQ(GetNextDlgGroupItem(empty, nullptr, FALSE), nullptr);
  EXPECT_EQ(GetNextDlgTabItem(empty, nullptr, FALSE), nullptr);
  DestroyWindow(empty);
}

TEST_F(DialogKeyboardTest, TheDialogManagerNeverAsksTheProcedureForTheDefaultIdByItself) {
  // DM_GETDEFID is WM_USER: a procedure that uses WM_USER for itself must not hear it unasked.
  static int asked;
  asked = 0;
  auto proc = [](HWND h, UINT msg, WPARAM wp, LPARAM lp) -> INT_PTR {
    // Counts and still passes the message on, so the dialog behaves as it does in the other tests.
    if (msg == WM_USER) ++asked;
    return TestDialogProc(h, msg, wp, lp);
  };
  DialogLog log;
  HWND d = CreateDialogIndirectParam(TabTemplate(), nullptr, proc, reinterpret_cast<LPARAM>(&log));
  ASSERT_NE(d, nullptr);
  SetActiveWindow(d);
  // Four presses match the four tab stops, so the focus passes both push buttons and the default
  // look has to be worked out on the way. There is no modal loop here, so each message is built by
  // hand and given to IsDialogMessage.
  for (int i = 0; i < 4; ++i) {
    MSG m{GetFocus(), WM_KEYDOWN, VK_TAB, 1, 0, {}, 0};
    IsDialogMessage(d, &m);
  }
  SetFocus(GetDlgItem(d, 101));
  // DM_SETDEFID is WM_USER + 1, so this message sent by the test does not add to the count.
  SendMessage(d, DM_SETDEFID, IDCANCEL, 0);
  EXPECT_EQ(asked, 0);
  // The default look still follows the default id.
  EXPECT_EQ(button_type(d, IDCANCEL), BS_DEFPUSHBUTTON);
  EXPECT_EQ(button_type(d, IDOK), BS_PUSHBUTTON);
  DestroyWindow(d);
}

TEST_F(DialogKeyboardTest, WithoutAControlThereIsNoPreviousItem) {
  DialogLog log;
  HWND d = CreateDialogIndirectParam(TabTemplate(), nullptr, TestDialogProc, reinterpret_cast<LPARAM>(&log));
  ASSERT_NE(d, nullptr);
  // Without a starting control the two directions differ: backwards gives nothing instead of the
  // last control, for Tab and for groups alike.
  EXPECT_EQ(GetNextDlgTabItem(d, nullptr, TRUE), nullptr);
  EXPECT_EQ(GetNextDlgGroupItem(d, nullptr, TRUE), nullptr);
  // Forwards, the first one.
  EXPECT_EQ(GetDlgCtrlID(GetNextDlgTabItem(d, nullptr, FALSE)), 101);
  DestroyWindow(d);
}

// A plain window with an edit and a default push button, and the commands it receives.
struct PlainWindow {
  // The window procedure has no object to store into, so the list is a function's static, shared
  // by the windows of this class and kept between runs.
  static std::vector<int>& commands() {
    static std::vector<int> c;
    return c;
  }
  static LRESULT proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) commands().push_back(LOWORD(wp));
    return DefWindowProc(h, msg, wp, lp);
  }
};

TEST_F(DialogKeyboardTest, IsDialogMessageGivesAPlainWindowTheDialogsKeys) {
  RegisterClass("TvxPlainKeysWindow", PlainWindow::proc);
  // Clears what an earlier run may have left in the shared list.
  PlainWindow::commands().clear();
  HWND w = CreateWindowEx(0, "TvxPlainKeysWindow", "Plain", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, 0);
  ASSERT_NE(w, nullptr);
  HWND e = CreateWindowEx(0, kEditClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 20, w, 101);
  HWND ok = CreateWindowEx(0, kButtonClass, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 40, 60, 20, w, IDOK);
  SetActiveWindow(w);
  SetFocus(e);
  // Aims the message at whichever control has the focus at the time of the call, so successive
  // calls follow the focus. The result tells whether IsDialogMessage took the key.
  auto key_message = [&](UINT vk) {
    MSG m{GetFocus(), WM_KEYDOWN, vk, 1, 0, {}, 0};
    return IsDialogMessage(w, &m);
  };
  EXPECT_TRUE(key_message(VK_TAB));
  EXPECT_EQ(GetFocus(), ok);
  EXPECT_TRUE(key_message(VK_TAB));  // round to the edit
  EXPECT_EQ(GetFocus(), e);
  EXPECT_TRUE(key_message(VK_RETURN));
  EXPECT_EQ(PlainWindow::commands(), std::vector<int>{IDOK});
  DestroyWindow(w);
}

TEST_F(DialogKeyboardTest, EnterClicksADefaultButtonInsideAChildWindow) {
  DialogLog outer_log, page_log;
  HWND outer = CreateDialogIndirectParam(
      MakeTestTemplate({MakeControl(K::edit, 10, "", 10, 10, 60, 12, WS_BORDER | WS_TABSTOP)}), nullptr, TestDialogProc,
      reinterpret_cast<LPARAM>(&outer_log));
  ASSERT_NE(outer, nullptr);
  DialogTemplate page = MakeTestTemplate({MakeControl(K::push_button, 21, "Inner", 5, 5, 60, 14, WS_TABSTOP)});
  // Makes the second dialog a child of the first, so button 21 is a grandchild of outer and not
  // one of its direct children.
  page.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
  page.x = 0, page.y = 30, page.cx = 100, page.cy = 50;
  HWND inner = CreateDialogIndirectParam(page, outer, TestDialogProc, reinterpret_cast<LPARAM>(&page_log));
  ASSERT_NE(inner, nullptr);
  // The default id names a button that only a search down into the child dialog can find.
  SendMessage(outer, DM_SETDEFID, 21, 0);
  SetFocus(GetDlgItem(outer, 10));
  MSG m{GetFocus(), WM_KEYDOWN, VK_RETURN, 1, 0, {}, 0};
  EXPECT_TRUE(IsDialogMessage(outer, &m));
  // The button was clicked: its own parent heard of it.
  EXPECT_EQ(page_log.commands, (std::vector<Command>{{21, BN_CLICKED, true}}));
  // WM_COMMAND goes to the button's direct parent, so the outer dialog must hear nothing, not even
  // an IDOK in its place.
  EXPECT_TRUE(outer_log.commands.empty());
  // Destroys the inner dialog too, as it is a child window.
  DestroyWindow(outer);
}

TEST_F(DialogKeyboardTest, GroupsGoIntoTheControlsOfAControlParentChild) {
  DialogLog outer_log, page_log;
  HWND outer = CreateDialogIndirectParam(
      MakeTestTemplate({MakeControl(K::auto_radio_button, 10, "Outer", 10, 10, 60, 10, WS_GROUP | WS_TABSTOP)}), nullptr,
      TestDialogProc, reinterpret_cast<LPARAM>(&outer_log));
  ASSERT_NE(outer, nullptr);
  DialogTemplate page = MakeTestTemplate({MakeControl(K::auto_radio_button, 20, "Inner 1", 5, 5, 60, 10),
                                          MakeControl(K::auto_radio_button, 21, "Inner 2", 5, 20, 60, 10)});
  page.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
  page.x = 0, page.y = 30, page.cx = 100, page.cy = 50;
  HWND inner = CreateDialogIndirectParam(page, outer, TestDialogProc, reinterpret_cast<LPARAM>(&page_log));
  ASSERT_NE(inner, nullptr);
  // Each button is looked up through its own dialog, because GetDlgItem searches only direct
  // children.
  HWND r10 = GetDlgItem(outer, 10), r20 = GetDlgItem(inner, 20), r21 = GetDlgItem(inner, 21);
  // Neither inner button has WS_GROUP, so both continue the group that 10 starts. The ring is 10,
  // 20, 21 and back to 10, and the last check walks it backwards.
  EXPECT_EQ(GetNextDlgGroupItem(outer, r10, FALSE), r20);
  EXPECT_EQ(GetNextDlgGroupItem(outer, r20, FALSE), r21);
  EXPECT_EQ(GetNextDlgGroupItem(outer, r21, FALSE), r10);
  EXPECT_EQ(GetNextDlgGroupItem(outer, r10, TRUE), r21);
  DestroyWindow(outer);
}

// The ISBL/OSBL dialog's shape: OK and Cancel first without WS_GROUP, two one-button groups, a
// group box last. The box and the buttons form the last group, round the end.
TEST_F(DialogKeyboardTest, ArrowsFollowTheRingOnButtonsBeforeTheFirstGroup) {
  DialogTemplate t = MakeTestTemplate({
      MakeControl(K::default_push_button, IDOK, "OK", 61, 6, 50, 14, WS_TABSTOP),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 61, 24, 50, 14, WS_TABSTOP),
      MakeControl(K::auto_radio_button, 1185, "ISBL", 19, 21, 31, 10, WS_GROUP),
      MakeControl(K::auto_radio_button, 1186, "OSBL", 19, 34, 35, 10, WS_GROUP),
      MakeControl(K::group_box, 1187, "ISBL/OSBL", 7, 6, 50, 41),
  });
  struct Case {
    int from;
    UINT vk;
    int focus;
  };
  // The groups are {1185} and {1186, 1187, OK, Cancel}. Down from Cancel therefore goes round to
  // 1186, Up from OK goes back to the group box 1187, and 1185 on its own stays where it is.
  const Case cases[] = {
      {IDOK, VK_DOWN, IDCANCEL}, {IDCANCEL, VK_DOWN, 1186}, {IDOK, VK_UP, 1187},
      {1186, VK_DOWN, 1187},     {1187, VK_DOWN, IDOK},      {1185, VK_DOWN, 1185},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.vk));
    DialogLog log;
    log.end_on[IDCANCEL] = 0;
    int focus = 0;
    step([&] {
      SetFocus(GetDlgItem(log.hwnd, c.from));
      key(c.vk);
    });
    // The focus is read in a step after the key's own. EndDialog closes the dialog directly, so
    // the ending does not depend on the key handling or on where the focus landed.
    step([&] {
      focus = focused_id();
      EndDialog(log.hwnd, 0);
    });
    run(t, log);
    EXPECT_EQ(focus, c.focus);
  }
}

TEST_F(DialogKeyboardTest, EnterActsOnTheKeyPressNotOnTheCharacter) {
  DialogTemplate t = MakeTestTemplate({
      MakeControl(K::edit, 301, "read only", 10, 10, 80, 12, WS_BORDER | WS_TABSTOP | ES_READONLY),
      MakeControl(K::default_push_button, IDOK, "OK", 10, 90, 40, 14, WS_TABSTOP),
      MakeControl(K::push_button, IDCANCEL, "Cancel", 60, 90, 40, 14, WS_TABSTOP),
  });
  DialogLog log;
  log.end_on[IDOK] = IDOK;
  log.end_on[IDCANCEL] = IDCANCEL;
  // Posts only the character, with no key press before it. If the dialog took it for Enter, OK
  // would end it with IDOK before the Esc step, and both checks below would fail.
  step([&] { PostMessage(GetDlgItem(log.hwnd, 301), WM_CHAR, '\r', 1); });
  step([] { key(VK_ESCAPE); });
  EXPECT_EQ(run(t, log), IDCANCEL);
  EXPECT_EQ(log.commands, (std::vector<Command>{{IDCANCEL, BN_CLICKED, true}}));
}

}  // namespace
}  // namespace tvx
