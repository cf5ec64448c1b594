// The edit control as its owner (messages) and its user (keys, characters, mouse) meet it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/user/builtin_classes.h"
#include "platform/user/controls/edit_control.h"
#include "platform/user/font_metrics.h"
#include "platform/user/window_record.h"
#include "platform/text_controls_harness.h"

namespace tvx {
namespace {

using testing::Notification;

// The child id edit() gives its control. has() matches on it, so a control made with another id,
// as in FocusNotifiesAndSelectsNothingByItself, has to be checked by comparing the whole log
// instead.
constexpr int kId = 100;
// Multi-line without either limit on what fits. Dropping ES_AUTOHSCROLL makes long lines wrap, and
// dropping ES_AUTOVSCROLL makes the edit refuse text past the rows it shows; the tests at the end
// depend on both.
constexpr DWORD kMulti = ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL;

// Makes edit controls under the harness's parent, drives them by messages or simulated input, and
// reads the result back three ways: the text and selection by message, the control object directly
// for what no message tells (caret side, layout), and the log of notifications the parent got.
// Positions are byte offsets throughout, so "é" counts two.
class EditControlTest : public testing::TextControlsHarness {
 protected:
  // Leaves the focus alone: a test that types or presses keys calls focus() first, or clicks. A
  // failed creation is recorded but does not stop the test, so the null handle is still returned.
  HWND edit(DWORD style, const char* text = "", RECT r = RECT{10, 10, 310, 40}) {
    HWND h = make(kEditClass, text, style, r, kId);
    EXPECT_NE(h, nullptr);
    return h;
  }
  // Reads the control object out of the window's extra data on each call, so no test keeps a
  // pointer to it past DestroyWindow.
  static EditControl* control(HWND h) { return GetWindowExtra<EditControl>(h); }
  // Also empties the notification log, dropping EN_SETFOCUS and whatever earlier SetWindowText
  // calls told. Calling it after the setup and before the typing leaves just the typing's
  // notifications to check.
  void focus(HWND h) {
    SetFocus(h);
    PumpPendingMessages();
    take_notifications();
  }
  // Asks through the pointers, since the packed answer holds 16 bits for each end. The pair comes
  // back in ascending order whichever way the selection was made; which end has the caret must be
  // read from control(h)->caret().
  static std::pair<DWORD, DWORD> selection(HWND h) {
    DWORD s = 0, e = 0;
    SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    return {s, e};
  }
  // Usually called with take_notifications(), which empties the log as it reads it. To check two
  // codes, take the log once and pass the same vector twice.
  static bool has(const std::vector<Notification>& log, UINT code) {
    return std::find(log.begin(), log.end(), Notification{kId, code}) != log.end();
  }
  // A point just right of where prefix ends on a row of the control (rows counted from the top).
  static POINT point_after(HWND h, std::string_view prefix, int row = 0) {
    // Aims a quarter of an "a" past the prefix's end, so the point lies on the next character
    // rather than on the boundary: a click there gives the prefix's length as caret, and a double
    // click hits the word that begins there. It counts from the format rectangle's corner, so it
    // holds for left-to-right text that is not scrolled.
    RECT fr = control(h)->format_rect();
    int lh = MetricsOf(nullptr).height;
    return POINT{fr.left + TextWidth(nullptr, prefix) + TextWidth(nullptr, "a") / 4, fr.top + row * lh + lh / 2};
  }
};

// ---- Limit ----

TEST_F(EditControlTest, TypingRespectsTheLimitAndSettingTextDoesNot) {
  // One run: set the limit, set the text, put the caret at its end, then type. maxtext tells
  // whether the typing, not the setting, must bring EN_MAXTEXT.
  struct Case {
    const char* name;
    WPARAM limit;
    const char* set;
    const char* typed;
    const char* expect;
    bool maxtext;
  };
  // In the last case the limit is 2 and "a" uses 1 byte, so 1 is left; "é" needs 2 and is refused
  // whole, with EN_MAXTEXT. In the second case 6 bytes stand under a limit of 3, since the limit
  // does not bind text set by code.
  const Case cases[] = {
      {"typing stops at the limit", 5, "", "abcdefg", "abcde", true},
      {"set text is not cut", 3, "abcdef", "", "abcdef", false},
      {"no typing into a set text past the limit", 3, "abcdef", "x", "abcdef", true},
      {"a limit of 0 is the maximum", 0, "", "abcdefgh", "abcdefgh", false},
      {"a multibyte character is not split to fit", 2, "a", "\xC3\xA9", "a", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = edit(ES_AUTOHSCROLL);
    SendMessage(h, EM_LIMITTEXT, c.limit);
    SetWindowText(h, c.set);
    // SetWindowText does not promise a caret at the end, so it is put there in bytes; otherwise
    // the typed text could land in front of the text set.
    SendMessage(h, EM_SETSEL, std::strlen(c.set), static_cast<LPARAM>(std::strlen(c.set)));
    // Focus comes after SetWindowText so that the notifications of setting the text are thrown
    // away and the EN_MAXTEXT check below sees the typing alone.
    focus(h);
    type(c.typed);
    EXPECT_EQ(GetWindowText(h), c.expect);
    EXPECT_EQ(has(take_notifications(), EN_MAXTEXT), c.maxtext);
    DestroyWindow(h);
  }
}

// Setting a limit of 0 stands for the largest one, and that differs by style: 0x7FFFFFFE for
// single-line, 0xFFFFFFFF for multi-line. Without any limit message the answer is 30000.
TEST_F(EditControlTest, LimitTextAnswers) {
  struct Case {
    DWORD style;
    bool set_zero;
    LRESULT expect;
  };
  const Case cases[] = {
      {ES_AUTOHSCROLL, false, 30000},
      {ES_AUTOHSCROLL, true, 0x7FFFFFFE},
      {kMulti, true, static_cast<LRESULT>(0xFFFFFFFFu)},
  };
  // The multi-line maximum is cast from an unsigned value: with a 64-bit LRESULT it is 4294967295,
  // not -1, and the control must answer it in that form.
  for (const Case& c : cases) {
    HWND h = edit(c.style);
    if (c.set_zero) SendMessage(h, EM_SETLIMITTEXT, 0);
    EXPECT_EQ(SendMessage(h, EM_GETLIMITTEXT), c.expect);
    DestroyWindow(h);
  }
}

// Selected bytes count as free room, because typing removes them first: 5 of 5 are used, 5 are
// selected, so "x" fits and no EN_MAXTEXT is sent. Comparing the bare text length with the limit
// would refuse it.
TEST_F(EditControlTest, TypingIntoAFullSelectionReplacesIt) {
  HWND h = edit(ES_AUTOHSCROLL);
  SendMessage(h, EM_LIMITTEXT, 5);
  SetWindowText(h, "abcde");
  focus(h);
  SendMessage(h, EM_SETSEL, 0, -1);
  type("x");
  EXPECT_EQ(GetWindowText(h), "x");
  EXPECT_FALSE(has(take_notifications(), EN_MAXTEXT));
}

// With a limit of 4 and 2 bytes present, 2 of the 4 bytes of "cdef" go in, and the caret ends
// behind them at 4. EN_MAXTEXT comes after EN_UPDATE and EN_CHANGE, unlike a plain success, which
// ends with EN_CHANGE.
TEST_F(EditControlTest, ReplaceSelIsCutToTheLimitAndSaysSo) {
  HWND h = edit(ES_AUTOHSCROLL);
  SendMessage(h, EM_LIMITTEXT, 4);
  SetWindowText(h, "ab");
  SendMessage(h, EM_SETSEL, 2, 2);
  // SetWindowText on a single-line edit notifies as well; without this the log compared below
  // would begin with its EN_UPDATE and EN_CHANGE.
  take_notifications();
  SendMessage(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("cdef"));
  EXPECT_EQ(GetWindowText(h), "abcd");
  EXPECT_EQ(selection(h), std::make_pair(DWORD{4}, DWORD{4}));
  const std::vector<Notification> expect = {{kId, EN_UPDATE}, {kId, EN_CHANGE}, {kId, EN_MAXTEXT}};
  EXPECT_EQ(take_notifications(), expect);
  // Nothing fits any more: the text stays, and the update and the change are told all the same.
  SendMessage(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("g"));
  EXPECT_EQ(GetWindowText(h), "abcd");
  EXPECT_EQ(take_notifications(), expect);
}

// ---- Character rules ----

TEST_F(EditControlTest, CaseStylesConvertTypedLetters) {
  struct Case {
    DWORD style;
    const char* typed;
    const char* expect;
  };
  // In Latin-1 a capital and its small letter lie 0x20 apart, so é (C3 A9) becomes É (C3 89). The
  // same shift would turn × into ÷ and ß into ¿, which is why both are listed as unchanged. The
  // lone byte E9 is not valid UTF-8 and is converted as a single byte to C9.
  const Case cases[] = {
      {ES_UPPERCASE, "r:x", "R:X"},
      {ES_LOWERCASE, "AbC", "abc"},
      {ES_UPPERCASE, "\xC3\xA9\xC3\xBE", "\xC3\x89\xC3\x9E"},  // é þ -> É Þ
      {ES_LOWERCASE, "\xC3\x80\xC3\x97", "\xC3\xA0\xC3\x97"},  // À × -> à × (× is no letter)
      {ES_UPPERCASE, "\xE9", "\xC9"},                          // é in a single-byte code page
      {ES_UPPERCASE, "1-\xC3\x9F", "1-\xC3\x9F"},              // ß has no capital here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    HWND h = edit(c.style | ES_AUTOHSCROLL);
    focus(h);
    type(c.typed);
    EXPECT_EQ(GetWindowText(h), c.expect);
    DestroyWindow(h);
  }
}

TEST_F(EditControlTest, CaseStylesConvertTextFromCodeToo) {
  // Text reaches the control by three ways here: at creation, by WM_SETTEXT and by EM_REPLACESEL.
  // Each has to convert by itself, since none of them passes through WM_CHAR.
  struct Case {
    const char* name;
    DWORD style;
    const char* created;   // the creation text
    const char* set;       // then WM_SETTEXT, nullptr for none
    const char* replaced;  // then EM_REPLACESEL at the end, nullptr for none
    const char* expect;
  };
  const Case cases[] = {
      {"a stored drive shows in capitals", ES_UPPERCASE, "", "r:", nullptr, "R:"},
      {"replacing converts", ES_UPPERCASE, "", "A", "b\xC3\xA9", "AB\xC3\x89"},
      {"small letters", ES_LOWERCASE, "", "MiXeD 1", " Ab", "mixed 1 ab"},
      {"the creation text converts", ES_UPPERCASE, "abc", nullptr, nullptr, "ABC"},
      {"without a case style nothing changes", 0, "", "MiXeD", "x", "MiXeDx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = edit(c.style | ES_AUTOHSCROLL, c.created);
    // A null pointer skips the step, which is not the same as setting "": the creation text has to
    // survive for the case that checks it.
    if (c.set) SetWindowText(h, c.set);
    if (c.replaced) {
      // -2 has no special meaning, unlike -1, which as a start would remove the selection. It is
      // taken as a position far past the text and cut to its end, so the replacement is appended.
      SendMessage(h, EM_SETSEL, -2, -2);
      SendMessage(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(c.replaced));
    }
    EXPECT_EQ(GetWindowText(h), c.expect);
    DestroyWindow(h);
  }
}

// Three characters are refused, "a", "-" and "é", so there are three beeps: the two bytes of "é"
// count as one character. Backspace is a control character, not text, and passes the digit check
// without a beep.
TEST_F(EditControlTest, NumberStyleRefusesOtherCharactersWithABeep) {
  HWND h = edit(ES_NUMBER | ES_AUTOHSCROLL);
  focus(h);
  type("1a2-3\xC3\xA9");
  EXPECT_EQ(GetWindowText(h), "123");
  EXPECT_EQ(presenter_->beeps, 3);
  type("\b");
  EXPECT_EQ(GetWindowText(h), "12");
  EXPECT_EQ(presenter_->beeps, 3);
}

// The mask has one sign for each character while positions stay in bytes: "s3cr ét" has 7
// characters and 8 bytes, so it shows 7 signs and a full selection is 0 to 8. Code that takes a
// position in the display text for one in the real text goes wrong after the "é".
TEST_F(EditControlTest, PasswordIsMaskedButReadableByItsOwner) {
  HWND h = edit(ES_PASSWORD | ES_AUTOHSCROLL, "init");
  // The clear text lives in the control only, not in the window's record.
  EXPECT_TRUE(FindWindowRecord(h)->text.empty());
  EXPECT_EQ(GetWindowText(h), "init");
  focus(h);
  // Selects "init" so that the typed password replaces it instead of being added to it.
  SendMessage(h, EM_SETSEL, 0, -1);
  type("s3cr \xC3\xA9t");
  EXPECT_EQ(GetWindowText(h), "s3cr \xC3\xA9t");
  EXPECT_EQ(control(h)->display_text(), "*******");
  EXPECT_EQ(SendMessage(h, EM_GETPASSWORDCHAR), '*');

  SendMessage(h, EM_SETPASSWORDCHAR, '#');
  EXPECT_EQ(control(h)->display_text(), "#######");
  // The style bit follows the password character: any sign keeps ES_PASSWORD set, and 0 clears it
  // further down and shows the text. Code that asks the window's style sees the same state as code
  // that asks for the character.
  EXPECT_NE(GetWindowLongPtr(h, GWL_STYLE) & ES_PASSWORD, 0);

  // A double click selects the whole password, not a word of it.
  input::double_click(screen_point(h, point_after(h, "#")));
  PumpPendingMessages();
  EXPECT_EQ(selection(h), std::make_pair(DWORD{0}, DWORD{8}));

  SendMessage(h, EM_SETPASSWORDCHAR, 0);
  EXPECT_EQ(control(h)->display_text(), "s3cr \xC3\xA9t");
  EXPECT_EQ(GetWindowLongPtr(h, GWL_STYLE) & ES_PASSWORD, 0);

  // A multi-line edit ignores ES_PASSWORD: it shows its text and answers 0 for the password
  // character.
  HWND multi = edit(kMulti | ES_PASSWORD, "shown");
  EXPECT_EQ(control(multi)->display_text(), "shown");
  EXPECT_EQ(SendMessage(multi, EM_GETPASSWORDCHAR), 0);
}

TEST_F(EditControlTest, ReadOnlyRefusesEditsButNotNavigation) {
  // Read-only can come from the creation style or from EM_SETREADONLY; both must end in the same
  // style bit and the same behaviour.
  struct Case {
    const char* name;
    bool by_style;
  };
  for (const Case& c : {Case{"style", true}, Case{"message", false}}) {
    SCOPED_TRACE(c.name);
    HWND h = edit(ES_AUTOHSCROLL | (c.by_style ? ES_READONLY : 0), "abc def");
    if (!c.by_style) EXPECT_EQ(SendMessage(h, EM_SETREADONLY, TRUE), TRUE);
    EXPECT_NE(GetWindowLongPtr(h, GWL_STYLE) & ES_READONLY, 0);
    focus(h);
    SendMessage(h, EM_SETSEL, 3, 3);
    // Covers the three ways to edit by keyboard: a character, Backspace and Delete. The caret at 3
    // has text on both sides, so each of them would change something if it were let through.
    type("x\b");
    key(VK_DELETE);
    EXPECT_EQ(GetWindowText(h), "abc def");
    EXPECT_FALSE(has(take_notifications(), EN_CHANGE));
    // Home puts the anchor at 0 and Shift+End extends to 7. The selection is left standing on
    // purpose: after read-only is switched off, "!" replaces all of it, so the final text is "!"
    // alone.
    key(VK_HOME);
    key(VK_END, true);
    EXPECT_EQ(selection(h), std::make_pair(DWORD{0}, DWORD{7}));

    SendMessage(h, EM_SETREADONLY, FALSE);
    type("!");
    EXPECT_EQ(GetWindowText(h), "!");
    DestroyWindow(h);
  }
}

// ---- Selection ----

TEST_F(EditControlTest, SetSelConventions) {
  // start and end are what the message gets; sel_start and sel_end are the ordered pair read back;
  // caret tells which end moves when the selection is extended.
  struct Case {
    const char* name;
    WPARAM start;
    LPARAM end;
    DWORD sel_start, sel_end, caret;
  };
  const WPARAM none = static_cast<WPARAM>(-1);
  // For 7, 3 the selection reads 3 to 7 but the caret is at 3, the second value given. The last
  // case passes 0xFFFFFFFF, which in a 64-bit LPARAM is a large positive number, and it still has
  // to mean -1.
  const Case cases[] = {
      {"0, -1 selects all", 0, -1, 0, 11, 11},
      {"-1 as start removes the selection", none, 9, 4, 4, 4},
      {"the caret goes to the end given", 7, 3, 3, 7, 3},
      {"positions past the text are its end", 20, 30, 11, 11, 11},
      {"-1 as end is the text's end", 5, -1, 5, 11, 11},
      {"a 32-bit -1 is -1 too", 0, static_cast<LPARAM>(0xFFFFFFFFu), 0, 11, 11},
  };
  HWND h = edit(ES_AUTOHSCROLL, "hello world");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from 2 to 4. The case with -1 as start needs that known state: it drops
    // the selection and leaves the caret where it was, at 4, ignoring the 9.
    SendMessage(h, EM_SETSEL, 2, 4);
    SendMessage(h, EM_SETSEL, c.start, c.end);
    EXPECT_EQ(selection(h), std::make_pair(c.sel_start, c.sel_end));
    EXPECT_EQ(control(h)->caret(), c.caret);
  }
}

TEST_F(EditControlTest, GetSelAnswersThroughPointersAndPacked) {
  HWND h = edit(ES_AUTOHSCROLL, "hello world");
  // Set backwards, so that the packed and the pointer answers both show the ends in order: 3 in
  // the low word and 7 in the high one.
  SendMessage(h, EM_SETSEL, 7, 3);
  EXPECT_EQ(SendMessage(h, EM_GETSEL), static_cast<LRESULT>(MAKELONG(3, 7)));
  DWORD s = 0, e = 0;
  // Either pointer may be null by itself; the other is still filled, and the packed value is
  // answered as well.
  EXPECT_EQ(SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), 0), static_cast<LRESULT>(MAKELONG(3, 7)));
  EXPECT_EQ(s, 3u);
  SendMessage(h, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&e));
  EXPECT_EQ(e, 7u);

