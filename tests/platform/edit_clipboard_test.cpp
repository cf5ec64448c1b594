// The edit's copy and paste, undo and right-click menu, against the headless presenter's
// clipboard of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/code_page.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/controls/edit_clipboard.h"
#include "platform/user/controls/edit_control.h"
#include "platform/user/menu.h"
#include "platform/user/window_record.h"
#include "platform/text_controls_harness.h"

namespace tvx {
namespace {

using Selection = Presenter::Selection;
constexpr int kId = 100;
// With ES_AUTOHSCROLL a multi-line edit does not wrap, so its line count follows from the line
// ends in the text alone.
constexpr DWORD kMulti = ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL;

class EditClipboardTest : public testing::TextControlsHarness {
 protected:
  void SetUp() override {
    TextControlsHarness::SetUp();
    // Keeps the fields of the clipboard events and drops other kinds, so a test can compare
    // events_ with exactly what went through the clipboard.
    presenter_->set_recorder([this](std::string_view kind, std::string_view fields) {
      if (kind == "clipboard") events_.emplace_back(fields);
    });
    presenter_->set_user([this] {
      // One step per call; false says that there is nothing left to do. The step leaves the queue
      // before it runs, so one that pumps messages and lands here again meets the next step and
      // not itself.
      if (steps_.empty()) return false;
      auto s = std::move(steps_.front());
      steps_.erase(steps_.begin());
      s();
      return true;
    });
  }
  // Focusing the edit and pumping can cause notifications of their own. They are thrown away here,
  // so take_notifications in a test returns what the test itself brought about.
  HWND edit(DWORD style, const char* text = "") {
    HWND h = make(kEditClass, text, style, RECT{10, 10, 310, 110}, kId);
    EXPECT_NE(h, nullptr);
    SetFocus(h);
    PumpPendingMessages();
    take_notifications();
    return h;
  }
  // Positions run from start up to, not including, end; 0 and -1 select the whole text. This is a
  // selection by code, which the edit treats differently from one made by the user.
  void select(HWND h, int start, int end) { SendMessage(h, EM_SETSEL, static_cast<WPARAM>(start), end); }
  // The qualified call goes straight to the base class and bypasses any override, so a derived
  // presenter's version is not involved when the test itself reads or sets the clipboard.
  std::optional<std::string> clipboard() { return presenter_->Presenter::selection_text(Selection::clipboard); }
  void put_on_clipboard(const std::string& utf8) { presenter_->Presenter::set_selection_text(Selection::clipboard, utf8); }
  void ctrl_key(UINT vk) { key(vk, false, true); }
  static EditControl* control(HWND h) { return GetWindowExtra<EditControl>(h); }

 public:
  // Public because the case lambdas hold an EditClipboardTest&. A test body is a member of a
  // derived class, and C++ does not let it reach a protected member through a reference to the
  // base.
  void press(UINT vk, bool shift, bool ctrl) { key(vk, shift, ctrl); }

