// A second look at the controls as an owner and a user see them: the answers of the owner's
// messages at their edges, and what each notification carries (who sent it, its id, in which
// order), checked through the user's input.
#include <functional>
#include <string>
#include <vector>

#include "platform/list_controls_harness.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/messages.h"

namespace tvx {
namespace {

// Messages carry only integers, so the string's address travels in the LPARAM. The string must
// outlive the SendMessage call, as the literals passed below do.
LPARAM text_arg(const char* s) { return reinterpret_cast<LPARAM>(s); }

std::string window_text(HWND h) { return GetWindowText(h); }

// Everything a notification carries, as the owner receives it.
struct Heard {
  UINT msg = 0;
  int id = 0;
  UINT code = 0;
  HWND from = nullptr;
  // Compares all four fields, so comparing two vectors of Heard checks sender, id, code, number
  // and order of the notifications in one step.
  friend bool operator==(const Heard&, const Heard&) = default;
};

std::ostream& operator<<(std::ostream& os, const Heard& h) {
  // The code is printed as a signed number because WM_NOTIFY codes such as UDN_DELTAPOS are
  // negative values held in an unsigned field. std::dec has to come back after the message number,
  // or the id would be printed in hexadecimal.
  return os << "{msg 0x" << std::hex << h.msg << std::dec << ", id " << h.id << ", code " << static_cast<int>(h.code)
            << ", from " << h.from << "}";
}

// Adds a second owner window to the harness. Controls made with child() report to recorder_ and
// are read with take_heard(). Controls made with make() report to the harness's own owner and are
// read with take_commands(), take_deltas() or take_scrolls(). A test has to read from the side on
// which it created the control.
class ReviewControlsTest : public testing::ListControlsHarness {
 protected:
  static constexpr const char* kRecorderClass = "TvxReviewRecorder";

  void SetUp() override {
    ListControlsHarness::SetUp();
    heard().clear();
    RegisterClass(kRecorderClass, &ReviewControlsTest::recorder_proc);
    recorder_ = CreateWindowEx(0, kRecorderClass, "Recorder", WS_POPUP | WS_VISIBLE, 50, 50, 500, 400, nullptr, 0);
    ASSERT_NE(recorder_, nullptr);
    SendMessage(recorder_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
    SetActiveWindow(recorder_);
  }

  void TearDown() override {
    // Destroying the recorder destroys its child controls too. The record is cleared only after
    // that and after the pump, so anything they send on the way out does not reach the next test.
    DestroyWindow(recorder_);
    PumpPendingMessages();
    heard().clear();
    ListControlsHarness::TearDown();
  }

  // A control on the recording owner.
  HWND child(const char* cls, const char* text, DWORD style, RECT r, int id) {
    // The rectangle holds edges while CreateWindowEx wants a size: {10, 40, 210, 140} becomes a
    // control at (10, 40), 200 wide and 100 high.
    HWND h = CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.width(), r.height(),
                            recorder_, id);
    if (h) SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_), 0);
    return h;
  }

  // Hands over the record and leaves it empty, so each call returns only what arrived since the
  // last one. Tests also call it and drop the result, to forget the effects of their setup.
  static std::vector<Heard> take_heard() {
    std::vector<Heard> out;
    out.swap(heard());
    return out;
  }

  static Heard command(int id, UINT code, HWND from) { return Heard{WM_COMMAND, id, code, from}; }
  static Heard notify(int id, UINT code, HWND from) { return Heard{WM_NOTIFY, id, code, from}; }

  HWND recorder_ = nullptr;

 private:
  // The window procedure is static and has no fixture object to write to, so the record is a
  // static shared by all tests of this fixture. That is why SetUp and TearDown both clear it.
  static std::vector<Heard>& heard() {
    static std::vector<Heard> h;
    return h;
  }

  static LRESULT recorder_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) {
      // WM_COMMAND packs the id into the low word and the code into the high word of wParam, with
      // the sender's handle in lParam. LBN_SELCHANGE (1) from control 1020 arrives as 0x000103FC.
      heard().push_back(command(LOWORD(wp), HIWORD(wp), reinterpret_cast<HWND>(lp)));
      return 0;
    }
    if (msg == WM_NOTIFY) {
      auto* hdr = reinterpret_cast<NMHDR*>(lp);
      // The header's id and the message's wParam name the same control.
      EXPECT_EQ(static_cast<WPARAM>(hdr->idFrom), wp);
      // Copies the fields out, because the header belongs to the sender and need not outlive the
      // call.
      heard().push_back(notify(static_cast<int>(hdr->idFrom), hdr->code, hdr->hwndFrom));
      // Zero also matters as an answer: for UDN_DELTAPOS it lets the step go ahead, while a
      // nonzero value would stop it.
      return 0;
    }
    return DefWindowProc(hwnd, msg, wp, lp);
  }
};