  // Past 65535 only the pointers can carry the positions.
  SetWindowText(h, std::string(70000, 'a'));
  // Both ends lie above 65535 and would lose their high bits in a 16-bit half, so the message
  // answers -1 while the pointers still get the full values.
  SendMessage(h, EM_SETSEL, 65536, 70000);
  EXPECT_EQ(SendMessage(h, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e)), -1);
  EXPECT_EQ(s, 65536u);
  EXPECT_EQ(e, 70000u);
}

TEST_F(EditControlTest, PositionsSnapToWholeCharacters) {
  struct Case {
    DWORD style;
    const char* text;
    WPARAM pos;
    DWORD expect;
  };
  // A position inside a character goes back to its first byte, never forward: "é" takes bytes 1
  // and 2, so 2 becomes 1, and "€" takes bytes 0 to 2, so 2 becomes 0. CR LF counts as one unit
  // just in a multi-line edit. The bytes E9 E9 form no UTF-8 sequence, so each stands for itself.
  const Case cases[] = {
      {ES_AUTOHSCROLL, "a\xC3\xA9" "b", 2, 1},           // inside é
      {ES_AUTOHSCROLL, "\xE2\x82\xAC!", 2, 0},           // inside €
      {kMulti, "a\r\nb", 2, 1},                          // between CR and LF
      {ES_AUTOHSCROLL, "a\r\nb", 2, 2},                  // a single-line edit has no line breaks
      {ES_AUTOHSCROLL, "\xE9\xE9", 1, 1},                // single-byte code page text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HWND h = edit(c.style, c.text);
    SendMessage(h, EM_SETSEL, c.pos, static_cast<LPARAM>(c.pos));
    EXPECT_EQ(selection(h), std::make_pair(c.expect, c.expect));
    DestroyWindow(h);
  }
}

