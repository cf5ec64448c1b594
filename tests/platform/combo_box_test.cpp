// The combo box as its owner and its user see it: items and searches, the selection's text, the
// keys of the closed field, and the dropped list's opening, choosing and cancelling.
#include <string>
#include <vector>

#include "platform/list_controls_harness.h"
#include "platform/user/controls/combo_box.h"
#include "platform/user/font_metrics.h"
#include "platform/user/messages.h"

namespace tvx {
namespace {

using testing::ControlNote;

// Drives combo boxes by message, key and mouse, and checks the selection, the window text and the
// exact order of notifications the owner gets. make_combo() creates one and clears the record,
// take_commands() then returns what arrived since, and list_of() and dropped_item() find the
// dropped list and points in it. A recurring rule is that changes made from code are silent, while
// the user's moves in an open list are reported only when it closes. The later groups cover sizes,
// and the styles whose text lives in an edit field.
constexpr int kId = 1098;

// Passes the bare pointer. SendMessage returns only after the message is handled, so even the text
// of a temporary string lives long enough.
LPARAM text_arg(const char* s) { return reinterpret_cast<LPARAM>(s); }

void add_all(HWND cb, const std::vector<std::string>& items) {
  for (const auto& s : items) SendMessage(cb, CB_ADDSTRING, 0, text_arg(s.c_str()));
}

std::vector<std::string> items_of(HWND cb) {
  std::vector<std::string> out;
  LRESULT n = SendMessage(cb, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    // The length does not count the terminating null, hence the extra byte.
    std::vector<char> buf(static_cast<size_t>(SendMessage(cb, CB_GETLBTEXTLEN, i, 0)) + 1);
    SendMessage(cb, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(buf.data()));
    out.emplace_back(buf.data());
  }
  return out;
}

LRESULT cur_sel(HWND cb) { return SendMessage(cb, CB_GETCURSEL, 0, 0); }
bool dropped(HWND cb) { return SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0) != 0; }

class ComboBoxTest : public testing::ListControlsHarness {
 protected:
  // The rectangle is 100 high, which for the drop-down styles covers the field and the dropped
  // list together. The record is cleared so that a test starts without notifications from
  // creation.
  HWND make_combo(DWORD style = CBS_DROPDOWNLIST | WS_VSCROLL, int id = kId) {
    HWND cb = make(kComboBoxClass, style | WS_TABSTOP, RECT{20, 20, 170, 120}, id);
    forget_all();
    return cb;
  }
  // Carries kId, so a notification from a control with another id does not compare equal.
  static ControlNote note(UINT code) { return ControlNote{kId, code}; }
  static std::vector<ControlNote> notes(std::initializer_list<UINT> codes) {
    std::vector<ControlNote> v;
    for (UINT c : codes) v.push_back(note(c));
    return v;
  }
  // The list is a window of its own, reached through the object behind the combo box.
  static HWND list_of(HWND cb) { return GetWindowExtra<ComboBox>(cb)->list(); }
  // A point of an item in the dropped list, in screen coordinates.
  static POINT dropped_item(HWND cb, int index) {
    int h = static_cast<int>(SendMessage(cb, CB_GETITEMHEIGHT, 0, 0));
    // The middle of the row: with rows 13 high, item 2 gives y = 2 * 13 + 6 = 32. This holds while
    // the list is not scrolled, since the first visible item is not taken into account.
    return screen_point(list_of(cb), POINT{10, index * h + h / 2});
  }
};

// ---- Items and searches ----

TEST_F(ComboBoxTest, SortedAndUnsortedItems) {
  HWND sorted = make_combo(CBS_DROPDOWNLIST | CBS_SORT);
  HWND plain = make_combo(CBS_DROPDOWNLIST);
  for (HWND cb : {sorted, plain}) add_all(cb, {"PAD", "grade", "Floor", "MODULE"});
  // Sorting ignores case: "grade" comes between "Floor" and "MODULE", where a comparison by
  // character code would put it last.
  EXPECT_EQ(items_of(sorted), (std::vector<std::string>{"Floor", "grade", "MODULE", "PAD"}));
  EXPECT_EQ(items_of(plain), (std::vector<std::string>{"PAD", "grade", "Floor", "MODULE"}));
  // An insertion at an index is obeyed even in a sorted box, so "zz" stands at 1, out of order,
  // until it is deleted below.
  EXPECT_EQ(SendMessage(sorted, CB_INSERTSTRING, 1, text_arg("zz")), 1);
  // There are five items now, so index 5 is the first one past the end.
  EXPECT_EQ(SendMessage(sorted, CB_GETLBTEXTLEN, 5, 0), CB_ERR);
  // The answer is the number of items left, not the index deleted.
  EXPECT_EQ(SendMessage(sorted, CB_DELETESTRING, 1, 0), 4);
  EXPECT_EQ(SendMessage(sorted, CB_SETITEMDATA, 2, 77), CB_OKAY);
  EXPECT_EQ(SendMessage(sorted, CB_GETITEMDATA, 2, 0), 77);
  EXPECT_EQ(SendMessage(sorted, CB_GETITEMDATA, 9, 0), CB_ERR);
  // A new item goes before the one it equals but for case.
  EXPECT_EQ(SendMessage(sorted, CB_ADDSTRING, 0, text_arg("floor")), 0);
  EXPECT_EQ(items_of(sorted), (std::vector<std::string>{"floor", "Floor", "grade", "MODULE", "PAD"}));
}

TEST_F(ComboBoxTest, FindStringIsAPrefixSearchAndFindStringExactAWholeOneIgnoringCase) {
  HWND cb = make_combo();
  add_all(cb, {"Area 10", "area 1", "Area 2"});
  struct Case {
    int start;
    const char* text;
    LRESULT prefix;
    LRESULT exact;
  };
  // The search begins after the start index, and -1 begins at the top. From the top, "AREA 1" is a
  // prefix of "Area 10" at 0, but equals only "area 1" at 1. After index 1, "area" is first met at
  // 2, and no item is exactly that.
  const Case cases[] = {
      {-1, "AREA 1", 0, 1}, {0, "area 1", 1, 1}, {1, "area", 2, CB_ERR}, {-1, "area 3", CB_ERR, CB_ERR},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(cb, CB_FINDSTRING, static_cast<WPARAM>(c.start), text_arg(c.text)), c.prefix) << c.text;
    EXPECT_EQ(SendMessage(cb, CB_FINDSTRINGEXACT, static_cast<WPARAM>(c.start), text_arg(c.text)), c.exact) << c.text;
  }
}

