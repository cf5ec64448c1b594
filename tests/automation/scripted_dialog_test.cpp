// A small dialog of the dialog manager answered by scripts through tvx/automation.h: what the
// user does reaches the dialog as input, the trace shows what a person saw, and every script
// error names its line and leaves no window waiting.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/present/headless/headless_presenter.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/window_record.h"
#include "support/scratch_dir.h"
#include "tvx/automation.h"
#include "tvx/help.h"
#include "tvx/host.h"
#include "tvx/profile.h"

namespace tvx {
namespace {

// What the dialog saw of its user.
struct Seen {
  std::string text;         // control 1059 when OK was pressed
  // 0 until a box has been answered; IDYES and IDNO are both nonzero.
  int answer = 0;           // the message box's answer
  // Set by a test before the dialog runs, like help_button; the other members are filled in by the
  // dialog procedure.
  bool refuse_close = false;  // Esc and the close box are ignored
  bool help_button = false;   // the caption has a help button
  // Starts at -1 so that a menu that never opened differs from one that was dismissed, for which 0
  // is returned.
  int menu_choice = -1;       // what the popup menu returned
  int help_control = -1;      // the control WM_HELP named
};
// One shared record for the dialog procedure, the template and the tests, because the procedure is
// a plain function with no pointer to the fixture. It comes back by reference, so a test can reset
// it with seen() = Seen{}; SetUp does so before each test.
Seen& seen() {
  static Seen s;
  return s;
}

// The scripts below write these ids as plain digits, "click 1044" for kOk for example, so a
// changed value has to be changed in the script texts and expected messages too.
constexpr int kEdit = 1059, kDisabledEdit = 1060, kHiddenEdit = 1061, kPassword = 1062, kNotes = 1070,
              kList = 1094, kCombo = 1098, kCheckList = 1201, kAsk = 1050, kOk = 1044, kCancel = 1045, kMenu = 1051,
              kEditComponent = 1052, kWebHelp = 1053, kRemember = 1054;

// Shows a popup menu and waits in TrackPopupMenu until the script's next line picks an item or
// dismisses it. TPM_RETURNCMD makes the call return the chosen id, 12 for "More/B", or 0 when
// nothing was chosen, instead of posting a WM_COMMAND to the owner.
int show_menu(HWND owner) {
  HMENU menu = CreatePopupMenu();
  HMENU more = CreatePopupMenu();
  AppendMenu(more, MF_STRING, 12, "B");
  // Greyed, so that the path "More/C" leads to an item that exists but cannot be chosen.
  AppendMenu(more, MF_STRING | MF_GRAYED, 13, "C");
  // The ampersand marks the access key. Scripts name this item "A" without it, while the trace
  // shows the raw "&A".
  AppendMenu(menu, MF_STRING, 11, "&A");
  // With MF_POPUP the id argument carries the submenu's handle, hence the cast.
  AppendMenu(menu, MF_POPUP, reinterpret_cast<std::uintptr_t>(more), "More");
  int chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 200, 200, 0, owner, nullptr);
  DestroyMenu(menu);
  return chosen;
}
// The line lengths matter to the double-click test: "first line" is 10 characters and CR LF adds
// 2, so the second line starts at offset 12.
constexpr const char* kNotesText = "first line\r\nsecond line\r\nthird line";

// Returns TRUE for what it handles and FALSE to leave the rest to the dialog manager. Its results
// reach the tests in two ways: through the value given to EndDialog, 1 for OK and 0 for the ways
// of cancelling, and through seen().
INT_PTR CALLBACK_test_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: {
      for (const char* s : {"ab", "abc", "b"}) SendDlgItemMessage(hwnd, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      for (const char* s : {"AIR", "PAD", "WATER"}) SendDlgItemMessage(hwnd, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      // Turns the owner-drawn list into a check list before its items are added; the trace then
      // reports its kind as "checklist", and the check action accepts it where it refuses the
      // plain list 1094.
      SendDlgItemMessage(hwnd, kCheckList, LB_TVX_SETCHECKSTYLE, BS_AUTOCHECKBOX, 0);
      for (const char* s : {"one", "two", "three"}) SendDlgItemMessage(hwnd, kCheckList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      SetDlgItemText(hwnd, kNotes, kNotesText);
      // TRUE leaves the first focus to the dialog manager, which gives it to the first tab stop,
      // the edit 1059.
      return TRUE;
    }
    case WM_COMMAND:
      // Lists, edits and the combo box also send WM_COMMAND with codes of their own, which are
      // dropped here. BN_CLICKED is 0, and the IDCANCEL sent for Esc has the same high word, so it
      // passes.
      if (HIWORD(wp) != BN_CLICKED) return FALSE;
      switch (LOWORD(wp)) {
        // The text is copied before the dialog ends, while the edit still exists; tests read it
        // after the window is gone.
        case kOk: seen().text = GetDlgItemText(hwnd, kEdit); EndDialog(hwnd, 1); return TRUE;
        case kCancel: EndDialog(hwnd, 0); return TRUE;
        // Esc and the close box arrive here. TRUE is returned even when closing is refused, so the
        // message counts as handled and the dialog stays up.
        case IDCANCEL: if (!seen().refuse_close) EndDialog(hwnd, 0); return TRUE;
        // MessageBox does not return until the box is answered, so the script's next action is
        // played to the box while this handler is still running.
        case kAsk: seen().answer = MessageBox(hwnd, "Save the changes?", "Question", MB_YESNO | MB_ICONQUESTION); return TRUE;
        case kMenu: seen().menu_choice = show_menu(hwnd); return TRUE;
        // For a popup window GetParent gives the owner, so this message goes to the host window
        // passed to run().
        case kEditComponent: SendMessage(GetParent(hwnd), WM_EDIT_COMPONENT, 1, 42); return TRUE;
        case kWebHelp: DisplayHTMLHelp("file:///help/page.htm#29"); return TRUE;
        case kRemember: profile::write("TARVEL Help", "HelpDrive", "D:"); return TRUE;
      }
      return FALSE;
    case WM_HELP: seen().help_control = reinterpret_cast<const HELPINFO*>(lp)->iCtrlId; return TRUE;
    default: return FALSE;
  }
}

// Built anew for each run because it reads seen().help_button; a test has to set that flag before
// it opens the dialog.
DialogTemplate test_dialog() {
  DialogTemplate t;
  t.caption = "Test";
  t.resource_id = 120;
  t.cx = 300, t.cy = 200;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
  if (seen().help_button) t.ex_style |= WS_EX_CONTEXTHELP;
  // The order here is the tab order. The edit 1059 is the first tab stop and Cancel the last, so
  // Shift+Tab from the start wraps round to Cancel. The disabled and the hidden edit are not tab
  // stops.
  t.items = {
      MakeControl(ControlKind::edit, kEdit, "", 10, 10, 100, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
      MakeControl(ControlKind::edit, kDisabledEdit, "", 10, 26, 100, 12, WS_BORDER | WS_DISABLED),
      MakeControl(ControlKind::edit, kHiddenEdit, "", 10, 42, 100, 12, WS_BORDER).without_style(WS_VISIBLE),
      MakeControl(ControlKind::edit, kPassword, "", 10, 58, 100, 12, WS_BORDER | WS_TABSTOP | ES_PASSWORD),
      MakeControl(ControlKind::edit, kNotes, "", 10, 74, 120, 40, WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_TABSTOP),
      MakeControl(ControlKind::list_box, kList, "", 150, 10, 60, 40, WS_BORDER | LBS_NOTIFY | WS_TABSTOP),
      MakeControl(ControlKind::combo_box, kCombo, "", 150, 56, 60, 60, CBS_DROPDOWNLIST | WS_TABSTOP),
      MakeControl(ControlKind::list_box, kCheckList, "", 220, 10, 70, 40,
                  WS_BORDER | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_TABSTOP),
      MakeControl(ControlKind::push_button, kMenu, "Menu", 10, 160, 40, 14, WS_TABSTOP),
      MakeControl(ControlKind::push_button, kEditComponent, "Edit", 55, 160, 40, 14, WS_TABSTOP),
      MakeControl(ControlKind::push_button, kWebHelp, "Web help", 100, 160, 40, 14, WS_TABSTOP),
      MakeControl(ControlKind::push_button, kRemember, "Remember", 145, 160, 40, 14, WS_TABSTOP),
      MakeControl(ControlKind::push_button, kAsk, "Ask", 10, 180, 40, 14, WS_TABSTOP),
      MakeControl(ControlKind::default_push_button, kOk, "OK", 200, 180, 40, 14, WS_TABSTOP),
      MakeControl(ControlKind::push_button, kCancel, "Cancel", 250, 180, 40, 14, WS_TABSTOP),
  };
  return t;
}

// Runs the test dialog under a script without a display and keeps what came out: the trace lines,
// the error count and, through seen(), what the dialog noticed. A test calls run() and then looks
// at these.
class ScriptedDialog : public ::testing::Test {
 protected:
  // The presenter has to be in place before a window opens, and the callback before the script
  // begins, so that errors in the script's own lines are collected as well.
  void SetUp() override {
    set_presenter(std::make_unique<HeadlessPresenter>());
    seen() = Seen{};
    tvx_auto_set_trace_callback(&ScriptedDialog::collect, this);
  }
  // Ends a script that a failed ASSERT may have left running. The callback is cleared before the
  // fixture dies, since it holds a pointer to it, and before leftover windows are destroyed, so
  // that one test's windows do not reach the next.
  void TearDown() override {
    tvx_auto_end();
    tvx_auto_set_trace_callback(nullptr, nullptr);
    for (HWND h : GetTopLevelWindows()) DestroyWindow(h);
  }

  // Static so that it fits the C callback type; user carries the fixture. The line is copied by
  // its length, without relying on a terminating zero.
  static void collect(const char* line, size_t length, void* user) {
    static_cast<ScriptedDialog*>(user)->trace_.emplace_back(line, length);
  }

  // Runs the test dialog against the script; errors_ gets tvx_auto_end's count.
  INT_PTR run(const std::string& script, HWND owner = nullptr) {
    // Returns the number of lines that could not be read. A test with bad lines on purpose calls
    // tvx_auto_begin itself instead of run().
    EXPECT_EQ(tvx_auto_begin(script.data(), script.size()), 0) << script;
    INT_PTR result = DialogBoxIndirectParam(test_dialog(), owner, CALLBACK_test_proc, 0);
    // Called after the dialog has returned, because actions still left over can be counted as an
    // error only then. last_error() still answers afterwards.
    errors_ = tvx_auto_end();
    return result;
  }

  static std::string last_error() {
    char buf[512];
    tvx_auto_last_error(buf, sizeof buf);
    return buf;
  }

  // The trace lines of an event kind.
  std::vector<std::string> events(const std::string& kind) const {
    // Picks lines by their opening text, which works because event is the first member of each
    // line. The closing quote belongs to the prefix, so one kind does not match another that
    // merely begins with the same letters.
    std::vector<std::string> out;
    for (const std::string& l : trace_)
      if (l.rfind("{\"event\":\"" + kind + "\"", 0) == 0) out.push_back(l);
    return out;
  }
  // True if a single line of this kind holds the fragment. Two calls joined with && may be
  // satisfied by two different lines.
  bool traced(const std::string& kind, const std::string& fragment) const {
    for (const std::string& l : events(kind))
      if (l.find(fragment) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> trace_;
  // -1 until run() has finished, so a count that was never taken cannot pass for "no errors".
  int errors_ = -1;
};

TEST_F(ScriptedDialog, TypedTextAndEnterConfirm) {
  // The 1 comes from EndDialog in the OK handler: Enter in a single-line edit presses the default
  // button.
  EXPECT_EQ(run("dialog \"Test\"\ntype 1059 \"abc\"\nkey Enter\n"), 1);
  EXPECT_EQ(errors_, 0) << last_error();
  EXPECT_EQ(seen().text, "abc");
  EXPECT_EQ(last_error(), "");
  // The window as it first stood, and the state at each question to the user.
  ASSERT_FALSE(events("window").empty());
  EXPECT_NE(events("window")[0].find(R"("caption":"Test","template":120,"class":"#32770")"), std::string::npos);
  // The state before typing: three items filled in by WM_INITDIALOG and a selection of -1, meaning
  // none.
  EXPECT_TRUE(traced("window", R"({"id":1094,"kind":"list","text":"","enabled":true,"visible":true,"focused":false,"items":["ab","abc","b"],"selection":-1})"));
  EXPECT_TRUE(traced("ask", R"("line":3,)") && traced("ask", R"({"id":1059,"kind":"edit","text":"abc")"));
}

TEST_F(ScriptedDialog, EachWayOfEndingGivesItsResult) {
  struct Case {
    const char* script;
    INT_PTR result;
  };
  // In the #120 row Tab moves from the edit 1059 to the password edit, so Enter still presses the
  // default button and gives 1. In the last row Shift+Tab lands on Cancel, which gives 0.
  const Case cases[] = {
      {"click 1044", 1},
      {"click 1045", 0},
      {"key Esc", 0},
      {"close", 0},
      {"dialog #120\nkey Tab\nkey Enter", 1},
      // The focus on another push button takes Enter from the default button.
      {"key Shift+Tab\nkey Enter", 0},
  };
  for (const Case& c : cases) {
    trace_.clear();
    EXPECT_EQ(run(c.script), c.result) << c.script;
    EXPECT_EQ(errors_, 0) << c.script << ": " << last_error();
    EXPECT_TRUE(GetTopLevelWindows().empty()) << c.script;
  }
}

TEST_F(ScriptedDialog, MessageBoxIsTracedAndAnswered) {
  // Once the box is answered the dialog is waiting again, which the dialog line confirms before OK
  // is clicked.
  EXPECT_EQ(run("click 1050\nmsgbox No\ndialog \"Test\"\nclick 1044"), 1);
  EXPECT_EQ(errors_, 0) << last_error();
  EXPECT_EQ(seen().answer, IDNO);
  EXPECT_TRUE(traced("msgbox", R"("text":"Save the changes?","caption":"Question","icon":"question","buttons":["Yes","No"])"));
  EXPECT_FALSE(events("beep").empty());
  EXPECT_TRUE(traced("ask", R"("line":2,"window":{"caption":"Question")"));
}

TEST_F(ScriptedDialog, ScriptErrorsNameTheLineAndCloseTheWindow) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"dialog \"Other\"", "line 1: expected window \"Other\", but window \"Test\" is waiting"},
      {"dialog #121", "line 1: expected the window of template #121, but window \"Test\" is waiting"},
      {"dialog \"Test\"\ntype 1060 \"x\"", "line 2: control 1060 is disabled"},
      {"click 1061", "line 1: control 1061 is hidden"},
      {"click 4242", "line 1: control 4242 is not in window \"Test\""},
      {"dblclick 1094 line 2", "line 1: control 1094 is not an edit control"},
      {"select 1094 \"zz\"", "line 1: control 1094 has no item \"zz\""},
      {"check 1094 item 0", "line 1: control 1094 is not a check list"},
      {"msgbox OK", "line 1: no message box is up; window \"Test\" is waiting"},
      {"click 1050\nmsgbox Cancel", "line 2: the message box has no Cancel button (it has Yes, No)"},
      {"expect 1059 text \"abc\"", "line 1: control 1059 text is \"\", expected \"abc\""},
      {"expect 1094 selection 2", "line 1: control 1094 selection is -1, expected 2"},
      {"snapshot \"no-such-dir/x.png\"", "line 1: snapshot: cannot write no-such-dir/x.png"},
      {"help", "line 1: window \"Test\" has no help button in its caption"},
      {"# nothing but a comment\n\ntype 1059 \"abc\"", "line 4: the script ended while window \"Test\" waits"},
  };
  for (const Case& c : cases) {
    trace_.clear();
    // After the error the window is closed as a user would close it, so IDCANCEL ends the dialog
    // with 0. In the msgbox Cancel row both the box and the dialog behind it have to go.
    EXPECT_EQ(run(c.script), 0) << c.script;
    // Exactly one: closing the windows that are left adds no further errors.
    EXPECT_EQ(errors_, 1) << c.script;
    EXPECT_EQ(last_error(), c.error) << c.script;
    EXPECT_TRUE(traced("error", "\"message\":")) << c.script;
    EXPECT_TRUE(GetTopLevelWindows().empty()) << c.script;
  }
}

TEST_F(ScriptedDialog, AWindowThatWillNotCloseIsDestroyed) {
  seen().refuse_close = true;
  // The dialog ignores the request to close and never calls EndDialog, so its window is destroyed
  // and the modal call returns -1 instead of 0 or 1.
  EXPECT_EQ(run("dialog \"Test\""), -1);
  EXPECT_EQ(errors_, 1);
  EXPECT_EQ(last_error(), "line 2: the script ended while window \"Test\" waits");
  EXPECT_TRUE(GetTopLevelWindows().empty());
}

TEST_F(ScriptedDialog, ActionsNeverReachedAreAnError) {
  // OK ends the dialog with two actions unread. They count as one error, named after the first of
  // them, and the dialog's own result is still 1.
  EXPECT_EQ(run("click 1044\ndialog \"Second\"\nclose"), 1);
  EXPECT_EQ(errors_, 1);
  EXPECT_EQ(last_error(), "line 2: window \"Second\" never came");
}

TEST_F(ScriptedDialog, AScriptWithBadLinesRunsNothingAndCountsThem) {
  std::string script = "type 1059 \"abc\"\nfrobnicate\nkey Hyper\nclick 1044";
  EXPECT_EQ(tvx_auto_begin(script.data(), script.size()), 2);
  EXPECT_EQ(DialogBoxIndirectParam(test_dialog(), nullptr, CALLBACK_test_proc, 0), 0);
  // Still 2, so opening a dialog under the rejected script added no error. last_error() gives the
  // first of them; the second is found in the trace.
  EXPECT_EQ(tvx_auto_end(), 2);
  EXPECT_EQ(last_error(), "line 2: unknown action frobnicate");
  EXPECT_EQ(seen().text, "");
  EXPECT_TRUE(traced("error", R"({"event":"error","line":3,"message":"unknown key Hyper"})"));
}

TEST_F(ScriptedDialog, ListsCombosAndCheckListsArePickedByClicks) {
  // Each pick is checked before the next one. In the list ab, abc, b the text "abc" is index 1,
  // and item 2 is "b".
  EXPECT_EQ(run("select 1094 \"abc\"\nexpect 1094 selection 1\n"
                "select 1098 \"PAD\"\nexpect 1098 selection \"PAD\"\nexpect 1098 text \"PAD\"\n"
                "check 1201 item 2\nexpect 1201 selection 2\n"
                "dblclick 1094 item 2\nexpect 1094 selection \"b\"\nclick 1044"),
            1);
  EXPECT_EQ(errors_, 0) << last_error();
  // Clicking the third box did three things: it moved the focus to the list, selected index 2 and
  // set the last of the checks.
  EXPECT_TRUE(traced("ask", R"({"id":1201,"kind":"checklist","text":"","enabled":true,"visible":true,"focused":true,"items":["one","two","three"],"selection":2,"checks":[0,0,1]})"));
}

TEST_F(ScriptedDialog, DoubleClickOnALineOfAnEditLandsOnThatLine) {
  // Lines start at 0, 12 and 25 (CR LF ends each).
  EXPECT_EQ(run("dblclick 1070 line 1\nsend 1070 EM_GETSEL\nclose"), 0);
  EXPECT_EQ(errors_, 0) << last_error();
  std::vector<std::string> sends = events("send");
  ASSERT_EQ(sends.size(), 1u);
  // A double click selects the word under it. "second" has 6 letters and starts at offset 12, so
  // the selection runs from 12 to 18.
  EXPECT_NE(sends[0].find(R"("wparam_out":12,"lparam_out":18)"), std::string::npos) << sends[0];
}

TEST_F(ScriptedDialog, SendShowsTheAnswerAndTheTextAsASpyWould) {
  // The operand of WM_GETTEXT is the buffer size with its terminating zero: 256 returns all of
  // "abcdef", 4 has room for "abc". The -1 for LB_FINDSTRING starts the search at the top of the
  // list.
  EXPECT_EQ(run("type 1059 \"abcdef\"\n"
                "send 1094 LB_FINDSTRING -1 \"ab\"\nsend 1094 LB_FINDSTRING 0 \"ab\"\nsend 1094 LB_FINDSTRINGEXACT -1 \"zz\"\n"
                "send 1059 WM_GETTEXT 256\nsend 1059 WM_GETTEXT 4\nsend 1094 LB_GETTEXT 2\n"
                "type 1062 \"secret\"\nsend 1062 WM_GETTEXT 64\nclick 1045"),
            0);
  EXPECT_EQ(errors_, 0) << last_error();
  const std::vector<std::string> expected = {
      R"({"event":"send","line":2,"control":1094,"message":"LB_FINDSTRING","result":0})",
      // Searching after item 0 finds the next item that starts with the text.
      R"({"event":"send","line":3,"control":1094,"message":"LB_FINDSTRING","result":1})",
      R"({"event":"send","line":4,"control":1094,"message":"LB_FINDSTRINGEXACT","result":-1})",
      R"({"event":"send","line":5,"control":1059,"message":"WM_GETTEXT","result":6,"text":"abcdef"})",
      R"({"event":"send","line":6,"control":1059,"message":"WM_GETTEXT","result":3,"text":"abc"})",
      R"({"event":"send","line":7,"control":1094,"message":"LB_GETTEXT","result":1,"text":"b"})",
      // A password never reaches the trace in the clear.
      R"({"event":"send","line":9,"control":1062,"message":"WM_GETTEXT","result":6,"text":"******"})",
  };
  EXPECT_EQ(events("send"), expected);
  // Looks through the whole trace, since the typed text could also show up in the window states
  // recorded at each ask.
  for (const std::string& l : trace_) EXPECT_EQ(l.find("secret"), std::string::npos) << l;
}

TEST_F(ScriptedDialog, PopupMenuItemsAreChosenByPath) {
  struct Case {
    const char* script;
    int choice;
    int errors;
    const char* error;
  };
  // The third and fourth rows return 0 from a menu that did open, once dismissed and once closed
  // by an error; the last row never opens one and keeps -1.
  const Case cases[] = {
      {"click 1051\nmenu \"More/B\"\nclick 1044", 12, 0, ""},
      {"click 1051\nmenu \"A\"\nclick 1044", 11, 0, ""},
      {"click 1051\nmenu dismiss\nclick 1044", 0, 0, ""},
      {"click 1051\nmenu \"More/C\"", 0, 1, "line 2: menu: \"More/C\" is greyed or opens a submenu"},
      {"click 1051\nmenu \"Nope\"", 0, 1, "line 2: menu: the popup menu has no item \"Nope\""},
      {"menu \"A\"", -1, 1, "line 1: menu: no popup menu is up; window \"Test\" is waiting"},
  };
  for (const Case& c : cases) {
    // The rows share one fixture, so without this a row that opens no menu would see the choice of
    // the row before it.
    seen() = Seen{};
    trace_.clear();
    run(c.script);
    EXPECT_EQ(seen().menu_choice, c.choice) << c.script;
    EXPECT_EQ(errors_, c.errors) << c.script;
    EXPECT_EQ(last_error(), c.error) << c.script;
    EXPECT_TRUE(GetTopLevelWindows().empty()) << c.script;
  }
  // The menu's window is traced with its items.
  seen() = Seen{};
  run("click 1051\nmenu \"More/B\"\nclick 1044");
  EXPECT_TRUE(traced("window", R"("class":"#32768","controls":[],"menu":[{"text":"&A","separator":false,"popup":false)"));
}

TEST_F(ScriptedDialog, TheCaptionHelpButtonAsksHelpForTheControlClicked) {
  seen().help_button = true;
  // After help the next click only asks about its control: the dialog gets WM_HELP with the id
  // 1059, and close then ends it with 0.
  EXPECT_EQ(run("help\nclick 1059\nclose"), 0);
  EXPECT_EQ(errors_, 0) << last_error();
  EXPECT_EQ(seen().help_control, kEdit);
}

TEST_F(ScriptedDialog, WhatLeavesTheLibraryIsTraced) {
  testing::ScratchDir dir;
  // Sends the profile write of click 1054 into the scratch directory. It has to be set before the
  // run and is removed afterwards so that later tests do not inherit it.
  setenv("TVX_PROFILE", dir.file("profile.ini").c_str(), 1);
  HWND host = tvx_host_create_window("Host", nullptr, nullptr);
  ASSERT_NE(host, nullptr);
  // The host is passed as owner because the handler for 1052 sends its message to GetParent(hwnd).
  EXPECT_EQ(run("click 1052\nclick 1053\nclick 1054\nclick 1044", host), 1);
  EXPECT_EQ(errors_, 0) << last_error();
  unsetenv("TVX_PROFILE");
  EXPECT_TRUE(traced("host_message", R"({"event":"host_message","message":1229,"name":"WM_EDIT_COMPONENT","wparam":1,"lparam":42})"));
  // The modal loop disables the owner and enables it again.
  EXPECT_TRUE(traced("host_message", R"("name":"WM_ENABLE","wparam":0)"));
  EXPECT_TRUE(traced("host_message", R"("name":"WM_ENABLE","wparam":1)"));
  // Help is recorded, not shown.
  EXPECT_TRUE(traced("help", R"({"event":"help","location":"file:///help/page.htm#29"})"));
  EXPECT_TRUE(traced("profile_write", R"("section":"TARVEL Help","key":"HelpDrive","value":"D:","written":true)"));
  EXPECT_EQ(tvx_host_destroy_window(host), 1);
  // The handle is already gone, and a second destroy reports that with 0.
  EXPECT_EQ(tvx_host_destroy_window(host), 0);
}

TEST_F(ScriptedDialog, AHostWithoutALoopRunsAModelessDialogThroughTheHostCalls) {
  std::string script = "type 1059 \"h\xc3\xa9\"\nclick 1044";
  ASSERT_EQ(tvx_auto_begin(script.data(), script.size()), 0);
  // Returns at once, unlike the modal call in run(), so the test has to fetch and dispatch the
  // messages itself for the script to make progress.
  HWND dialog = CreateDialogIndirectParam(test_dialog(), nullptr, CALLBACK_test_proc, 0);
  ASSERT_NE(dialog, nullptr);
  tvx_msg m{};
  while (IsWindowVisible(dialog) && tvx_host_get_message(&m, 1) > 0) tvx_host_dispatch_message(&m);
  EXPECT_EQ(tvx_auto_end(), 0) << last_error();
  // The characters typed came through the host's copy of each message.
  EXPECT_EQ(seen().text, "h\xc3\xa9");
  // EndDialog only hides a modeless dialog. That is what ends the loop above through
  // IsWindowVisible, and why the window still has to be destroyed here.
  DestroyWindow(dialog);
  // Failure is -1, not 0, so a host's loop has to compare with > 0; a plain truth test would go on
  // with a message it never got.
  EXPECT_EQ(tvx_host_get_message(&m, 0), -1);
  EXPECT_EQ(tvx_host_get_message(nullptr, 1), -1);
}

TEST_F(ScriptedDialog, ThePresenterIsChosenOnlyWhenNoWindowIsOpen) {
  // 0 means accepted and -1 refused. An unknown name and a null pointer are refused, and the
  // presenter in use stays.
  EXPECT_EQ(tvx_host_set_presenter("headless"), 0);
  EXPECT_EQ(std::string(presenter().name()), "headless");
  EXPECT_EQ(tvx_host_set_presenter("paper"), -1);
  EXPECT_EQ(tvx_host_set_presenter(nullptr), -1);
  HWND dialog = CreateDialogIndirectParam(test_dialog(), nullptr, CALLBACK_test_proc, 0);
  EXPECT_EQ(tvx_host_set_presenter("auto"), -1);
  DestroyWindow(dialog);
  std::string script = "close";
  ASSERT_EQ(tvx_auto_begin(script.data(), script.size()), 0);
  // No window is open now, but a running script also blocks the change to "auto"; "headless" is
  // still accepted.
  EXPECT_EQ(tvx_host_set_presenter("auto"), -1);
  EXPECT_EQ(tvx_host_set_presenter("headless"), 0);
  // The count is not checked, since no window came for the script's close to act on.
  tvx_auto_end();
}

}  // namespace
}  // namespace tvx