// ---- Lines ----

class EditLinesTest : public EditControlTest {
 protected:
  // Lines: "first" at 0, "second line" at 7, "" at 20, "last" at 22; 26 bytes.
  static constexpr const char* kText = "first\r\nsecond line\r\n\r\nlast";
  // The base class has to be set up first, since edit() needs the parent it provides. The window
  // is made afresh for each test, so a selection set by one is not seen by the next.
  void SetUp() override {
    EditControlTest::SetUp();
    h_ = edit(kMulti, kText, RECT{10, 10, 310, 110});
  }
  HWND h_ = nullptr;
};

TEST_F(EditLinesTest, LineIndexLengthAndCount) {
  EXPECT_EQ(SendMessage(h_, EM_GETLINECOUNT), 4);
  // Line numbers count from 0, so with 4 lines the number 4 is the first that does not exist and
  // answers -1.
  const std::pair<WPARAM, LRESULT> index[] = {{0, 0}, {1, 7}, {2, 20}, {3, 22}, {4, -1}};
  for (auto [line, start] : index) EXPECT_EQ(SendMessage(h_, EM_LINEINDEX, line), start) << "line " << line;
  // EM_LINELENGTH takes a character position, not a line number: 3 lies in "first" and gives 5, 18
  // is the end of "second line" and gives 11. 26 is the end of the text and still belongs to the
  // last line; 27 is past it and gives 0.
  const std::pair<WPARAM, LRESULT> length[] = {{0, 5}, {3, 5}, {7, 11}, {18, 11}, {20, 0}, {22, 4}, {26, 4}, {27, 0}};
  for (auto [pos, len] : length) EXPECT_EQ(SendMessage(h_, EM_LINELENGTH, pos), len) << "at " << pos;
}

TEST_F(EditLinesTest, LineFromChar) {
  const std::pair<WPARAM, LRESULT> cases[] = {{0, 0}, {5, 0}, {7, 1}, {19, 1}, {20, 2}, {21, 2}, {22, 3}, {100, 3}};
  for (auto [pos, line] : cases) EXPECT_EQ(SendMessage(h_, EM_LINEFROMCHAR, pos), line) << "at " << pos;
}

TEST_F(EditLinesTest, LineFromCharMinusOneIsTheSelectionStartsLine) {
  struct Case {
    WPARAM start;
    LPARAM end;
    LRESULT line;
  };
  const Case cases[] = {{8, 23, 1}, {23, 8, 1}, {24, 24, 3}, {0, 0, 0}, {20, 20, 2}};
  for (const Case& c : cases) {
    SendMessage(h_, EM_SETSEL, c.start, c.end);
    EXPECT_EQ(SendMessage(h_, EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), c.line) << c.start << ".." << c.end;
  }
  SendMessage(h_, EM_SETSEL, 22, 22);
  EXPECT_EQ(SendMessage(h_, EM_LINEINDEX, static_cast<WPARAM>(-1)), 22);
  // -1 asks for the unselected characters on the lines the selection touches.
  SendMessage(h_, EM_SETSEL, 2, 10);
  // The selection 2 to 10 leaves 2 bytes in front of it in "first". Of the 11 bytes of "second
  // line", which starts at 7, it takes 3 and leaves 8. The line break between them is not counted.
  EXPECT_EQ(SendMessage(h_, EM_LINELENGTH, static_cast<WPARAM>(-1)), 2 + 8);
}