TEST_F(ComboBoxTest, SelectStringSearchesAfterTheStartThenFromTheTop) {
  HWND cb = make_combo();
  add_all(cb, {"PAD", "pad module", "GRADE", "FLOOR"});
  struct Case {
    int start;
    const char* text;
    LRESULT answer;
    LRESULT selected_after;
  };
  // The rows share one box, so a failed search must show the selection left by the row before: "x"
  // keeps item 0 and the empty text keeps item 3.
  const Case cases[] = {
      {0, "pad", 1, 1},            // start 0: item 1 is searched first
      {-1, "PAD", 0, 0},           // -1: from the top
      {1, "pa", 0, 0},             // from item 2 to the end, then item 0
      {0, "x", CB_ERR, 0},         // nothing found: the selection stays
      {3, "fl", 3, 3},             // the start item itself comes last
      {0, "", CB_ERR, 3},          // an empty text selects nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(cb, CB_SELECTSTRING, static_cast<WPARAM>(c.start), text_arg(c.text)), c.answer) << c.text;
    EXPECT_EQ(cur_sel(cb), c.selected_after) << c.text;
  }
  EXPECT_EQ(GetWindowText(cb), "FLOOR");
  // Selecting from code sends no CBN_SELCHANGE; the owner made the change itself.
  EXPECT_TRUE(take_commands().empty());
}