// ---- The owner's messages at their edges ----

TEST_F(ReviewControlsTest, ListBoxAnswersAtItsEdges) {
  HWND lb = make(kListBoxClass, LBS_NOTIFY, RECT{10, 10, 210, 140}, 1051);
  for (const char* s : {"Pump", "Drum", "Tank"}) SendMessage(lb, LB_ADDSTRING, 0, text_arg(s));
  struct Case {
    const char* what;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    LRESULT answer;
  };
  // The rows share one list and depend on their order. "Compressor" lands at 3, making four items;
  // the insert at 9 changes nothing; deleting "Pump" leaves Drum, Tank and Compressor at 0 to 2.
  // That is why index 3 is a missing item in the last two rows.
  const Case cases[] = {
      // -1 appends without sorting; past the end is an error.
      {"insert at -1", LB_INSERTSTRING, static_cast<WPARAM>(-1), text_arg("Compressor"), 3},
      {"insert past the end", LB_INSERTSTRING, 9, text_arg("Valve"), LB_ERR},
      // Deleting answers the number of items left.
      {"delete", LB_DELETESTRING, 0, 0, 3},
      {"delete a missing item", LB_DELETESTRING, 7, 0, LB_ERR},
      {"select an item", LB_SETCURSEL, 1, 0, 1},
      // Removing the selection answers LB_ERR although nothing went wrong.
      {"select none", LB_SETCURSEL, static_cast<WPARAM>(-1), 0, LB_ERR},
      {"selection after select none", LB_GETCURSEL, 0, 0, LB_ERR},
      {"text length of a missing item", LB_GETTEXTLEN, 3, 0, LB_ERR},
      {"item data of a missing item", LB_GETITEMDATA, 3, 0, LB_ERR},
  };
  for (const Case& c : cases) EXPECT_EQ(SendMessage(lb, c.msg, c.wp, c.lp), c.answer) << c.what;
  // Changes made by message are not reported to the owner, even with LBS_NOTIFY set.
  EXPECT_TRUE(take_commands().empty());
}