TEST_F(EditLinesTest, GetLineCopiesWithoutTerminatorAndNothingOutside) {
  // capacity is what the caller claims as buffer size in the buffer's first two bytes. With 6 the
  // copy of "second line" stops after "second".
  struct Case {
    WPARAM line;
    WORD capacity;
    std::string expect;
  };
  const Case cases[] = {
      {1, 100, "second line"}, {1, 6, "second"}, {2, 100, ""},
      {3, 100, "last"},        {4, 100, ""},     {static_cast<WPARAM>(-1), 100, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    char buffer[128];
    // Filled with a sign that none of the lines contains, so that a terminator or an extra byte
    // written by the control can be seen afterwards.
    std::memset(buffer, 'X', sizeof buffer);
    // Copied bytewise, because a char buffer need not be aligned for a WORD. It goes in after the
    // fill, which would otherwise overwrite it.
    std::memcpy(buffer, &c.capacity, sizeof c.capacity);
    LRESULT n = SendMessage(h_, EM_GETLINE, c.line, reinterpret_cast<LPARAM>(buffer));
    ASSERT_EQ(n, static_cast<LRESULT>(c.expect.size()));
    EXPECT_EQ(std::string(buffer, c.expect.size()), c.expect);
    // Looks at the first byte after the copied text, which must still be the fill: no terminator
    // is added. An empty line copies nothing, and then the capacity still occupies bytes 0 and 1,
    // so byte 2 is checked.
    EXPECT_EQ(buffer[std::max<std::size_t>(c.expect.size(), sizeof c.capacity)], 'X');
  }
}

TEST_F(EditControlTest, SingleLineEditHasOneLine) {
  HWND h = edit(ES_AUTOHSCROLL, "ab\r\ncd");
  EXPECT_EQ(SendMessage(h, EM_GETLINECOUNT), 1);
  EXPECT_EQ(SendMessage(h, EM_LINEFROMCHAR, 5), 0);
  EXPECT_EQ(SendMessage(h, EM_LINELENGTH, 0), 6);
  char buffer[16] = {};
  WORD capacity = sizeof buffer;
  std::memcpy(buffer, &capacity, sizeof capacity);
  EXPECT_EQ(SendMessage(h, EM_GETLINE, 7, reinterpret_cast<LPARAM>(buffer)), 6);
  EXPECT_EQ(std::string(buffer, 6), "ab\r\ncd");
}

TEST_F(EditControlTest, GetTextFitsTheBuffer) {
  HWND h = edit(ES_AUTOHSCROLL, "hello");
  char buffer[3] = {'X', 'X', 'X'};
  // The size given includes the terminator: 3 bytes take "he" and a null, and the answer of 2
  // leaves the null out. A size of 0 has no room even for that, so the answer is 0.
  EXPECT_EQ(SendMessage(h, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 2);
  EXPECT_STREQ(buffer, "he");
  EXPECT_EQ(SendMessage(h, WM_GETTEXTLENGTH), 5);
  EXPECT_EQ(SendMessage(h, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
}

// ---- Keyboard ----

struct Step {
  UINT vk = 0;  // a key, or 0 for typed text
  bool shift = false;
  bool ctrl = false;
  const char* typed = nullptr;
};
// Key() and Type() build one step of a case. Key() leaves typed null and Type() leaves vk 0; the
// loop that plays the steps tells them apart by typed, so a Step needs just one of the two.
Step Key(UINT vk, bool shift = false, bool ctrl = false) { return Step{vk, shift, ctrl, nullptr}; }
Step Type(const char* text) { return Step{0, false, false, text}; }

TEST_F(EditControlTest, KeyboardEditing) {
  struct Case {
    const char* name;
    bool multiline;
    const char* text;
    WPARAM sel_start;
    LPARAM sel_end;
    std::vector<Step> steps;
    const char* expect;
    // Checked apart from each other rather than as an ordered selection, so a case also proves
    // which end stays put when Shift extends it. They are equal when nothing is selected.
    std::size_t anchor, caret;
  };
  // In "abcdef\r\nxy\r\n123456" the lines start at 0, 8 and 12. Down from 4 stops at 10, the end
  // of "xy", and a second Down goes to 16, which is column 4 again: the column wanted is
  // remembered, not taken from where the caret had to stop. In the single-line case Up goes from 1
  // to 0 and two Downs go to 2.
  const Case cases[] = {
      {"Backspace deletes the character before the caret", false, "abc", 3, 3, {Type("\b")}, "ab", 2, 2},
      {"Backspace removes the selection", false, "abcdef", 1, 4, {Type("\b")}, "aef", 1, 1},
      {"Delete removes the character after the caret", false, "abc", 0, 0, {Key(VK_DELETE)}, "bc", 0, 0},
      {"Backspace at a line start joins the lines", true, "ab\r\ncd", 4, 4, {Type("\b")}, "abcd", 2, 2},
      {"Delete at a line end joins the lines", true, "ab\r\ncd", 2, 2, {Key(VK_DELETE)}, "abcd", 2, 2},
      {"a multibyte character is deleted whole", false, "a\xC3\xA9" "b", 3, 3, {Type("\b")}, "ab", 1, 1},
      {"Left steps over a whole character", false, "a\xC3\xA9" "b", 3, 3, {Key(VK_LEFT)}, "a\xC3\xA9" "b", 1, 1},
      {"Left at a line start goes before its CR LF", true, "ab\r\ncd", 4, 4, {Key(VK_LEFT)}, "ab\r\ncd", 2, 2},
      {"Shift extends the selection", false, "abcdef", 1, 1, {Key(VK_RIGHT, true), Key(VK_RIGHT, true)}, "abcdef",
       1, 3},
      {"Left collapses a selection to its start", false, "abcdef", 1, 4, {Key(VK_LEFT)}, "abcdef", 1, 1},
      {"Right collapses a selection to its end", false, "abcdef", 1, 4, {Key(VK_RIGHT)}, "abcdef", 4, 4},
      {"Home goes to the line's start", true, "ab\r\ncdef\r\ng", 6, 6, {Key(VK_HOME)}, "ab\r\ncdef\r\ng", 4, 4},
      {"End goes to the line's end", true, "ab\r\ncdef\r\ng", 5, 5, {Key(VK_END)}, "ab\r\ncdef\r\ng", 8, 8},
      {"Ctrl+End goes to the text's end", true, "ab\r\ncdef\r\ng", 6, 6, {Key(VK_END, false, true)},
       "ab\r\ncdef\r\ng", 11, 11},
      {"Ctrl+Home goes to the text's start", true, "ab\r\ncdef\r\ng", 6, 6, {Key(VK_HOME, false, true)},
       "ab\r\ncdef\r\ng", 0, 0},
      {"Shift+End selects to the line's end", true, "ab\r\ncdef", 5, 5, {Key(VK_END, true)}, "ab\r\ncdef", 5, 8},
      {"Down keeps the column across a short line", true, "abcdef\r\nxy\r\n123456", 4, 4,
       {Key(VK_DOWN), Key(VK_DOWN)}, "abcdef\r\nxy\r\n123456", 16, 16},
      {"Down stops at a short line's end", true, "abcdef\r\nxy\r\n123456", 4, 4, {Key(VK_DOWN)},
       "abcdef\r\nxy\r\n123456", 10, 10},
      {"Up goes to the line above", true, "abcdef\r\nxy", 9, 9, {Key(VK_UP)}, "abcdef\r\nxy", 1, 1},
      {"Up and Down in a single-line edit are Left and Right", false, "abc", 1, 1,
       {Key(VK_UP), Key(VK_DOWN), Key(VK_DOWN)}, "abc", 2, 2},
      {"Enter types CR LF in a multi-line edit", true, "ab", 1, 1, {Type("\r")}, "a\r\nb", 3, 3},
      {"Enter types nothing in a single-line edit", false, "ab", 1, 1, {Type("\r")}, "ab", 1, 1},
      {"Tab types a tab in a multi-line edit", true, "ab", 1, 1, {Type("\t")}, "a\tb", 2, 2},
      {"Tab types nothing in a single-line edit", false, "ab", 1, 1, {Type("\t")}, "ab", 1, 1},
      {"Ctrl+Right and Ctrl+Left move by words", false, "one two  three", 0, 0,
       {Key(VK_RIGHT, false, true), Key(VK_RIGHT, false, true), Key(VK_LEFT, false, true)}, "one two  three", 4, 4},
      {"typing replaces the selection", false, "abcdef", 1, 5, {Type("XY")}, "aXYf", 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // High enough for several rows, so moving between lines does not depend on scrolling.
    HWND h = edit(c.multiline ? kMulti : ES_AUTOHSCROLL, c.text, RECT{10, 10, 310, 110});
    focus(h);
    // Placed after the focus, directly before the steps, so that each case begins with exactly
    // this anchor and caret.
    SendMessage(h, EM_SETSEL, c.sel_start, c.sel_end);
    for (const Step& s : c.steps) s.typed ? type(s.typed) : key(s.vk, s.shift, s.ctrl);
    EXPECT_EQ(GetWindowText(h), c.expect);
    EXPECT_EQ(control(h)->anchor(), c.anchor);
    EXPECT_EQ(control(h)->caret(), c.caret);
    DestroyWindow(h);
  }
}

TEST_F(EditControlTest, DialogCodes) {
  // Every edit answers these flags. A multi-line one adds DLGC_WANTALLKEYS, with or without a key
  // in question and with or without ES_WANTRETURN; a single-line one does not, so a dialog can act
  // on Enter itself.
  constexpr LRESULT base = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  struct Case {
    const char* name;
    DWORD style;
    UINT vk;  // key of the message asked about, 0 for no message
    LRESULT expect;
  };
  const Case cases[] = {
      {"single-line", ES_AUTOHSCROLL, 0, base},
      {"single-line, Enter", ES_AUTOHSCROLL, VK_RETURN, base},
      {"multi-line", kMulti, 0, base | DLGC_WANTALLKEYS},
      {"multi-line, a letter", kMulti, 'A', base | DLGC_WANTALLKEYS},
      // A multi-line edit wants every key: it acts on Enter, Tab and Esc for the dialog itself.
      {"multi-line, Enter", kMulti, VK_RETURN, base | DLGC_WANTALLKEYS},
      {"multi-line with ES_WANTRETURN, Enter", kMulti | ES_WANTRETURN, VK_RETURN, base | DLGC_WANTALLKEYS},
      {"multi-line, Tab", kMulti | ES_WANTRETURN, VK_TAB, base | DLGC_WANTALLKEYS},
      {"multi-line, Esc", kMulti | ES_WANTRETURN, VK_ESCAPE, base | DLGC_WANTALLKEYS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = edit(c.style);
    // The dialog's question may carry the key message it is about. The handler reads it through
    // LPARAM, so m has to live until SendMessage returns; a vk of 0 sends a null pointer, the form
    // with no key in question.
    MSG m{h, WM_KEYDOWN, c.vk, 1, 0, {}, 0};
    EXPECT_EQ(SendMessage(h, WM_GETDLGCODE, c.vk, c.vk ? reinterpret_cast<LPARAM>(&m) : 0), c.expect);
    DestroyWindow(h);
  }
}

TEST_F(EditControlTest, CharactersAnswerWhetherTheEditTookThem) {
  // answer is 1 when the edit used the character and 0 when it did not, so the sender can tell a
  // refused key from one that was handled.
  struct Case {
    const char* name;
    DWORD style;
    UINT msg;
    WPARAM wp;
    LRESULT answer;
    const char* text;  // afterwards, from "ab" with "b" selected and "b" on the clipboard
  };
  // Return is answered by two messages: the key answers 1 and changes nothing, then its character
  // replaces the selected "b" with CR LF. An edit that inserted on both would end up with two line
  // breaks.
  const Case cases[] = {
      {"a letter", ES_AUTOHSCROLL, WM_CHAR, 'x', 1, "ax"},
      {"Backspace", ES_AUTOHSCROLL, WM_CHAR, '\b', 1, "a"},
      {"Ctrl+X cuts", ES_AUTOHSCROLL, WM_CHAR, 24, 1, "a"},
      {"Ctrl+V pastes", ES_AUTOHSCROLL, WM_CHAR, 22, 1, "ab"},
      {"a control character that is no text", ES_AUTOHSCROLL, WM_CHAR, 1, 0, "ab"},
      {"a letter in a read-only edit", ES_AUTOHSCROLL | ES_READONLY, WM_CHAR, 'x', 0, "ab"},
      {"Return in a multi-line edit", kMulti, WM_KEYDOWN, VK_RETURN, 1, "ab"},
      {"Return's character in a multi-line edit", kMulti, WM_CHAR, '\r', 1, "a\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = edit(c.style);
    SetWindowText(h, "ab");
    SendMessage(h, EM_SETSEL, 1, 2);
    // Puts "b" on the clipboard while it is selected. Pasting then replaces "b" by "b", so the
    // text stays "ab" and it is the answer of 1 that tells the paste was taken.
    SendMessage(h, WM_COPY, 0, 0);
    EXPECT_EQ(SendMessage(h, c.msg, c.wp, 1), c.answer);
    EXPECT_EQ(GetWindowText(h), c.text);
    DestroyWindow(h);
  }
}

TEST_F(EditControlTest, CtrlZAsACharacterUndoesAndCtrlXCuts) {
  HWND h = edit(ES_AUTOHSCROLL);
  focus(h);
  // The three letters are undone together by a single Ctrl+Z, so typing without a break makes one
  // undo step.
  type("abc");
  ASSERT_EQ(GetWindowText(h), "abc");
  SendMessage(h, WM_CHAR, 26, 1);  // Ctrl+Z
  EXPECT_EQ(GetWindowText(h), "");
  SendMessage(h, WM_CHAR, 26, 1);  // and again: the undo is undone
  EXPECT_EQ(GetWindowText(h), "abc");
  SendMessage(h, EM_SETSEL, 0, 1);
  SendMessage(h, WM_CHAR, 24, 1);  // Ctrl+X
  EXPECT_EQ(GetWindowText(h), "bc");
  // The key Ctrl+X as a person presses it cuts once: the key types the character that cuts.
  SendMessage(h, EM_SETSEL, 0, 1);
  // Unlike the WM_CHAR messages above, this goes through the key path, where the character is
  // produced from the key press. A cut undone by Ctrl+Z brings back the "b" it took.
  key('X', false, true);
  EXPECT_EQ(GetWindowText(h), "c");
  key('Z', false, true);
  EXPECT_EQ(GetWindowText(h), "bc");
}

TEST_F(EditControlTest, FormatRectangleAndMarginsAreKeptAsGiven) {
  auto rect_of = [](HWND h) {
    RECT r{};
    SendMessage(h, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
    return r;
  };
  // Cast to unsigned to compare with MAKELONG below: the low word is the left margin, the high
  // word the right one.
  auto margins = [](HWND h) { return static_cast<std::uintptr_t>(SendMessage(h, EM_GETMARGINS)); };
  for (DWORD style : {DWORD{ES_AUTOHSCROLL}, kMulti}) {
    SCOPED_TRACE(style == kMulti ? "multi-line" : "single-line");
    HWND h = edit(style, "", RECT{10, 10, 210, 60});
    RECT c{};
    GetClientRect(h, &c);
    // Read before anything is changed, these are the margins the font gives; the -1 entries and
    // the rectangle checks further down refer back to them.
    const auto font_margins = margins(h);
    const RECT font_rect = rect_of(h);
    EXPECT_EQ(font_rect.left, LOWORD(font_margins));
    EXPECT_EQ(font_rect.right, c.right - HIWORD(font_margins));

    // A local type with the same name as the keyboard Step above; inside this loop it hides that
    // one.
    struct Step {
      WPARAM which;
      int left, right;            // given
      int want_left, want_right;  // EM_GETMARGINS afterwards (-1: the font's)
    };
    // The steps build on each other. After 5 and 7, setting the left one to 9 leaves 9 and 7, then
    // setting the right one to 0 leaves 9 and 0. A changed order changes the expected values.
    const Step steps[] = {
        {EC_LEFTMARGIN | EC_RIGHTMARGIN, 5, 7, 5, 7},
        {EC_LEFTMARGIN, 9, 30, 9, 7},     // only the left one is given
        {EC_RIGHTMARGIN, 30, 0, 9, 0},
        {EC_USEFONTINFO, 40, 40, -1, -1},  // the font's margins again, the values ignored
    };
    for (const Step& st : steps) {
      SendMessage(h, EM_SETMARGINS, st.which, static_cast<LPARAM>(MAKELONG(st.left, st.right)));
      int l = st.want_left < 0 ? LOWORD(font_margins) : st.want_left;
      int r = st.want_right < 0 ? HIWORD(font_margins) : st.want_right;
      EXPECT_EQ(margins(h), static_cast<std::uintptr_t>(MAKELONG(l, r)));
      EXPECT_EQ(rect_of(h).left, l);
      EXPECT_EQ(rect_of(h).right, c.right - r);
    }

    // A multi-line edit takes the rectangle given, until it gets none or a new size.
    const RECT given{12, 4, 150, 40};
    SendMessage(h, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&given));
    // A single-line edit ignores EM_SETRECT and keeps the rectangle its font and margins give.
    EXPECT_EQ(rect_of(h), style == kMulti ? given : font_rect);
    // A null rectangle brings back the default one. It is checked before the next EM_SETRECTNP, so
    // that the later return to the default can come from the resize alone.
    SendMessage(h, EM_SETRECTNP, 0, 0);
    EXPECT_EQ(rect_of(h), font_rect);
    SendMessage(h, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&given));
    // The width really changes, from 200 to 190. The new size discards the rectangle given and
    // works out a fresh one from the font's margins and the new client area.
    SetWindowPos(h, nullptr, 0, 0, 190, 50, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(h, &c);
    EXPECT_EQ(rect_of(h), (RECT{font_rect.left, font_rect.top, c.right - HIWORD(font_margins), c.bottom}));
    DestroyWindow(h);
  }
}

TEST_F(EditControlTest, PositionsAndCharactersOfPoints) {
  HWND one = edit(ES_AUTOHSCROLL, "abc");
  HWND multi = edit(kMulti, "ab\r\ncd", RECT{10, 50, 210, 150});
  const RECT fr = control(one)->format_rect(), mfr = control(multi)->format_rect();
  // Measured with the control's own layout instead of a fixed number, so the expected positions
  // hold for whatever font the harness provides.
  const int x3 = fr.left + control(one)->layout().x_of("abc", 3);
  const int line = control(multi)->layout().line_height();
  // Packs a point as mouse messages do. A y of -2 travels as 0xFFFE, so the control has to read it
  // as a signed 16-bit value; read unsigned it would be 65534, far below the text instead of above
  // it.
  auto at = [](int x, int y) { return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y))); };
  struct Case {
    const char* name;
    HWND h;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    LRESULT expect;
  };
  const Case cases[] = {
      {"the first character", one, EM_POSFROMCHAR, 0, 0, MAKELONG(fr.left, 0)},
      {"just past the last character", one, EM_POSFROMCHAR, 3, 0, MAKELONG(x3, 0)},
      {"past the end", one, EM_POSFROMCHAR, 4, 0, -1},
      {"a character of the second line", multi, EM_POSFROMCHAR, 4, 0, MAKELONG(mfr.left, mfr.top + line)},
      {"right of the text: its end", one, EM_CHARFROMPOS, 0, at(190, 3), MAKELONG(3, 0)},
      {"left of the text: its start", one, EM_CHARFROMPOS, 0, at(0, 3), MAKELONG(0, 0)},
      {"above the control", one, EM_CHARFROMPOS, 0, at(3, -2), -1},
      {"below the last line: the last line's nearest", multi, EM_CHARFROMPOS, 0, at(190, 90), MAKELONG(6, 1)},
      {"right of the first line: its line break", multi, EM_CHARFROMPOS, 0, at(190, mfr.top + 1), MAKELONG(2, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SendMessage(c.h, c.msg, c.wp, c.lp), c.expect);
  }
}

TEST_F(EditControlTest, ATopLevelEditIsAtLeastOneLineHigh) {
  // Asks for a height of 3 with a border, too little for any row of text. The check is on the
  // client area, so the border must be added on top of the line height.
  HWND h = CreateWindowEx(0, kEditClass, "x", WS_POPUP | WS_BORDER, 10, 10, 100, 3, nullptr, 0);
  ASSERT_NE(h, nullptr);
  RECT c{};
  GetClientRect(h, &c);
  EXPECT_EQ(c.height(), control(h)->layout().line_height());
  DestroyWindow(h);
  // A child keeps the size its parent gave it.
  HWND child = edit(ES_AUTOHSCROLL, "x", RECT{10, 10, 110, 13});
  GetClientRect(child, &c);
  EXPECT_EQ(c.height(), 3);
}

// ---- Notifications ----

TEST_F(EditControlTest, UserEditsNotify) {
  HWND h = edit(ES_AUTOHSCROLL);
  focus(h);
  // Three characters, the last one Backspace, make three separate edits. Each brings its own
  // EN_UPDATE followed by EN_CHANGE, so the log has six entries in that order.
  type("ab\b");
  const std::vector<Notification> typed = {{kId, EN_UPDATE}, {kId, EN_CHANGE}, {kId, EN_UPDATE},
                                           {kId, EN_CHANGE}, {kId, EN_UPDATE}, {kId, EN_CHANGE}};
  EXPECT_EQ(take_notifications(), typed);
  EXPECT_EQ(SendMessage(h, EM_GETMODIFY), TRUE);
}

TEST_F(EditControlTest, TextFromCodeNotifiesAsThePlatformDoes) {
  const std::vector<Notification> update_change = {{kId, EN_UPDATE}, {kId, EN_CHANGE}};
  const std::vector<Notification> none;
  struct Case {
    const char* name;
    DWORD style;
    bool replace;  // EM_REPLACESEL, else WM_SETTEXT
    // Points at one of the two vectors declared above, which have to outlive the cases.
    const std::vector<Notification>* expect;
  };
  const Case cases[] = {
      {"WM_SETTEXT on a single-line edit", ES_AUTOHSCROLL, false, &update_change},
      {"WM_SETTEXT on a multi-line edit", kMulti, false, &none},
      {"EM_REPLACESEL on a single-line edit", ES_AUTOHSCROLL, true, &update_change},
      {"EM_REPLACESEL on a multi-line edit", kMulti, true, &update_change},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = edit(c.style, "abc");
    // Drops what creating the edit with text may have told, so the log holds the one message under
    // test.
    take_notifications();
    if (c.replace) SendMessage(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("x"));
    else SetWindowText(h, "from code");
    EXPECT_EQ(take_notifications(), *c.expect);
    DestroyWindow(h);
  }
}

TEST_F(EditControlTest, OtherMessagesFromCodeDoNotNotify) {
  HWND h = edit(ES_AUTOHSCROLL);
  // Setting the text by code notifies on a single-line edit but leaves the modified flag clear,
  // unlike typing, which sets it.
  SetWindowText(h, "from code");
  EXPECT_EQ(SendMessage(h, EM_GETMODIFY), FALSE);
  SendMessage(h, EM_SETSEL, 0, 4);
  SendMessage(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("by"));
  take_notifications();
  // Lower than the 7 bytes of "by code" already present: a new limit binds later input and does
  // not cut what stands there.
  SendMessage(h, EM_LIMITTEXT, 3);
  SendMessage(h, EM_SETREADONLY, TRUE);
  SendMessage(h, EM_SETMODIFY, FALSE);
  EXPECT_EQ(GetWindowText(h), "by code");
  EXPECT_TRUE(take_notifications().empty());
  SendMessage(h, EM_SETMODIFY, TRUE);
  EXPECT_EQ(SendMessage(h, EM_GETMODIFY), TRUE);
}

TEST_F(EditControlTest, FocusNotifiesAndSelectsNothingByItself) {
  HWND a = make(kEditClass, "", ES_AUTOHSCROLL, RECT{10, 10, 110, 30}, 1);
  HWND b = make(kEditClass, "abc", ES_AUTOHSCROLL, RECT{10, 40, 110, 60}, 2);
  take_notifications();
  SetFocus(a);
  SetFocus(b);
  // The edit that loses the focus tells it before the one that gains it does, so a parent that
  // tracks the focus by these codes ends with the right control.
  const std::vector<Notification> expect = {{1, EN_SETFOCUS}, {1, EN_KILLFOCUS}, {2, EN_SETFOCUS}};
  EXPECT_EQ(take_notifications(), expect);
  EXPECT_EQ(selection(b), std::make_pair(DWORD{0}, DWORD{0}));
  EXPECT_TRUE(GetWindowExtra<EditControl>(b)->focused());
  EXPECT_FALSE(GetWindowExtra<EditControl>(a)->focused());
}

// The parent's handler runs inside the edit's own processing. When it returns, the window and its
// control may be gone, so after each notification the edit must check that it still exists before
// touching its state.
TEST_F(EditControlTest, ParentMayDestroyTheEditWhileItIsTold) {
  for (UINT code : {EN_UPDATE, EN_CHANGE}) {
    // Static so that the handler below can read it without a capture; it is assigned anew for each
    // code.
    static UINT destroy_on;
    destroy_on = code;
    HWND h = edit(ES_AUTOHSCROLL);
    focus(h);
    on_command() = [](HWND control, UINT c) {
      if (c == destroy_on) DestroyWindow(control);
    };
    // The handler destroys the window during "a", so "b" is typed with no edit left to take it,
    // which must be harmless too.
    type("ab");
    EXPECT_FALSE(IsWindow(h));
    // The handler belongs to the harness, not to the window, so it is taken out before the next
    // pass makes a new edit.
    on_command() = nullptr;
  }
}

// ---- Mouse ----

TEST_F(EditControlTest, ClickPlacesTheCaretAndTakesTheFocus) {
  HWND h = edit(ES_AUTOHSCROLL, "hello world");
  struct Case {
    std::string prefix;
    DWORD caret;
  };
  // The last prefix is longer than the text: a click far right of it gives the end, 11.
  const Case cases[] = {{"", 0}, {"hel", 3}, {"hello w", 7}, {"hello world and beyond", 11}};
  for (const Case& c : cases) {
    click_at(h, point_after(h, c.prefix));
    EXPECT_EQ(selection(h), std::make_pair(c.caret, c.caret)) << "after '" << c.prefix << "'";
  }
  // The test never calls focus() or SetFocus, so the focus can have come just from the clicks.
  EXPECT_EQ(GetFocus(), h);
}

TEST_F(EditControlTest, DragAndShiftClickSelect) {
  HWND h = edit(ES_AUTOHSCROLL, "hello world");
  // A drag is press, move, release: the press sets the anchor at 2, the move carries the caret to
  // 7, and the release must give up the mouse capture, or later mouse input would keep going to
  // this edit.
  input::mouse_button(screen_point(h, point_after(h, "he")), input::Button::left, true);
  input::mouse_move(screen_point(h, point_after(h, "hello w")));
  input::mouse_button(screen_point(h, point_after(h, "hello w")), input::Button::left, false);
  PumpPendingMessages();
  EXPECT_EQ(selection(h), std::make_pair(DWORD{2}, DWORD{7}));
  EXPECT_EQ(GetCapture(), nullptr);

  click_at(h, point_after(h, "he"));
  // The true holds Shift: the plain click before it sets the anchor at 2, and this one extends
  // from there to 9.
  click_at(h, point_after(h, "hello wor"), true);
  EXPECT_EQ(selection(h), std::make_pair(DWORD{2}, DWORD{9}));
}

TEST_F(EditControlTest, DoubleClickSelectsTheWordUnderThePointer) {
  HWND h = edit(ES_AUTOHSCROLL, "alpha beta  gamma");
  struct Case {
    const char* name;
    std::string prefix;
    DWORD start, end;
  };
  // The text has words at 0 to 5, 6 to 10 and 12 to 17. The word stops before its trailing blank,
  // and the two blanks from 10 to 12 form a run of their own. Right of the text the last word is
  // taken, not an empty selection.
  const Case cases[] = {
      {"a word", "alpha b", 6, 10},
      {"the first word", "", 0, 5},
      {"a run of blanks", "alpha beta ", 10, 12},
      {"past the end: the last word", "alpha beta  gamma  ", 12, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input::double_click(screen_point(h, point_after(h, c.prefix)));
    PumpPendingMessages();
    EXPECT_EQ(selection(h), std::make_pair(c.start, c.end));
  }
}

TEST_F(EditControlTest, DoubleClickOnALineGivesItsLineToLineFromChar) {
  HWND h = edit(kMulti | ES_READONLY | ES_WANTRETURN, "one\r\ntwo three\r\nfour", RECT{10, 10, 310, 110});
  // The middle line starts at 5 and "two " takes 4 bytes, so "three" is 9 to 14. An owner can use
  // EM_LINEFROMCHAR with -1 right after the double click to learn which line was chosen.
  input::double_click(screen_point(h, point_after(h, "two t", 1)));
  PumpPendingMessages();
  EXPECT_EQ(selection(h), std::make_pair(DWORD{9}, DWORD{14}));
  EXPECT_EQ(SendMessage(h, EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 1);
}

// ---- Scrolling and wrapping ----

TEST_F(EditControlTest, AReplacementKeepsWhatFitsAndTellsTheChangeThenTheLimit) {
  const std::vector<Notification> told = {{kId, EN_UPDATE}, {kId, EN_CHANGE}, {kId, EN_MAXTEXT}};
  struct Case {
    const char* name;
    DWORD style;
    RECT r;
    bool paste;  // WM_PASTE of the text instead of EM_REPLACESEL
  };
  const Case cases[] = {
      {"a single-line edit without ES_AUTOHSCROLL", 0, RECT{10, 10, 72, 30}, false},
      {"a multi-line edit without ES_AUTOVSCROLL", ES_MULTILINE, RECT{10, 10, 72, 30}, false},
      {"a paste into a single-line edit without ES_AUTOHSCROLL", 0, RECT{10, 10, 72, 30}, true},
  };
  const std::string text = "abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = edit(c.style, "", c.r);
    take_notifications();
    // Sends the same text by whichever way the case names; it is called twice, first with room and
    // then with none.
    auto replace = [&] {
      if (!c.paste) return (void)SendMessage(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
      // The qualified name calls the Presenter class's own version, whatever the presenter in use
      // overrides.
      presenter_->Presenter::set_selection_text(Presenter::Selection::clipboard, text);
      SendMessage(h, WM_PASTE, 0, 0);
    };
    replace();
    std::string kept = GetWindowText(h);
    EXPECT_FALSE(kept.empty());
    EXPECT_LT(kept.size(), text.size());
    // How much fits depends on the font, so no count is fixed: what is kept must be a proper,
    // non-empty beginning of the text.
    EXPECT_EQ(kept, text.substr(0, kept.size()));
    EXPECT_EQ(take_notifications(), told);
    // Now nothing more fits: the text stays as it is, and the same is told.
    replace();
    EXPECT_EQ(GetWindowText(h), kept);
    EXPECT_EQ(take_notifications(), told);
    DestroyWindow(h);
  }
}

TEST_F(EditControlTest, WithoutAutoHScrollTypingStopsAtTheControlsWidth) {
  const std::string typed = "abcdefghijklmnopqrst";
  for (DWORD style : {DWORD{0}, ES_AUTOHSCROLL}) {
    SCOPED_TRACE(style ? "ES_AUTOHSCROLL" : "no ES_AUTOHSCROLL");
    HWND h = edit(style, "", RECT{10, 10, 72, 30});
    focus(h);
    type(typed);
    // The expected count is worked out apart from the control: the longest beginning of the typed
    // text whose measured width is not more than the format rectangle's.
    int width = control(h)->format_rect().width();
    std::size_t fits = 0;
    while (fits < typed.size() && TextWidth(nullptr, typed.substr(0, fits + 1)) <= width) ++fits;
    // Guards the test itself: if the whole text fitted, typing would stop nowhere and both styles
    // would look alike.
    ASSERT_LT(fits, typed.size());
    if (style) {
      EXPECT_EQ(GetWindowText(h), typed);
      // For a single-line edit this message counts characters, not lines, so a value above 0 says
      // the text has scrolled to the left.
      EXPECT_GT(SendMessage(h, EM_GETFIRSTVISIBLELINE), 0);
      EXPECT_FALSE(has(take_notifications(), EN_MAXTEXT));
    } else {
      EXPECT_EQ(GetWindowText(h), typed.substr(0, fits));
      EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE), 0);
      EXPECT_TRUE(has(take_notifications(), EN_MAXTEXT));
    }
    DestroyWindow(h);
  }
}

TEST_F(EditControlTest, WithoutAutoVScrollAMultiLineEditTakesNoMoreThanItsRowsShow) {
  const int lh = MetricsOf(nullptr).height;
  // The half row must not count: a row that is not fully visible gives no room for text.
  const int two_rows = 2 * lh + lh / 2;
  struct Case {
    const char* name;
    DWORD style;
    int width;
    const char* typed;     // typed, or
    const char* replaced;  // given by EM_REPLACESEL
    const char* expect;
    bool maxtext;
  };
  // With rows of six, typing fills "aaaa " and "bbbb c". Each further "c" would push its word to a
  // third row and is refused; the blank after them still goes in at the row's end, and the "d"s
  // are refused again. A replacement is cut before the CR LF that would open the third row, not
  // after it.
  const Case cases[] = {
      {"a third line is refused", ES_MULTILINE | ES_AUTOHSCROLL, 300, "a\rb\r", nullptr, "a\r\nb", true},
      {"two lines fit", ES_MULTILINE | ES_AUTOHSCROLL, 300, "a\rb", nullptr, "a\r\nb", false},
      {"wrapped rows count", ES_MULTILINE, 6 * TextWidth(nullptr, "a") + 8, "aaaa bbbb cccc dddd", nullptr,
       "aaaa bbbb c ", true},  // rows of six: what would start a third row is refused
      {"a replacement is cut to the rows", ES_MULTILINE | ES_AUTOHSCROLL, 300, nullptr, "one\r\ntwo\r\nthree",
       "one\r\ntwo", true},
      {"with ES_AUTOVSCROLL the text scrolls", ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, 300, "a\rb\rc", nullptr,
       "a\r\nb\r\nc", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND h = edit(c.style, "", RECT{10, 10, 10 + c.width, 10 + two_rows});
    focus(h);
    if (c.typed) type(c.typed);
    else SendMessage(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(c.replaced));
    EXPECT_EQ(GetWindowText(h), c.expect);
    EXPECT_EQ(has(take_notifications(), EN_MAXTEXT), c.maxtext);
    DestroyWindow(h);
  }
}

TEST_F(EditControlTest, ScrollCaretBringsTheCaretLineIntoView) {
  int lh = MetricsOf(nullptr).height;
  // Exactly five rows high, so a caret line below the view ends up as the fifth row: the first
  // visible line is then the caret's line minus 4.
  HWND h = edit(kMulti, "", RECT{10, 10, 310, 10 + 5 * lh});
  std::string text;
  for (int i = 0; i < 30; ++i) text += (i ? "\r\n" : "") + std::string("line ") + std::to_string(i);
  SetWindowText(h, text);
  LRESULT line20 = SendMessage(h, EM_LINEINDEX, 20);
  SendMessage(h, EM_SETSEL, line20, line20);
  EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE), 0);  // setting the selection does not scroll
  SendMessage(h, EM_SCROLLCARET);
  EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE), 16);
  LRESULT line2 = SendMessage(h, EM_LINEINDEX, 2);
  SendMessage(h, EM_SETSEL, line2, line2);
  SendMessage(h, EM_SCROLLCARET);
  EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE), 2);

  focus(h);
  key(VK_END, false, true);
  // Keys scroll by themselves, without EM_SCROLLCARET: the last line is 29, so 25 is the first one
  // shown.
  EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE), 25);
  key(VK_HOME, false, true);
  EXPECT_EQ(SendMessage(h, EM_GETFIRSTVISIBLELINE), 0);
}