TEST_F(ComboBoxTest, TheSelectionIsTheWindowTextOfADropDownList) {
  HWND cb = make_combo(CBS_DROPDOWNLIST | CBS_SORT);
  add_all(cb, {"GRADE", "PAD"});
  EXPECT_EQ(GetWindowText(cb), "");
  struct Case {
    WPARAM index;
    LRESULT answer;
    const char* text;
  };
  // Sorted, GRADE is 0 and PAD is 1. Index 2 is past the end: it answers CB_ERR and also clears
  // the selection. Index -1 clears it on purpose and answers CB_ERR as well, so that answer alone
  // does not tell the two apart.
  const Case cases[] = {
      {1, 1, "PAD"}, {0, 0, "GRADE"}, {2, CB_ERR, ""}, {1, 1, "PAD"}, {static_cast<WPARAM>(-1), CB_ERR, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(cb, CB_SETCURSEL, c.index, 0), c.answer);
    EXPECT_EQ(GetWindowText(cb), c.text);
    EXPECT_EQ(GetWindowTextLength(cb), static_cast<int>(std::string(c.text).size()));
  }
  // Setting the text selects the item of that text (in the item's letters), if there is one.
  EXPECT_EQ(SendMessage(cb, WM_SETTEXT, 0, text_arg("pad")), TRUE);
  EXPECT_EQ(GetWindowText(cb), "PAD");
  // Text that matches no item is refused and leaves the selection alone, unlike an index out of
  // range in CB_SETCURSEL.
  EXPECT_EQ(SendMessage(cb, WM_SETTEXT, 0, text_arg("FLOOR")), CB_ERR);
  EXPECT_EQ(cur_sel(cb), 1);
  // Deleting the selected item leaves no selection and no text.
  SendMessage(cb, CB_DELETESTRING, 1, 0);
  EXPECT_EQ(cur_sel(cb), CB_ERR);
  EXPECT_EQ(GetWindowText(cb), "");
  EXPECT_TRUE(take_commands().empty());
}

// ---- The closed field ----

TEST_F(ComboBoxTest, KeysOnTheClosedFieldChangeTheSelectionAndNotify) {
  HWND cb = make_combo();
  add_all(cb, {"a", "b", "c", "d"});
  SetFocus(cb);
  forget_all();
  struct Case {
    UINT vk;
    LRESULT selected;
    bool notified;
  };
  // The rows run on one box that starts with nothing selected, so the first Down picks item 0. At
  // either end, Down on 3 or Left on 0 moves nothing, and then nothing may be reported.
  const Case cases[] = {{VK_DOWN, 0, true}, {VK_DOWN, 1, true}, {VK_RIGHT, 2, true}, {VK_UP, 1, true},
                        {VK_END, 3, true},  {VK_DOWN, 3, false}, {VK_HOME, 0, true}, {VK_LEFT, 0, false}};
  for (const Case& c : cases) {
    key(c.vk);
    EXPECT_EQ(cur_sel(cb), c.selected) << c.vk;
    EXPECT_EQ(take_commands(), c.notified ? notes({CBN_SELCHANGE}) : notes({})) << c.vk;
    EXPECT_FALSE(dropped(cb));
  }
}

TEST_F(ComboBoxTest, TypingALetterSelectsTheNextItemStartingWithIt) {
  HWND cb = make_combo(CBS_DROPDOWNLIST | CBS_SORT);
  // In sorted order: FLOOR, GRADE, PAD, Pump. The first "p" finds PAD, the second goes on from
  // there to Pump, whatever the case of the letter.
  add_all(cb, {"GRADE", "PAD", "FLOOR", "Pump"});
  SetFocus(cb);
  forget_all();
  type("p");
  EXPECT_EQ(GetWindowText(cb), "PAD");
  type("P");
  EXPECT_EQ(GetWindowText(cb), "Pump");
  type("x");
  EXPECT_EQ(GetWindowText(cb), "Pump");
  // Three letters but two notifications: "x" matched nothing and changed nothing.
  EXPECT_EQ(take_commands(), notes({CBN_SELCHANGE, CBN_SELCHANGE}));
}