TEST_F(ReviewControlsTest, SearchesWrapAroundToTheItemTheyStartedFrom) {
  // The search starts after the item given and ends with that item itself.
  struct Case {
    const char* cls;
    UINT add, find, find_exact, select, get_sel;
    LRESULT error;
  };
  const Case cases[] = {
      {kListBoxClass, LB_ADDSTRING, LB_FINDSTRING, LB_FINDSTRINGEXACT, LB_SELECTSTRING, LB_GETCURSEL, LB_ERR},
      {kComboBoxClass, CB_ADDSTRING, CB_FINDSTRING, CB_FINDSTRINGEXACT, CB_SELECTSTRING, CB_GETCURSEL, CB_ERR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    // The class names are compared as pointers, which works because the row holds the very same
    // constant.
    HWND h = make(c.cls, c.cls == kComboBoxClass ? CBS_DROPDOWNLIST : LBS_NOTIFY, RECT{10, 10, 210, 140}, 1052);
    for (const char* s : {"Alpha", "beta", "Gamma"}) SendMessage(h, c.add, 0, text_arg(s));
    // Starting after 1, the search visits Gamma, Alpha and then beta itself, so the match is found
    // only by wrapping around. Case is ignored, and a prefix is enough.
    EXPECT_EQ(SendMessage(h, c.find, 1, text_arg("BE")), 1);
    EXPECT_EQ(SendMessage(h, c.find_exact, 1, text_arg("BETA")), 1);
    // "bet" is only a prefix of "beta", and the exact search wants the whole text.
    EXPECT_EQ(SendMessage(h, c.find_exact, 2, text_arg("bet")), c.error);
    EXPECT_EQ(SendMessage(h, c.select, 2, text_arg("g")), 2);
    EXPECT_EQ(SendMessage(h, c.get_sel, 0, 0), 2);
    // Nothing found: the selection stays.
    EXPECT_EQ(SendMessage(h, c.select, static_cast<WPARAM>(-1), text_arg("Delta")), c.error);
    EXPECT_EQ(SendMessage(h, c.get_sel, 0, 0), 2);
    DestroyWindow(h);
  }
  EXPECT_TRUE(take_commands().empty());
}

TEST_F(ReviewControlsTest, ComboBoxSelectionAndItsTextFromCode) {
  HWND cb = make(kComboBoxClass, CBS_DROPDOWNLIST, RECT{10, 10, 160, 110}, 1098);
  for (const char* s : {"Carbon steel", "Stainless"}) SendMessage(cb, CB_ADDSTRING, 0, text_arg(s));
  struct Case {
    WPARAM select;
    LRESULT answer;
    const char* text;
  };
  // Valid selections stand between the failing ones, so each removal starts from a field that
  // really holds text and an empty result proves it was cleared.
  const Case cases[] = {
      {1, 1, "Stainless"},
      {0, 0, "Carbon steel"},
      {5, CB_ERR, ""},  // a missing item removes the selection
      {1, 1, "Stainless"},
      {static_cast<WPARAM>(-1), CB_ERR, ""},  // -1 removes it too, and empties the field
  };
  for (const Case& c : cases) {
    // The cast makes the last row show as -1 in a failure message instead of a huge unsigned
    // number.
    SCOPED_TRACE(static_cast<int>(c.select));
    EXPECT_EQ(SendMessage(cb, CB_SETCURSEL, c.select, 0), c.answer);
    EXPECT_EQ(window_text(cb), c.text);
  }
  // The answer is the number of items left. "Stainless" moves down to index 0, so index 1 no
  // longer exists for the next check.
  EXPECT_EQ(SendMessage(cb, CB_DELETESTRING, 0, 0), 1);
  EXPECT_EQ(SendMessage(cb, CB_GETLBTEXTLEN, 1, 0), CB_ERR);
  EXPECT_TRUE(take_commands().empty());
}

TEST_F(ReviewControlsTest, UpDownWithoutBuddyKeepsItsOwnPosition) {
  HWND ud = make(kUpDownClass, 0, RECT{341, 113, 352, 137}, 1136);
  // A new control runs from 100 at the bottom to 0 at the top, and stands at 0.
  EXPECT_EQ(SendMessage(ud, UDM_GETRANGE, 0, 0), MAKELONG(0, 100));
  EXPECT_EQ(SendMessage(ud, UDM_GETBUDDY, 0, 0), 0);
  EXPECT_EQ(SendMessage(ud, UDM_GETPOS, 0, 0), 0);
  struct Case {
    int set;
    LRESULT previous;
    LRESULT now;
  };
  // Each row starts where the one before ended, and the answer is the position after clamping: 250
  // is held at 100, so the next row reports 100 as previous, and -5 is held at 0.
  const Case cases[] = {{40, 0, 40}, {250, 40, 100}, {-5, 100, 0}, {7, 0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    EXPECT_EQ(SendMessage(ud, UDM_SETPOS, 0, MAKELONG(static_cast<WORD>(c.set), 0)), c.previous);
    // The high word of the answer is zero: no error.
    EXPECT_EQ(SendMessage(ud, UDM_GETPOS, 0, 0), c.now);
  }
  // Positions set from code are neither offered to the owner as a delta nor sent as a scroll
  // message.
  EXPECT_TRUE(take_deltas().empty());
  EXPECT_TRUE(take_scrolls().empty());
}

// ---- What the user's actions tell the owner ----

TEST_F(ReviewControlsTest, FocusMovingBetweenEditsTellsTheLoserFirst) {
  HWND first = child(kEditClass, "one", ES_AUTOHSCROLL, RECT{10, 10, 110, 30}, 1001);
  HWND second = child(kEditClass, "two", ES_AUTOHSCROLL, RECT{10, 40, 110, 60}, 1002);
  SetFocus(first);
  PumpPendingMessages();
  // Drops the notification of the first edit gaining focus, leaving only what the click causes.
  take_heard();
  click_at(second, POINT{5, 5});
  EXPECT_EQ(GetFocus(), second);
  EXPECT_EQ(take_heard(), (std::vector<Heard>{command(1001, EN_KILLFOCUS, first), command(1002, EN_SETFOCUS, second)}));
}

TEST_F(ReviewControlsTest, EachUserActionNamesItsControl) {
  HWND check = child(kButtonClass, "Insulated", BS_AUTOCHECKBOX, RECT{10, 10, 150, 30}, 1010);
  HWND list = child(kListBoxClass, "", LBS_NOTIFY, RECT{10, 40, 210, 140}, 1020);
  HWND combo = child(kComboBoxClass, "", CBS_DROPDOWNLIST | WS_VSCROLL, RECT{220, 10, 370, 110}, 1030);
  HWND spin = child(kUpDownClass, "", UDS_ARROWKEYS, RECT{380, 10, 391, 34}, 1040);
  for (const char* s : {"Shell", "Tube"}) {
    SendMessage(list, LB_ADDSTRING, 0, text_arg(s));
    SendMessage(combo, CB_ADDSTRING, 0, text_arg(s));
  }
  // Here the upper limit, 10, is above the lower, 0, so the upper arrow raises the position from 5
  // to 6, the opposite of the control's default range.
  SendMessage(spin, UDM_SETRANGE32, 0, 10);
  SendMessage(spin, UDM_SETPOS32, 0, 5);
  RECT item{};
  SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
  // The point comes from the item's own rectangle, so the click hits index 1 whatever the item
  // height is.
  POINT second_item{item.left + 20, item.top + item.height() / 2};

  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<Heard> heard;
  };
  // The rows run in order on the same controls. The double-click expects no LBN_SELCHANGE because
  // the row before it already selected that item.
  const std::vector<Case> cases = {
      {"click a check box", [&] { click_at(check, POINT{5, 5}); }, {command(1010, BN_CLICKED, check)}},
      {"click a list item", [&] { click_at(list, second_item); },
       {command(1020, LBN_SELCHANGE, list)}},
      {"double-click the selected item", [&] { double_click_at(list, second_item); },
       {command(1020, LBN_DBLCLK, list)}},
      {"arrow down on a closed drop-down list",
       [&] {
         // The key goes to the focused window, so the combo box takes focus first, and what that
         // causes is dropped before the key is pressed.
         SetFocus(combo);
         PumpPendingMessages();
         take_heard();
         key(VK_DOWN);
       },
       {command(1030, CBN_SELCHANGE, combo)}},
      {"click the upper arrow",
       [&] {
         RECT c{};
         GetClientRect(spin, &c);
         click_at(spin, POINT{c.width() / 2, c.height() / 4});
       },
       {notify(1040, UDN_DELTAPOS, spin)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    take_heard();
    c.act();
    // Codes are filtered together with their sender because the classes reuse numbers: 4 is
    // LBN_SETFOCUS for a list box but CBN_KILLFOCUS for a combo box.
    std::vector<Heard> got;
    // Focus changes are not what this table is about.
    for (const Heard& h : take_heard())
      if (!(h.msg == WM_COMMAND && h.from == list && (h.code == LBN_SETFOCUS || h.code == LBN_KILLFOCUS)) &&
          !(h.msg == WM_COMMAND && h.from == combo && (h.code == CBN_SETFOCUS || h.code == CBN_KILLFOCUS)) &&
          !(h.msg == WM_COMMAND && h.from == check && (h.code == BN_SETFOCUS || h.code == BN_KILLFOCUS)))
        got.push_back(h);
    EXPECT_EQ(got, c.heard);
  }
  // The notifications must match real changes: the combo box went from no selection to item 0, and
  // the up-down from 5 to 6.
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 6);
}

TEST_F(ReviewControlsTest, UserStepsInAnInvertedRangeGoTowardsTheTop) {
  // The default range puts 0 at the top: the upper arrow lowers the position.
  ShowWindow(recorder_, SW_HIDE);  // the clicks go to the harness's owner, which records the offers
  HWND ud = make(kUpDownClass, UDS_ARROWKEYS, RECT{341, 113, 352, 137}, 1136);
  SendMessage(ud, UDM_SETPOS, 0, 50);
  forget_all();
  RECT c{};
  GetClientRect(ud, &c);
  struct Case {
    POINT at;
    testing::DeltaNote offered;
    int after;
  };
  // An offer holds the id, the position before the step and the step itself: 50 with -1 gives 49,
  // then 49 with +1 gives 50. The second row relies on the first having run.
  const Case cases[] = {
      {POINT{c.width() / 2, c.height() / 4}, {1136, 50, -1}, 49},
      {POINT{c.width() / 2, c.height() * 3 / 4}, {1136, 49, 1}, 50},
  };
  for (const Case& k : cases) {
    click_at(ud, k.at);
    EXPECT_EQ(take_deltas(), std::vector<testing::DeltaNote>{k.offered});
    EXPECT_EQ(SendMessage(ud, UDM_GETPOS, 0, 0), k.after);
  }
}

TEST_F(ReviewControlsTest, ButtonTextAndChecksFromCodeSendNothing) {
  struct Case {
    DWORD style;
    WPARAM check;
    LRESULT after;
  };
  const Case cases[] = {
      {BS_AUTOCHECKBOX, BST_CHECKED, BST_CHECKED},
      {BS_AUTORADIOBUTTON, BST_CHECKED, BST_CHECKED},
      {BS_AUTO3STATE, BST_INDETERMINATE, BST_INDETERMINATE},
      {BS_AUTOCHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    HWND b = child(kButtonClass, "Old", c.style, RECT{10, 10, 150, 30}, 1011);
    take_heard();
    SendMessage(b, BM_SETCHECK, c.check, 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), c.after);
    EXPECT_TRUE(SetWindowText(b, "&New caption"));
    // The ampersand marks the access key when drawn, but it stays part of the window text.
    EXPECT_EQ(window_text(b), "&New caption");
    EXPECT_TRUE(take_heard().empty());
    DestroyWindow(b);
  }
}

TEST_F(ReviewControlsTest, MultipleSelectionListsReportEveryArrowKey) {
  // A multiple-selection list tells its owner of each arrow key, whether or not the selection
  // changes; a single-selection list only of a change.
  struct Step {
    UINT vk;
    bool shift;
    bool notified;
  };
  struct Case {
    const char* what;
    DWORD style;
    std::vector<Step> steps;
    std::vector<int> selected;
  };
  // In the single-selection row the first Down selects item 0, the second item 1, and Up returns
  // to 0. The last Up is already at the top, changes nothing and is not reported. In the Shift row
  // the first Down selects 0 and Shift+Down extends to 1, giving {0, 1}.
  const Case cases[] = {
      {"multiple: arrows move the caret only", LBS_MULTIPLESEL,
       {{VK_DOWN, false, true}, {VK_DOWN, false, true}, {VK_UP, false, true}, {VK_UP, false, true}}, {}},
      {"multiple: an arrow at the top still reports", LBS_MULTIPLESEL, {{VK_UP, false, true}}, {}},
      {"extended: an arrow selects the item it reaches", LBS_EXTENDEDSEL,
       {{VK_DOWN, false, true}, {VK_DOWN, false, true}, {VK_UP, false, true}, {VK_UP, false, true}}, {0}},
      {"extended: Shift+arrow extends", LBS_EXTENDEDSEL, {{VK_DOWN, false, true}, {VK_DOWN, true, true}}, {0, 1}},
      {"single: only a change reports", 0,
       {{VK_DOWN, false, true}, {VK_DOWN, false, true}, {VK_UP, false, true}, {VK_UP, false, false}}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND lb = child(kListBoxClass, "", LBS_NOTIFY | c.style, RECT{10, 10, 210, 140}, 1060);
    for (const char* s : {"Reactor", "Column", "Exchanger", "Vessel"}) SendMessage(lb, LB_ADDSTRING, 0, text_arg(s));
    SetFocus(lb);
    PumpPendingMessages();
    for (const Step& st : c.steps) {
      // Emptied before each key, so the focus notification does not count towards the first step
      // and every key is judged alone.
      take_heard();
      key(st.vk, st.shift);
      std::vector<Heard> expected;
      if (st.notified) expected.push_back(command(1060, LBN_SELCHANGE, lb));
      EXPECT_EQ(take_heard(), expected) << "key " << st.vk;
    }
    std::vector<int> selected;
    // The bound matches the four strings added above. LB_GETSEL answers a positive value for a
    // selected item, and an error is negative, so only values above zero count.
    for (int i = 0; i < 4; ++i)
      if (SendMessage(lb, LB_GETSEL, i, 0) > 0) selected.push_back(i);
    EXPECT_EQ(selected, c.selected);
    DestroyWindow(lb);
  }
}

}  // namespace
}  // namespace tvx