 protected:
  std::vector<std::string> events_;
  std::vector<std::function<void()>> steps_;
};

TEST_F(EditClipboardTest, CopyCutPasteAndClearByMessageAndKey) {
  struct Case {
    const char* name;
    std::function<void(EditClipboardTest&, HWND)> act;
    const char* text_after;
    const char* clipboard_after;
  };
  auto msg = [](UINT m) { return [m](EditClipboardTest&, HWND h) { SendMessage(h, m, 0, 0); }; };
  auto keys = [](UINT vk, bool shift, bool ctrl) {
    return [=](EditClipboardTest& t, HWND) { t.press(vk, shift, ctrl); };
  };
  // The selection 1 to 4 of "abcdef" is "bcd". Cutting leaves "a" and "ef", and pasting puts "XY"
  // between them. "XY" on the clipboard after WM_CLEAR shows that deleting does not copy.
  const Case cases[] = {
      {"WM_COPY", msg(WM_COPY), "abcdef", "bcd"},
      {"Ctrl+C", keys('C', false, true), "abcdef", "bcd"},
      {"Ctrl+Insert", keys(VK_INSERT, false, true), "abcdef", "bcd"},
      {"WM_CUT", msg(WM_CUT), "aef", "bcd"},
      {"Ctrl+X", keys('X', false, true), "aef", "bcd"},
      {"Shift+Delete", keys(VK_DELETE, true, false), "aef", "bcd"},
      {"WM_PASTE", msg(WM_PASTE), "aXYef", "XY"},
      {"Ctrl+V", keys('V', false, true), "aXYef", "XY"},
      {"Shift+Insert", keys(VK_INSERT, true, false), "aXYef", "XY"},
      {"WM_CLEAR", msg(WM_CLEAR), "aef", "XY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put_on_clipboard("XY");
    HWND h = edit(ES_AUTOHSCROLL, "abcdef");
    select(h, 1, 4);
    c.act(*this, h);
    EXPECT_EQ(GetWindowText(h), c.text_after);
    EXPECT_EQ(clipboard(), std::optional<std::string>(c.clipboard_after));
    DestroyWindow(h);
  }
}

TEST_F(EditClipboardTest, PasteNotifiesAndKeepsToTheLimit) {
  HWND h = edit(ES_AUTOHSCROLL, "ab");
  // Of the five characters pasted three fit: the limit is 5 and "ab" takes two. The part that fits
  // goes in with the usual EN_UPDATE and EN_CHANGE, and EN_MAXTEXT then reports that text was cut
  // off.
  SendMessage(h, EM_LIMITTEXT, 5);
  select(h, 2, 2);
  put_on_clipboard("12345");
  SendMessage(h, WM_PASTE, 0, 0);
  EXPECT_EQ(GetWindowText(h), "ab123");
  std::vector<testing::Notification> n = take_notifications();
  const std::vector<testing::Notification> expected = {{kId, EN_UPDATE}, {kId, EN_CHANGE}, {kId, EN_MAXTEXT}};
  EXPECT_EQ(n, expected);
  EXPECT_EQ(SendMessage(h, EM_GETMODIFY), TRUE);
}

TEST_F(EditClipboardTest, NothingSelectedCopiesNothingAndAnEmptyClipboardPastesNothing) {
  HWND h = edit(ES_AUTOHSCROLL, "abc");
  select(h, 1, 1);
  SendMessage(h, WM_COPY, 0, 0);
  SendMessage(h, WM_CUT, 0, 0);
  // No value at all, not an empty text: copying without a selection must not touch the clipboard,
  // or it would wipe what the user had there.
  EXPECT_EQ(clipboard(), std::nullopt);
  SendMessage(h, WM_PASTE, 0, 0);
  EXPECT_EQ(GetWindowText(h), "abc");
  EXPECT_TRUE(take_notifications().empty());
}

TEST_F(EditClipboardTest, LineEndsAreLfOnTheClipboardAndCrLfInAMultiLineEdit) {
  HWND multi = edit(kMulti, "one\r\ntwo\r\n");
  select(multi, 0, -1);
  SendMessage(multi, WM_COPY, 0, 0);
  EXPECT_EQ(clipboard(), std::optional<std::string>("one\ntwo\n"));

  // One line end of each kind: LF, CR LF and a lone CR. Each becomes one CR LF, so four lines
  // result; taking the CR LF as two ends would give five.
  put_on_clipboard("a\nb\r\nc\rd");
  select(multi, 0, -1);
  SendMessage(multi, WM_PASTE, 0, 0);
  EXPECT_EQ(GetWindowText(multi), "a\r\nb\r\nc\r\nd");
  EXPECT_EQ(SendMessage(multi, EM_GETLINECOUNT), 4);

  // A single-line edit takes the first line only.
  HWND single = edit(ES_AUTOHSCROLL, "");
  SendMessage(single, WM_PASTE, 0, 0);
  EXPECT_EQ(GetWindowText(single), "a");
}

TEST_F(EditClipboardTest, TextIsConvertedBetweenTheCodePageAndUtf8) {
  struct Case {
    chars::CodePage page;
    const char* edit_text;  // in the code page
    const char* utf8;
  };
  const Case cases[] = {
      {chars::CodePage::Utf8, "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
      {chars::CodePage::Windows1252, "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
  };
  // The code page set for a case outlasts the loop, so Windows-1252 has to be the last one: the
  // check for "?" below depends on it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page == chars::CodePage::Utf8 ? "UTF-8" : "Windows-1252");
    chars::set_code_page(c.page);
    HWND h = edit(ES_AUTOHSCROLL, c.edit_text);
    select(h, 0, -1);
    SendMessage(h, WM_COPY, 0, 0);
    EXPECT_EQ(clipboard(), std::optional<std::string>(c.utf8));
    // Emptied so that the text compared next can have come from the clipboard alone.
    SetWindowText(h, "");
    SendMessage(h, WM_PASTE, 0, 0);
    EXPECT_EQ(GetWindowText(h), c.edit_text);
    DestroyWindow(h);
  }
  // What Windows-1252 lacks becomes "?"; the text ends at a NUL.
  EXPECT_EQ(EditTextFromClipboard("a\xE4\xB8\xAD" "b", false), "a?b");
  // The length is given because a std::string made from the literal alone would end at the NUL.
  EXPECT_EQ(EditTextFromClipboard(std::string("ab\0cd", 5), false), "ab");
  chars::set_code_page(chars::CodePage::Utf8);
  // 0xFF cannot occur in UTF-8, and U+FFFD, the bytes EF BF BD, takes its place. The literal is
  // split because "b" is a hex digit and would be read into the escape.
  EXPECT_EQ(EditTextFromClipboard("a\xFF" "b", false), "a\xEF\xBF\xBD" "b");
}

TEST_F(EditClipboardTest, APasswordEditNeverCopiesOrCuts) {
  HWND h = edit(ES_PASSWORD | ES_AUTOHSCROLL, "secret");
  put_on_clipboard("kept");
  select(h, 0, -1);
  SendMessage(h, WM_COPY, 0, 0);
  SendMessage(h, WM_CUT, 0, 0);
  ctrl_key('C');
  ctrl_key('X');
  // Shift+Delete, another key for cut. For a password it does nothing, not even delete: the text
  // is still whole below.
  key(VK_DELETE, true);
  EXPECT_EQ(GetWindowText(h), "secret");
  EXPECT_EQ(clipboard(), std::optional<std::string>("kept"));
  // Nor is its selection the desktop's selected text.
  EXPECT_EQ(presenter_->Presenter::selection_text(Selection::primary), std::nullopt);
  // Pasting into it works.
  SendMessage(h, WM_PASTE, 0, 0);
  EXPECT_EQ(GetWindowText(h), "kept");
  for (const std::string& e : events_) EXPECT_EQ(e.find("secret"), std::string::npos) << e;
}

TEST_F(EditClipboardTest, AReadOnlyEditCopiesButTakesNothing) {
  HWND h = edit(ES_READONLY | ES_AUTOHSCROLL, "abcdef");
  put_on_clipboard("XY");
  select(h, 1, 3);
  // Paste, cut and clear come first, so that "XY" on the clipboard shows the refused cut did not
  // copy either. The copy at the end then gives "bc", positions 1 to 3.
  SendMessage(h, WM_PASTE, 0, 0);
  SendMessage(h, WM_CUT, 0, 0);
  SendMessage(h, WM_CLEAR, 0, 0);
  EXPECT_EQ(GetWindowText(h), "abcdef");
  EXPECT_EQ(clipboard(), std::optional<std::string>("XY"));
  SendMessage(h, WM_COPY, 0, 0);
  EXPECT_EQ(clipboard(), std::optional<std::string>("bc"));
}

TEST_F(EditClipboardTest, TheTraceRecordsWhatGoesThroughTheClipboard) {
  HWND h = edit(ES_AUTOHSCROLL, "hello");
  select(h, 0, -1);
  SendMessage(h, WM_COPY, 0, 0);
  SendMessage(h, WM_PASTE, 0, 0);
  ASSERT_EQ(events_.size(), 2u);
  EXPECT_EQ(events_[0], R"("op":"copy","selection":"clipboard","has_text":true,"length":5,"text":"hello")");
  EXPECT_EQ(events_[1], R"("op":"paste","selection":"clipboard","has_text":true,"length":5,"text":"hello")");
}

// ---- Undo ----

struct UndoStep {
  const char* typed = nullptr;  // typed characters, else a message or key
  UINT message = 0;
  UINT ctrl_key = 0;
};
// Each helper fills one field and leaves the other two empty, and the loop that runs the steps
// goes by which one is set.
UndoStep Typed(const char* t) { return UndoStep{t, 0, 0}; }
UndoStep Msg(UINT m) { return UndoStep{nullptr, m, 0}; }
UndoStep Ctrl(UINT vk) { return UndoStep{nullptr, 0, vk}; }

TEST_F(EditClipboardTest, OneLevelOfUndoThatAnUndoRedoes) {
  struct Case {
    const char* name;
    const char* text;
    int sel_start, sel_end;
    std::vector<UndoStep> steps;
    const char* expect;
    DWORD anchor, caret;
  };
  // An undo that puts text back selects it, one that takes text out leaves a caret. Three
  // Backspaces at the end of "abcdef" remove "def", and undoing them selects 3 to 6. "cde" and a
  // Backspace leave "abcd", and one undo takes out "cd". Typing "ab" and pasting "PQ" are two
  // edits, so the undo removes just "PQ".
  const Case cases[] = {
      {"typing is undone as one edit", "ab", 2, 2, {Typed("cde"), Msg(EM_UNDO)}, "ab", 2, 2},
      {"an undo undone redoes", "ab", 2, 2, {Typed("cde"), Msg(EM_UNDO), Msg(EM_UNDO)}, "abcde", 2, 5},
      {"typing over a selection brings the selection back", "abcdef", 1, 4, {Typed("XY"), Msg(WM_UNDO)}, "abcdef", 1, 4},
      {"Backspaces in a row are one edit", "abcdef", 6, 6, {Typed("\b\b\b"), Ctrl('Z')}, "abcdef", 3, 6},
      {"Backspace over typing shortens it", "ab", 2, 2, {Typed("cde\b"), Msg(EM_UNDO)}, "ab", 2, 2},
      {"a paste is undone", "ab", 1, 1, {Msg(WM_PASTE), Msg(EM_UNDO)}, "ab", 1, 1},
      {"a cut is undone", "abcdef", 1, 3, {Msg(WM_CUT), Msg(EM_UNDO)}, "abcdef", 1, 3},
      {"only the last edit is undone", "", 0, 0, {Typed("ab"), Msg(WM_PASTE), Msg(EM_UNDO)}, "ab", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put_on_clipboard("PQ");
    HWND h = edit(ES_AUTOHSCROLL, c.text);
    select(h, c.sel_start, c.sel_end);
    for (const UndoStep& s : c.steps) {
      if (s.typed) type(s.typed);
      else if (s.ctrl_key) ctrl_key(s.ctrl_key);
      else SendMessage(h, s.message, 0, 0);
    }
    EXPECT_EQ(GetWindowText(h), c.expect);
    EXPECT_EQ(control(h)->selection_start(), c.anchor);
    EXPECT_EQ(control(h)->selection_end(), c.caret);
    DestroyWindow(h);
  }
}

TEST_F(EditClipboardTest, CanUndoAndWhatEmptiesTheUndo) {
  HWND h = edit(kMulti, "");
  EXPECT_EQ(SendMessage(h, EM_CANUNDO), FALSE);
  EXPECT_EQ(SendMessage(h, EM_UNDO), FALSE);  // a multi-line edit says it failed
  type("ab");
  EXPECT_EQ(SendMessage(h, EM_CANUNDO), TRUE);
  SendMessage(h, EM_EMPTYUNDOBUFFER);
  EXPECT_EQ(SendMessage(h, EM_CANUNDO), FALSE);
  type("c");
  SetWindowText(h, "new");
  EXPECT_EQ(SendMessage(h, EM_CANUNDO), FALSE);
  // wParam says whether the replacement can be undone. TRUE records it; FALSE, further down,
  // discards what was recorded as well, since older positions need no longer fit the text.
  SendMessage(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("x"));
  EXPECT_EQ(SendMessage(h, EM_CANUNDO), TRUE);
  EXPECT_EQ(SendMessage(h, EM_UNDO), TRUE);
  EXPECT_EQ(GetWindowText(h), "new");
  SendMessage(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("y"));
  EXPECT_EQ(SendMessage(h, EM_CANUNDO), FALSE);

  HWND single = edit(ES_AUTOHSCROLL, "");
  EXPECT_EQ(SendMessage(single, EM_UNDO), TRUE);  // a single-line edit always answers TRUE
  EXPECT_EQ(GetWindowText(single), "");
}

TEST_F(EditClipboardTest, UndoNotifiesAsAnEdit) {
  HWND h = edit(ES_AUTOHSCROLL, "");
  type("a");
  // The typing has set the flag and sent notifications; both are cleared, so what is checked next
  // comes from the undo.
  SendMessage(h, EM_SETMODIFY, FALSE);
  take_notifications();
  SendMessage(h, EM_UNDO);
  const std::vector<testing::Notification> expected = {{kId, EN_UPDATE}, {kId, EN_CHANGE}};
  EXPECT_EQ(take_notifications(), expected);
  EXPECT_EQ(SendMessage(h, EM_GETMODIFY), TRUE);
}

// ---- The desktop's selected text ----

TEST_F(EditClipboardTest, TheUsersSelectionIsTheSelectedTextAndTheMiddleButtonPastesIt) {
  HWND h = edit(ES_AUTOHSCROLL, "one two");
  select(h, 0, 0);
  key(VK_END, true);
  EXPECT_EQ(presenter_->Presenter::selection_text(Selection::primary), std::optional<std::string>("one two"));
  // A selection by code is not offered.
  presenter_->Presenter::set_selection_text(Selection::primary, "mid");
  // "mid" is still found afterwards if EM_SETSEL makes no offer; "one" would have replaced it if
  // it did.
  select(h, 0, 3);
  EXPECT_EQ(presenter_->Presenter::selection_text(Selection::primary), std::optional<std::string>("mid"));

  // The middle button pastes at the pointer; the clipboard is left alone.
  put_on_clipboard("clip");
  RECT fr = control(h)->format_rect();
  POINT at{fr.left + 1, fr.top + 2};  // before the first character
  // The button is pressed before the first character while "one" is selected. The result "midone
  // two" shows that the text goes in at the pointer and the selection is not replaced.
  input::mouse_button(screen_point(h, at), input::Button::middle, true);
  input::mouse_button(screen_point(h, at), input::Button::middle, false);
  PumpPendingMessages();
  EXPECT_EQ(GetWindowText(h), "midone two");
  EXPECT_EQ(clipboard(), std::optional<std::string>("clip"));
}

// ---- The right-click menu ----

TEST_F(EditClipboardTest, TheMenuOffersWhatTheEditCanDo) {
  struct Case {
    const char* name;
    DWORD style;
    const char* text;
    int sel_start, sel_end;
    bool typed_first, clipboard_text;
    std::vector<bool> greyed;  // Undo, Cut, Copy, Paste, Delete, Select All
  };
  const Case cases[] = {
      {"a selection, text on the clipboard, an edit to undo", ES_AUTOHSCROLL, "abc", 0, 2, true, true,
       {false, false, false, false, false, false}},
      {"nothing selected, the clipboard empty", ES_AUTOHSCROLL, "abc", 1, 1, false, false,
       {true, true, true, true, true, false}},
      {"an empty edit", ES_AUTOHSCROLL, "", 0, 0, false, true, {true, true, true, false, true, true}},
      {"a password", ES_AUTOHSCROLL | ES_PASSWORD, "abc", 0, 2, false, true, {true, true, true, false, true, false}},
      {"read-only", ES_AUTOHSCROLL | ES_READONLY, "abc", 0, 2, false, true, {true, true, false, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty text offers nothing to paste.
    put_on_clipboard(c.clipboard_text ? "x" : "");
    HWND h = edit(c.style, c.text);
    if (c.typed_first) {
      select(h, 3, 3);
      type("d");
      SendMessage(h, EM_SETSEL, static_cast<WPARAM>(c.sel_start), c.sel_end);
    } else {
      select(h, c.sel_start, c.sel_end);
    }
    std::vector<TrackedMenuItem> items;
    // The step runs while the menu is open and waiting. The items are copied before the menu is
    // dismissed, since its state goes with it, and dismissing it lets the pump below return.
    steps_.push_back([&] {
      std::vector<TrackedMenuLevel> levels = TrackedMenuState();
      if (!levels.empty()) items = levels[0].items;
      DismissTrackedMenu();
    });
    POINT p = screen_point(h, POINT{5, 5});
    input::click(p, input::Button::right);
    PumpPendingMessages();
    // Asserted before the loop, which indexes the eight texts by the same i.
    ASSERT_EQ(items.size(), 8u);
    const char* texts[] = {"&Undo", "", "Cu&t", "&Copy", "&Paste", "&Delete", "", "Select &All"};
    std::vector<bool> greyed;
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].text, texts[i]);
      EXPECT_EQ(items[i].separator, i == 1 || i == 6);
      if (!items[i].separator) greyed.push_back(items[i].greyed);
    }
    EXPECT_EQ(greyed, c.greyed);
    DestroyWindow(h);
  }
}

TEST_F(EditClipboardTest, AChoiceInTheMenuIsCarriedOut) {
  struct Case {
    const char* item;
    const char* text_after;
    const char* clipboard_after;
    DWORD sel_start, sel_end;
  };
  const Case cases[] = {
      {"Cut", "aef", "bcd", 1, 1},
      {"Copy", "abcdef", "bcd", 1, 4},
      {"Paste", "aXYef", "XY", 3, 3},
      {"Delete", "aef", "XY", 1, 1},
      {"Select All", "abcdef", "XY", 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    put_on_clipboard("XY");
    HWND h = edit(ES_AUTOHSCROLL, "abcdef");
    select(h, 1, 4);
    // Queued first, because the menu opens through the SendMessage below and needs a choice
    // waiting. Names are given without the ampersand: "Cut" finds "Cu&t".
    steps_.push_back([&] { ChooseMenuPath(std::string_view(c.item)); });
    SendMessage(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), -1);  // from the keyboard
    PumpPendingMessages();
    EXPECT_EQ(GetWindowText(h), c.text_after);
    EXPECT_EQ(clipboard(), std::optional<std::string>(c.clipboard_after));
    EXPECT_EQ(control(h)->selection_start(), c.sel_start);
    EXPECT_EQ(control(h)->selection_end(), c.sel_end);
    DestroyWindow(h);
  }
}

}  // namespace
}  // namespace tvx