TEST_F(ComboBoxTest, DialogCodeAsksForAllKeysOnlyWhileDropped) {
  HWND cb = make_combo();
  add_all(cb, {"a"});
  EXPECT_EQ(SendMessage(cb, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
  SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
  // While the list is open the box claims all keys, so that Enter and Esc reach it and close the
  // list instead of being used by the dialog.
  EXPECT_EQ(SendMessage(cb, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS);
  SendMessage(cb, CB_SHOWDROPDOWN, FALSE, 0);
}

// ---- The dropped list ----

TEST_F(ComboBoxTest, ClickDropsTheListUnderTheFieldAndAClickOnAnItemChoosesIt) {
  HWND cb = make_combo();
  add_all(cb, {"GRADE", "PAD", "FLOOR"});
  SendMessage(cb, CB_SETCURSEL, 0, 0);
  click_screen(input::center_of(cb));
  EXPECT_EQ(GetFocus(), cb);
  // The click first gives the field the focus and then drops the list, and the owner hears of it
  // in that order.
  EXPECT_EQ(take_commands(), notes({CBN_SETFOCUS, CBN_DROPDOWN}));
  // The rest works on the open list, so the test stops here if there is none.
  ASSERT_TRUE(dropped(cb));
  HWND list = list_of(cb);
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(GetClassName(list), kComboLBoxClass);
  RECT field{}, drop{};
  GetWindowRect(cb, &field);
  GetWindowRect(list, &drop);
  EXPECT_EQ(drop.top, field.bottom);
  EXPECT_EQ(drop.left, field.left);
  // The dropped-down combo box as the template sized it: the field and the list, whatever the
  // three items fill.
  RECT asked{};
  SendMessage(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&asked));
  // The answer keeps the full 100 pixels of the created rectangle, although the visible list is
  // cut to its three items, as the next check shows.
  EXPECT_EQ(asked, (RECT{field.left, field.top, field.right, field.top + 100}));
  EXPECT_LT(drop.bottom, asked.bottom);

  click_screen(dropped_item(cb, 2));
  // The owner hears of the new selection first, then that it was accepted, then that the list has
  // closed.
  EXPECT_EQ(take_commands(), notes({CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
  EXPECT_FALSE(dropped(cb));
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(cur_sel(cb), 2);
  EXPECT_EQ(GetWindowText(cb), "FLOOR");
  EXPECT_EQ(GetFocus(), cb);
  // An open list takes the mouse, and closing it must give the mouse back.
  EXPECT_EQ(GetCapture(), nullptr);

  // Choosing the item that was already selected is no change of selection.
  click_screen(input::center_of(cb));
  click_screen(dropped_item(cb, 2));
  EXPECT_EQ(take_commands(), notes({CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, ADroppedListShowsWholeRowsWhateverTheCreatedHeight) {
  for (int height : {50, 61, 77, 100, 133}) {
    SCOPED_TRACE(height);
    // Made directly instead of through make_combo(), whose rectangle has a fixed height.
    HWND cb = make(kComboBoxClass, CBS_DROPDOWNLIST | WS_VSCROLL, RECT{20, 20, 170, 20 + height}, kId);
    // More items than the tallest case has room for, so the created height sets the number of rows
    // and not the item count.
    for (int i = 0; i < 30; ++i) SendMessage(cb, CB_ADDSTRING, 0, text_arg(std::to_string(i).c_str()));
    SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
    RECT rows{}, list{}, field{};
    GetClientRect(list_of(cb), &rows);
    GetWindowRect(list_of(cb), &list);
    GetWindowRect(cb, &field);
    const int item = static_cast<int>(SendMessage(cb, CB_GETITEMHEIGHT, 0, 0));
    // Guards the next check: a height of zero would also divide evenly.
    EXPECT_GT(rows.height(), 0);
    EXPECT_EQ(rows.height() % item, 0);  // no half row at the bottom
    // As many rows as the created height leaves room for under the field.
    EXPECT_LE(list.height(), height - field.height());
    // One more row would not fit. With the line above, this pins the number of rows to the largest
    // that the height allows.
    EXPECT_GT(list.height() + item, height - field.height());
    DestroyWindow(cb);
  }
}

TEST_F(ComboBoxTest, WhileDroppedTheFieldShowsTheHighlightedItem) {
  // The braces give both constants the type DWORD, so the list has a single element type.
  for (DWORD kind : {DWORD{CBS_DROPDOWNLIST}, DWORD{CBS_DROPDOWN}}) {
    SCOPED_TRACE(kind == CBS_DROPDOWN ? "drop-down" : "drop-down list");
    HWND cb = make_combo(kind | WS_VSCROLL);
    add_all(cb, {"alpha", "beta", "gamma", "delta"});
    SendMessage(cb, CB_SETCURSEL, 0, 0);
    SetFocus(cb);
    key(VK_F4);
    ASSERT_TRUE(dropped(cb));
    key(VK_DOWN);
    EXPECT_EQ(GetWindowText(cb), "beta");
    // The mouse part runs for the drop-down list alone; the keyboard part covers both kinds.
    if (kind == CBS_DROPDOWNLIST) {
      // The mouse over an item highlights it, and the field shows it.
      input::mouse_move(dropped_item(cb, 2));
      PumpPendingMessages();
      EXPECT_EQ(GetWindowText(cb), "gamma");
    }
    // Esc closes the list unchanged: the field shows the selection again.
    key(VK_ESCAPE);
    EXPECT_FALSE(dropped(cb));
    // The highlight had moved to another item, but the selection stayed at 0, and it is the
    // selection that decides the text once the list is closed.
    EXPECT_EQ(GetWindowText(cb), "alpha");
    DestroyWindow(cb);
  }
}

TEST_F(ComboBoxTest, KeysOpenMoveAndCloseTheList) {
  struct Case {
    const char* name;
    UINT open;
    bool open_with_alt;
    std::vector<UINT> moves;
    UINT close;
    std::vector<UINT> on_close;
    LRESULT selected;
  };
  // Sorted, the items are a, b, floor, z, and each row starts at b, index 1. One Down and Enter
  // gives 2; two Downs reach z, but Esc goes back to 1; End and F4 give 3, as F4 accepts just like
  // Enter. Closing without a move is accepted without CBN_SELCHANGE.
  const Case cases[] = {
      {"F4, Enter", VK_F4, false, {VK_DOWN}, VK_RETURN, {CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}, 2},
      {"Alt+Down, Esc", VK_DOWN, true, {VK_DOWN, VK_DOWN}, VK_ESCAPE, {CBN_SELENDCANCEL, CBN_CLOSEUP}, 1},
      {"F4, F4", VK_F4, false, {VK_END}, VK_F4, {CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}, 3},
      {"Alt+Up, Enter unmoved", VK_UP, true, {}, VK_RETURN, {CBN_SELENDOK, CBN_CLOSEUP}, 1},
      {"F4, typed letter, Enter", VK_F4, false, {'F'}, VK_RETURN, {CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}, 2},
  };
  for (const Case& c : cases) {
    HWND cb = make_combo(CBS_DROPDOWNLIST | CBS_SORT);
    add_all(cb, {"a", "b", "floor", "z"});
    SendMessage(cb, CB_SETCURSEL, 1, 0);
    SetFocus(cb);
    forget_all();
    key(c.open, false, false, c.open_with_alt);
    EXPECT_TRUE(dropped(cb)) << c.name;
    for (UINT vk : c.moves) {
      // 'F' among the moves is a marker for typing the letter, which searches the items; the other
      // values are sent as plain keys.
      if (vk == 'F') type("f");
      else key(vk);
    }
    // While dropped the keys move only the highlight: nothing is reported yet.
    EXPECT_EQ(take_commands(), notes({CBN_DROPDOWN})) << c.name;
    key(c.close);
    EXPECT_FALSE(dropped(cb)) << c.name;
    std::vector<ControlNote> expected;
    for (UINT code : c.on_close) expected.push_back(note(code));
    EXPECT_EQ(take_commands(), expected) << c.name;
    EXPECT_EQ(cur_sel(cb), c.selected) << c.name;
    DestroyWindow(cb);
  }
}

TEST_F(ComboBoxTest, AClickElsewhereClosesTheListWithoutChange) {
  HWND cb = make_combo();
  add_all(cb, {"GRADE", "PAD", "FLOOR"});
  SendMessage(cb, CB_SETCURSEL, 0, 0);
  click_screen(input::center_of(cb));
  // The mouse passing over an item highlights it; that is not yet a choice.
  input::mouse_move(dropped_item(cb, 2));
  PumpPendingMessages();
  // Drops the focus and drop-down notifications, leaving only what the click outside causes.
  forget_all();
  POINT away{input::center_of(owner_).x + 200, input::center_of(owner_).y + 150};
  click_screen(away);
  EXPECT_EQ(take_commands(), notes({CBN_SELENDCANCEL, CBN_CLOSEUP}));
  EXPECT_FALSE(dropped(cb));
  EXPECT_EQ(cur_sel(cb), 0);
  // The field had been showing the highlighted item and must return to the selected one.
  EXPECT_EQ(GetWindowText(cb), "GRADE");
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ComboBoxTest, LosingTheFocusClosesTheList) {
  HWND cb = make_combo();
  // This list box reports to the same owner under its own id, so its notifications are filtered
  // out below.
  HWND other = make(kListBoxClass, LBS_NOTIFY, RECT{300, 20, 400, 100}, 2000);
  add_all(cb, {"a", "b"});
  SetFocus(cb);
  key(VK_F4);
  forget_all();
  SetFocus(other);
  auto got = take_commands();
  std::vector<ControlNote> mine;
  for (const ControlNote& n : got)
    if (n.id == kId) mine.push_back(n);
  // The list is closed and its choice cancelled before the loss of focus is reported, so the owner
  // hears CBN_KILLFOCUS with the list already shut.
  EXPECT_EQ(mine, notes({CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
  EXPECT_FALSE(dropped(cb));
}

TEST_F(ComboBoxTest, ShowDropDownFromCodeReportsOnlyTheOpeningAndClosing) {
  HWND cb = make_combo();
  add_all(cb, {"a", "b"});
  SendMessage(cb, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0), TRUE);
  EXPECT_TRUE(dropped(cb));
  // A second request to show an open list changes nothing, and the record below has just one
  // CBN_DROPDOWN.
  SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_EQ(SendMessage(cb, CB_SHOWDROPDOWN, FALSE, 0), TRUE);
  EXPECT_FALSE(dropped(cb));
  // Closed from code, the list was neither accepted nor cancelled by the user, so no CBN_SELENDOK
  // or CBN_SELENDCANCEL is sent.
  EXPECT_EQ(take_commands(), notes({CBN_DROPDOWN, CBN_CLOSEUP}));
  EXPECT_EQ(cur_sel(cb), 1);
}

TEST_F(ComboBoxTest, TheListsCloseBoxClosesItUnchangedAndKeepsIt) {
  HWND cb = make_combo();
  add_all(cb, {"a", "b"});
  click_screen(input::center_of(cb));
  HWND list = list_of(cb);
  forget_all();
  // Left to the default handling, this command would end in destroying the list. The combo box
  // needs the window for the next opening, so it must turn the command into a cancel.
  PostMessage(list, WM_SYSCOMMAND, SC_CLOSE, 0);
  PumpPendingMessages();
  EXPECT_TRUE(IsWindow(list));
  EXPECT_FALSE(dropped(cb));
  EXPECT_EQ(take_commands(), notes({CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(ComboBoxTest, AHandlerMayDestroyTheComboWhileItCloses) {
  HWND cb = make_combo();
  add_all(cb, {"a", "b"});
  click_screen(input::center_of(cb));
  HWND list = list_of(cb);
  // Computed while the list exists, since the click itself will destroy it.
  POINT item = dropped_item(cb, 1);
  on_command([](HWND from, UINT code) {
    // CBN_SELCHANGE is the first of three notifications on closing, so the combo box is destroyed
    // with the rest still to come and must stop there.
    if (code == CBN_SELCHANGE) DestroyWindow(from);
  });
  click_screen(item);
  EXPECT_FALSE(IsWindow(cb));
  // The dropped list must go with its combo box, or it would stay on the screen without an owner.
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(GetCapture(), nullptr);
}

// ---- Geometry ----

TEST_F(ComboBoxTest, TheFieldIsOneLineHighAndTheTemplateHeightIsTheDroppedLists) {
  HWND cb = make_combo();
  for (int i = 0; i < 20; ++i) SendMessage(cb, CB_ADDSTRING, 0, text_arg(std::to_string(i).c_str()));
  // The field's item is a line of the font; the field adds its borders, 6 pixels.
  int field = static_cast<int>(SendMessage(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, 0, 0), MetricsOf(font_).height);
  EXPECT_GT(field, MetricsOf(font_).height);
  RECT r{};
  GetWindowRect(cb, &r);
  EXPECT_EQ(r.height(), field + 6);
  RECT drop{};
  SendMessage(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&drop));
  EXPECT_EQ(drop.height(), 100);
  SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
  // The rest of the height, in whole rows: twenty items would need more.
  RECT list{}, rows{};
  GetWindowRect(list_of(cb), &list);
  GetClientRect(list_of(cb), &rows);
  const int item = static_cast<int>(SendMessage(cb, CB_GETITEMHEIGHT, 0, 0));
  EXPECT_EQ(rows.height() % item, 0);
  // What remains for the list is the created 100 less the window of the field. The list fits into
  // it, and one more row would not.
  EXPECT_LE(list.height(), 100 - (field + 6));
  EXPECT_GT(list.height() + item, 100 - (field + 6));
  SendMessage(cb, CB_SHOWDROPDOWN, FALSE, 0);
  // A larger font makes a higher field; the dropped list keeps its height.
  SendMessage(cb, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor("MS Sans Serif", 14)), 0);
  int bigger = static_cast<int>(SendMessage(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  EXPECT_GT(bigger, field);
  GetWindowRect(cb, &r);
  EXPECT_EQ(r.height(), bigger + 6);
  SendMessage(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&drop));
  // The field grew and the list did not shrink to make up for it: if the field's item goes from 15
  // to 20, the whole becomes 105.
  EXPECT_EQ(drop.height(), 100 + (bigger - field));
}

TEST_F(ComboBoxTest, SetItemHeightOfTheFieldAddsItsBorders) {
  struct Case {
    DWORD style;
    int asked;
    LRESULT answer;
    int window_height;  // the field's (the combo box's window) afterwards
  };
  // The window is 6 higher than the item asked for: 20 gives 26 and 15 gives 21. Heights of 0 and
  // 256 are refused and leave the window as it was, so the last column is not used for them.
  const Case cases[] = {
      {CBS_DROPDOWNLIST, 20, CB_OKAY, 26},
      {CBS_DROPDOWN, 15, CB_OKAY, 21},
      {CBS_DROPDOWNLIST, 0, CB_ERR, 0},
      {CBS_DROPDOWNLIST, 256, CB_ERR, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    HWND cb = make_combo(c.style);
    RECT before{};
    GetWindowRect(cb, &before);
    EXPECT_EQ(SendMessage(cb, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), c.asked), c.answer);
    RECT r{};
    GetWindowRect(cb, &r);
    EXPECT_EQ(r.height(), c.answer == CB_OKAY ? c.window_height : before.height());
    if (c.answer == CB_OKAY) EXPECT_EQ(SendMessage(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), c.asked);
    DestroyWindow(cb);
  }
}

TEST_F(ComboBoxTest, AFewItemsDropAShorterList) {
  HWND cb = make_combo();
  // Opens, measures and closes again, so each call sees a list sized for the items present at that
  // moment.
  auto dropped_height = [&] {
    SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
    RECT r{};
    GetWindowRect(list_of(cb), &r);
    SendMessage(cb, CB_SHOWDROPDOWN, FALSE, 0);
    return r.height();
  };
  add_all(cb, {"a", "b"});
  int two = dropped_height();
  SendMessage(cb, CB_ADDSTRING, 0, text_arg("c"));
  // One item more makes the list higher by exactly one row; borders cancel out in the difference.
  EXPECT_EQ(dropped_height() - two, SendMessage(cb, CB_GETITEMHEIGHT, 0, 0));
}

// ---- The styles with an edit field ----

TEST_F(ComboBoxTest, ADropDownComboKeepsItsTextInItsEditField) {
  HWND cb = make_combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
  add_all(cb, {"alpha", "beta"});
  HWND edit = GetWindowExtra<ComboBox>(cb)->edit();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetClassName(edit), kEditClass);
  // The edit is a child window holding the text, so the text set on the combo box must be readable
  // from both.
  EXPECT_TRUE(IsChild(cb, edit));
  EXPECT_EQ(SetWindowText(cb, "free text"), TRUE);
  EXPECT_EQ(GetWindowText(cb), "free text");
  EXPECT_EQ(GetWindowText(edit), "free text");
  SendMessage(cb, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(GetWindowText(cb), "beta");
  SendMessage(cb, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(GetWindowText(cb), "");
  // Text set by the combo box itself is not an edit by the user.
  EXPECT_TRUE(take_commands().empty());
}

TEST_F(ComboBoxTest, TheEditStillShowsTheOldTextWhenTheKeyboardsSelChangeArrives) {
  for (DWORD style : {DWORD{CBS_DROPDOWN}, DWORD{CBS_SIMPLE}, DWORD{CBS_DROPDOWNLIST}}) {
    SCOPED_TRACE(style);
    HWND cb = make_combo(style);
    add_all(cb, {"alpha", "beta", "gamma"});
    SendMessage(cb, CB_SETCURSEL, 0, 0);
    SetFocus(cb);
    // Static because the handler captures nothing; it is set again in each round so that a value
    // from the round before cannot pass.
    static std::string seen;
    seen = "none";
    on_command([](HWND c, UINT code) {
      if (code == CBN_SELCHANGE) seen = GetWindowText(c);
    });
    key(VK_DOWN);
    // Removed before the checks and the next round, so that it records this one key press only.
    on_command(nullptr);
    EXPECT_EQ(cur_sel(cb), 1);
    // A drop-down list's text is its selection; an edit changes after the notification.
    EXPECT_EQ(seen, style == CBS_DROPDOWNLIST ? "beta" : "alpha");
    // By the time the key is handled, the edit has caught up, and all three styles show the new
    // item.
    EXPECT_EQ(GetWindowText(cb), "beta");
    DestroyWindow(cb);
  }
}

TEST_F(ComboBoxTest, CharactersSentToAComboWithAnEditAreTyped) {
  HWND cb = make_combo(CBS_DROPDOWN | CBS_AUTOHSCROLL);
  // Sent to the combo box, not to its edit, so the box has to pass the character on.
  SendMessage(cb, WM_CHAR, 'x', 0);
  SendMessage(cb, WM_CHAR, 'y', 0);
  EXPECT_EQ(GetWindowText(cb), "xy");
  // A different id, as the first combo box still exists beside it.
  HWND list_only = make_combo(CBS_DROPDOWNLIST, kId + 1);
  add_all(list_only, {"alpha", "beta"});
  SendMessage(list_only, WM_CHAR, 'b', 0);
  EXPECT_EQ(GetWindowText(list_only), "beta") << "a drop-down list searches its items";
}

TEST_F(ComboBoxTest, ASimpleComboShowsItsListAlwaysAndAClickSelects) {
  HWND cb = make(kComboBoxClass, CBS_SIMPLE, RECT{20, 20, 170, 120}, kId);
  add_all(cb, {"alpha", "beta", "gamma"});
  HWND list = list_of(cb);
  // In this style the list is a child inside the combo box, visible from the start, not a window
  // that drops.
  EXPECT_TRUE(IsChild(cb, list));
  EXPECT_TRUE(IsWindowVisible(list));
  RECT r{};
  GetWindowRect(cb, &r);
  // The window keeps the whole 100 pixels, because the list lies within it. In the drop-down
  // styles the window is only the field.
  EXPECT_EQ(r.height(), 100);
  forget_all();
  int h = static_cast<int>(SendMessage(cb, CB_GETITEMHEIGHT, 0, 0));
  // The middle of the third row, in the list's own client coordinates.
  click_at(list, POINT{10, 2 * h + h / 2});
  EXPECT_EQ(cur_sel(cb), 2);
  EXPECT_EQ(GetWindowText(cb), "gamma");
  std::vector<ControlNote> mine;
  // The click may bring other notifications too, such as those of the focus; just the selection
  // change has to occur, and once.
  for (const ControlNote& n : take_commands())
    if (n.code == CBN_SELCHANGE) mine.push_back(n);
  EXPECT_EQ(mine, notes({CBN_SELCHANGE}));
  // The request is answered with TRUE although there is nothing to drop, so the dropped state has
  // to be asked for separately.
  EXPECT_EQ(SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0), TRUE);
  EXPECT_FALSE(dropped(cb));
}

}  // namespace
}  // namespace tvx