TEST_F(EditControlTest, WrappedRowsAreNoLines) {
  // Ten characters fit a row; the hard line wraps after "aaaa bbbb ".
  int width = 2 + TextWidth(nullptr, "0123456789");
  HWND h = edit(ES_MULTILINE | ES_AUTOVSCROLL, "aaaa bbbb cccc dddd", RECT{10, 10, 10 + width, 100});
  // Wrapping comes from ES_MULTILINE without ES_AUTOHSCROLL; with that style the text would stay
  // on one row and the rest of this test would prove nothing.
  ASSERT_TRUE(control(h)->wraps());
  // Rows and lines are counted apart: the layout has two rows, starting at 0 and 10, while
  // EM_GETLINECOUNT and EM_LINEFROMCHAR know the one line that no CR LF has ended. The keys and
  // the mouse move by rows.
  EXPECT_EQ(control(h)->layout().row_starts(control(h)->text()), (std::vector<std::size_t>{0, 10}));
  EXPECT_EQ(SendMessage(h, EM_GETLINECOUNT), 1);
  focus(h);
  key(VK_DOWN);
  EXPECT_EQ(selection(h), std::make_pair(DWORD{10}, DWORD{10}));
  EXPECT_EQ(SendMessage(h, EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 0);
  click_at(h, point_after(h, "cc", 1));
  EXPECT_EQ(selection(h), std::make_pair(DWORD{12}, DWORD{12}));
  // Clicking past a wrapped row's end stays on that row.
  click_at(h, POINT{width - 2, MetricsOf(nullptr).height / 2});
  EXPECT_EQ(SendMessage(h, EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 0);
  // Position 10 is both the end of the first row and the start of the second, and the caret is
  // shown on the second. A click on the first row therefore has to stop before 10.
  EXPECT_LT(control(h)->caret(), 10u);
}

TEST_F(EditControlTest, CaretPositionForAPainter) {
  int lh = MetricsOf(nullptr).height;
  HWND h = edit(kMulti, "abc\r\nde", RECT{10, 10, 310, 10 + 2 * lh});
  RECT fr = control(h)->format_rect();
  struct Case {
    WPARAM pos;
    POINT at;
  };
  // In "abc\r\nde" the second line starts at 5, so position 7 is behind "de": x is measured from
  // that line's start, and y is one row down.
  const Case cases[] = {
      {2, {fr.left + TextWidth(nullptr, "ab"), fr.top}},
      {7, {fr.left + TextWidth(nullptr, "de"), fr.top + lh}},
  };
  for (const Case& c : cases) {
    SendMessage(h, EM_SETSEL, c.pos, static_cast<LPARAM>(c.pos));
    POINT p{};
    ASSERT_TRUE(control(h)->caret_position(&p)) << c.pos;
    EXPECT_EQ(p, c.at) << c.pos;
  }
  SetWindowText(h, "1\r\n2\r\n3\r\n4");
  SendMessage(h, EM_SETSEL, 9, 9);
  // A null pointer is allowed and asks just whether the caret is in view. In this text each line
  // takes 3 bytes with its break, so "4" begins at 9.
  EXPECT_FALSE(control(h)->caret_position(nullptr));  // line 4 lies below the two visible rows
  SendMessage(h, EM_SCROLLCARET);
  EXPECT_TRUE(control(h)->caret_position(nullptr));
}

// ---- The text model ----

TEST(EditTextTest, LineIndexFollowsEveryReplacement) {
  // A fixed seed makes each run use the same texts and replacements, so the round number in a
  // failure message leads back to the same case.
  std::mt19937 rng(20240607);
  // Half the characters are CR or LF, so replacements often split a CR LF pair or bring one
  // together at their edges. That is where a line index updated in place can go wrong.
  const char alphabet[] = {'a', 'b', '\r', '\n'};
  auto random_text = [&](std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s.push_back(alphabet[rng() % 4]);
    return s;
  };
  EditText text(true);
  std::string mirror = random_text(200);
  text.assign(mirror);
  for (int round = 0; round < 2000; ++round) {
    // The + 1 allows the end of the text, so appending is covered. The length drawn next is 0 to 5
    // and may reach past the end, which replace() has to cut for itself, as the mirror does with
    // std::min.
    std::size_t pos = rng() % (mirror.size() + 1);
    std::size_t len = rng() % 6;
    std::string insert = random_text(rng() % 6);
    text.replace(pos, len, insert);
    mirror.replace(pos, std::min(len, mirror.size() - pos), insert);
    ASSERT_EQ(text.text(), mirror);
    // The comparison is against an index built from nothing on the same text, so every replacement
    // must leave the same state as a full assign().
    EditText fresh(true);
    fresh.assign(mirror);
    // The counts are compared first, and a mismatch ends the test, so the loop below never asks
    // for a line that one of the two does not have.
    ASSERT_EQ(text.line_count(), fresh.line_count()) << "round " << round;
    for (std::size_t l = 0; l < fresh.line_count(); ++l)
      ASSERT_EQ(text.line_start(l), fresh.line_start(l)) << "round " << round;
  }
}

TEST(EditTextTest, OnlyCrLfEndsALine) {
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  };
  // A break ends a line and opens another, so two breaks give three lines and the empty text still
  // has one. In "a\r\r\nb" the second CR pairs with the LF, and the first stays part of the line's
  // text.
  const Case cases[] = {
      {"", {""}},
      {"a\r\nb", {"a", "b"}},
      {"a\rb\nc", {"a\rb\nc"}},
      {"a\r\r\nb", {"a\r", "b"}},
      {"\r\n\r\n", {"", "", ""}},
  };
  for (const Case& c : cases) {
    EditText t(true);
    t.assign(c.text);
    std::vector<std::string> lines;
    for (std::size_t l = 0; l < t.line_count(); ++l) lines.emplace_back(t.line_text(l));
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

}  // namespace
}  // namespace tvx
