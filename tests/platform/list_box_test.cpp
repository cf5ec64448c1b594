// The list box as its owner and its user see it: items, searches, selection, notifications from
// the user's clicks and keys only, geometry, tab stops, and the check-list mode.
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/user/controls/list_box.h"
#include "platform/user/font_metrics.h"
#include "platform/user/messages.h"
#include "platform/list_controls_harness.h"

namespace tvx {
namespace {

using testing::ControlNote;

// Drives list box windows with messages, clicks and keys, and compares the answers with tables
// worked out by hand or with a simple model computed in the test. make_list() creates a list and
// clears the notes recorded so far; the test then acts on it, and take_commands() hands over the
// notifications that arrived since they were last taken or forgotten. Many tests end by checking
// that nothing arrived, because changes made from code must stay silent. The check-list tests
// build on the same fixture and add a check style to the list.
constexpr int kId = 1051;

// Passes on the answer of LB_ADDSTRING, the index where the text went: the end of a plain list,
// but the sorted place in one with LBS_SORT.
LRESULT add(HWND lb, const char* text) { return SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }

// Folds one byte at a time, so it can stand in for the list's own case folding with ASCII texts
// only. The tests with accented letters have their expected results written out instead.
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), ::tolower);
  return s;
}

// The order a sorted list keeps: case-insensitive, each new text before the texts it equals, so
// equal texts stand in the reverse of the order they were added.
std::vector<std::string> sorted_as_a_list_sorts(std::vector<std::string> texts) {
  // A stable sort leaves equal texts in the order it received them, so reversing first puts the
  // latest added in front: "a", "A" becomes "A", "a", and the sort keeps it so.
  std::reverse(texts.begin(), texts.end());
  std::stable_sort(texts.begin(), texts.end(),
                   [](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
  return texts;
}

void add_all(HWND lb, const std::vector<std::string>& items) {
  for (const auto& s : items) add(lb, s.c_str());
}

std::vector<std::string> texts(HWND lb) {
  std::vector<std::string> out;
  LRESULT n = SendMessage(lb, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    std::string s(static_cast<size_t>(SendMessage(lb, LB_GETTEXTLEN, i, 0)), '\0');
    // LB_GETTEXTLEN doesn't count the terminating null that LB_GETTEXT writes, so the buffer needs
    // one byte more; an empty item still gets a buffer of one byte.
    std::vector<char> buf(s.size() + 1);
    SendMessage(lb, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf.data()));
    out.emplace_back(buf.data());
  }
  return out;
}

// The rectangle is in client coordinates and moves with scrolling. The message's answer isn't
// looked at, so i must be an existing item.
RECT item_rect(HWND lb, int i) {
  RECT r{};
  SendMessage(lb, LB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
  return r;
}

// A point on an item's text, well clear of any check box.
POINT on_text(HWND lb, int i) {
  RECT r = item_rect(lb, i);
  return POINT{r.left + 60, r.top + r.height() / 2};
}

// The counterpart of on_text(): three pixels from the row's left edge lies within the check box.
// The check-list tests need both points to tell a click that marks from one that only selects.
POINT on_check_box(HWND lb, int i) {
  RECT r = item_rect(lb, i);
  return POINT{r.left + 3, r.top + r.height() / 2};
}

LPARAM text_arg(const char* s) { return reinterpret_cast<LPARAM>(s); }

class ListBoxTest : public testing::ListControlsHarness {
 protected:
  // Clearing the notes after creation means that a test's first take_commands() holds only what
  // the test caused. Lists made here share one control id, so a test with two lists can't tell
  // their notes apart by id. The default size is 200 by 130 pixels.
  HWND make_list(DWORD style = LBS_NOTIFY, RECT r = {10, 10, 210, 140}) {
    HWND lb = make(kListBoxClass, style, r, kId);
    forget_all();
    return lb;
  }
  static ControlNote note(UINT code) { return ControlNote{kId, code}; }
};

// ---- Items ----

TEST_F(ListBoxTest, SortedListInsertsInCaseInsensitiveOrderBeforeEqualItems) {
  struct Case {
    std::vector<std::string> added;
    std::vector<std::string> expected;
  };
  // Each text is added in turn, so the last of several equal ones ends up first. For x, y, X, Y,
  // x: X goes before x, Y before y, and the last x before X, which gives x, X, x, Y, y.
  const Case cases[] = {
      {{"pear", "Apple", "banana"}, {"Apple", "banana", "pear"}},
      // A new item goes before the items it equals but for case.
      {{"a", "A"}, {"A", "a"}},
      {{"alpha", "Alpha", "ALPHA", "beta"}, {"ALPHA", "Alpha", "alpha", "beta"}},
      {{"b", "A", "a", "B"}, {"a", "A", "B", "b"}},
      {{"x", "y", "X", "Y", "x"}, {"x", "X", "x", "Y", "y"}},
      // Character order, not numeric order; the empty text first.
      {{"10", "9", "1", "", "100"}, {"", "1", "10", "100", "9"}},
      // The locale's order: a space before letters, a hyphen weighing least of all.
      {{"a b", "a", "ab", "a-b"}, {"a", "a b", "ab", "a-b"}},
      {{"co-op", "coops", "coop"}, {"coop", "co-op", "coops"}},
      // Accented letters next to their base letter, in either case; punctuation before digits.
      {{"Zebra", "Uhr", "Über", "Ufer", "äpfel", "Apfel"}, {"Apfel", "äpfel", "Über", "Ufer", "Uhr", "Zebra"}},
      {{"über", "Üb"}, {"Üb", "über"}},
      {{"~tmp", "1st", "_a", "a"}, {"_a", "~tmp", "1st", "a"}},
      {{"ΩMEGA", "zeta", "ωmega", "Alpha"}, {"Alpha", "zeta", "ωmega", "ΩMEGA"}},
  };
  for (const Case& c : cases) {
    HWND lb = make_list(LBS_SORT);
    add_all(lb, c.added);
    EXPECT_EQ(texts(lb), c.expected);
    DestroyWindow(lb);
  }
}

// Compares the list with sorted_as_a_list_sorts(), first after 3000 inserts and again after 1000
// deletes, so that a slip in the place of a single item shows up as a difference.
TEST_F(ListBoxTest, LongSortedListsStayInOrderThroughInsertsAndDeletes) {
  // Thousands of items, many of them equal but for case, in a scrambled order.
  std::vector<std::string> added;
  // A fixed seed gives the same names on each run, so a failure can be repeated.
  unsigned seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after a few steps, so they are shifted out. With
    // 3000 names drawn from 700 numbers, each number comes up about four times, which gives plenty
    // of equal texts.
    std::string name = "Item " + std::to_string((seed >> 8) % 700);
    // Upper case for each third name makes items such as "ITEM 12" and "Item 12", equal but for
    // case, whose order shows which was added later.
    if (i % 3 == 0) std::transform(name.begin(), name.end(), name.begin(), ::toupper);
    added.push_back(name);
  }
  std::vector<std::string> expected = sorted_as_a_list_sorts(added);

  HWND lb = make_list(LBS_SORT);
  add_all(lb, added);
  EXPECT_EQ(texts(lb), expected);
  // Deletes items 2999, 2996 and so on down to 2. Going backwards, a delete moves only items
  // behind the ones still to be deleted, so i stays a valid index in both the list and the model.
  for (int i = static_cast<int>(expected.size()) - 1; i >= 0; i -= 3) {
    // The answer is the number of items left. The model still holds the deleted item at this
    // point, hence the minus one.
    ASSERT_EQ(SendMessage(lb, LB_DELETESTRING, static_cast<WPARAM>(i), 0), static_cast<LRESULT>(expected.size()) - 1);
    expected.erase(expected.begin() + i);
  }
  EXPECT_EQ(texts(lb), expected);
  // A search from the last item wraps to the first one.
  auto last = static_cast<WPARAM>(expected.size() - 1);
  EXPECT_EQ(SendMessage(lb, LB_FINDSTRING, last, text_arg(expected.front().c_str())), 0);
  // The last text may have equal ones before it, and a search from the top meets those first. The
  // expected index is therefore that of the first text equal to it but for case, not simply the
  // last index.
  EXPECT_EQ(SendMessage(lb, LB_FINDSTRINGEXACT, 0, text_arg(expected.back().c_str())),
            static_cast<LRESULT>(std::find_if(expected.begin(), expected.end(), [&](const std::string& s) {
                                   return lower(s) == lower(expected.back());
                                 }) - expected.begin()));
}

// Sorting and searching treat accents differently. The sort puts ÜBER and Überweisung among the U
// texts, yet a search for "U" passes over both and finds Ufer, item 4. An exact search also needs
// the whole text, so "üBERW" finds item 3 as a prefix and nothing as a whole.
TEST_F(ListBoxTest, SearchesCompareAsTheSortDoes) {
  HWND lb = make_list(LBS_SORT);
  add_all(lb, {"Ufer", "Überweisung", "ÜBER", "co-op", "Straße", "Ωmega"});
  ASSERT_EQ(texts(lb), (std::vector<std::string>{"co-op", "Straße", "ÜBER", "Überweisung", "Ufer", "Ωmega"}));
  struct Case {
    const char* text;
    LRESULT prefix;  // LB_FINDSTRING from the top
    LRESULT exact;   // LB_FINDSTRINGEXACT from the top
  };
  const Case cases[] = {
      {"über", 2, 2},        // case folded for an accented letter
      {"üBERW", 3, LB_ERR},
      {"ub", LB_ERR, LB_ERR},  // an accent is not its base letter
      {"U", 4, LB_ERR},
      {"co-", 0, LB_ERR},
      {"coop", LB_ERR, LB_ERR},  // the item's first four characters are "co-o"
      {"STRASSE", LB_ERR, LB_ERR},
      {"straße", 1, 1},
      {"ω", 5, LB_ERR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SendMessage(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), text_arg(c.text)), c.prefix);
    EXPECT_EQ(SendMessage(lb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text_arg(c.text)), c.exact);
  }
  // Selecting by a text selects what the prefix search finds.
  EXPECT_EQ(SendMessage(lb, LB_SELECTSTRING, static_cast<WPARAM>(-1), text_arg("üb")), 2);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
  DestroyWindow(lb);
}

// All nine texts begin with the same 15 characters but for case, "Reporting Assis", so a
// comparison that stopped there would find them equal. Their order and the search results depend
// on what comes after.
TEST_F(ListBoxTest, LongTextsThatShareABeginningSortAndSearchByAllTheirBytes) {
  const std::vector<std::string> added = {
      "Reporting Assistant Template B", "reporting assistant template a", "Reporting Assistant Templates",
      "Reporting Assistant",            "Reporting Assista",              "REPORTING ASSIST",
      "Reporting Assis",                "Reporting Assistant Template",   "reporting assistant template A",
  };
  std::vector<std::string> expected = sorted_as_a_list_sorts(added);
  HWND lb = make_list(LBS_SORT);
  add_all(lb, added);
  ASSERT_EQ(texts(lb), expected);

  // Searches compared with a plain scan of the sorted texts: after `start`, wrapping round.
  auto first_where = [&](auto matches, size_t start) -> LRESULT {
    // Starting k at 1 and ending at the size makes the start item the last one tried, as in the
    // list's own search. With nine items and start 8, the first looked at is item 0 and the last
    // is item 8.
    for (size_t k = 1; k <= expected.size(); ++k) {
      size_t i = (start + k) % expected.size();
      if (matches(lower(expected[i]))) return static_cast<LRESULT>(i);
    }
    return LB_ERR;
  };
  const std::string probes[] = {"reporting assis",
                                "Reporting Assist",
                                "reporting assista",
                                "Reporting Assistant Template",
                                "REPORTING ASSISTANT TEMPLATE A",
                                "reporting assistant templates",
                                "Reporting Assistant Tx"};
  for (const std::string& p : probes) {
    std::string lp = lower(p);
    size_t top = expected.size() - 1;  // "after the last item" is from the top
    // A text shorter than the probe compares as different, so it is never taken for a match.
    LRESULT prefix = first_where([&](const std::string& t) { return t.compare(0, lp.size(), lp) == 0; }, top);
    auto equal = [&](const std::string& t) { return t == lp; };
    // For "REPORTING ASSISTANT TEMPLATE A" the equal texts are items 5 and 6: from the top the
    // answer is 5, and from 5 on it is 6. "Reporting Assist" has one match, item 1, so searching
    // on from it comes round to 1 again.
    LRESULT exact = first_where(equal, top);
    EXPECT_EQ(SendMessage(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), text_arg(p.c_str())), prefix) << p;
    EXPECT_EQ(SendMessage(lb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text_arg(p.c_str())), exact) << p;
    // From the match on: the next equal text, or round to the same item (never a longer text).
    if (exact != LB_ERR)
      EXPECT_EQ(SendMessage(lb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(exact), text_arg(p.c_str())),
                first_where(equal, static_cast<size_t>(exact)))
          << p;
  }
}

TEST_F(ListBoxTest, AddStringAnswersThePlaceOfTheNewItem) {
  HWND sorted = make_list(LBS_SORT);
  HWND plain = make_list(0);
  struct Step {
    const char* text;
    LRESULT sorted_index;
    LRESULT plain_index;
  };
  // "M" goes before the "m" it equals but for case.
  const Step steps[] = {{"m", 0, 0}, {"c", 0, 1}, {"x", 2, 2}, {"M", 1, 3}, {"d", 1, 4}};
  // The sorted list grows as m; c m; c m x; c M m x; c d M m x. An answer holds only until the
  // next insert: "M" is told 1 but ends at 2 once "d" goes in before it. The plain list appends,
  // so its answers simply count up.
  for (const Step& s : steps) {
    EXPECT_EQ(add(sorted, s.text), s.sorted_index) << s.text;
    EXPECT_EQ(add(plain, s.text), s.plain_index) << s.text;
  }
  EXPECT_EQ(texts(sorted), (std::vector<std::string>{"c", "d", "M", "m", "x"}));
  EXPECT_EQ(texts(plain), (std::vector<std::string>{"m", "c", "x", "M", "d"}));
}

TEST_F(ListBoxTest, InsertStringNeverSorts) {
  HWND lb = make_list(LBS_SORT);
  add_all(lb, {"b", "d"});
  struct Step {
    WPARAM index;
    const char* text;
    LRESULT answer;
  };
  // From b, d the list becomes z b d, then z b d a, since -1 appends, then z b c d a. Index 9 is
  // past the end of the five items and is refused without adding anything.
  const Step steps[] = {{0, "z", 0}, {static_cast<WPARAM>(-1), "a", 3}, {2, "c", 2}, {9, "late", LB_ERR}};
  for (const Step& s : steps)
    EXPECT_EQ(SendMessage(lb, LB_INSERTSTRING, s.index, text_arg(s.text)), s.answer) << s.text;
  EXPECT_EQ(texts(lb), (std::vector<std::string>{"z", "b", "c", "d", "a"}));
}

TEST_F(ListBoxTest, BadIndexesAnswerLbErr) {
  HWND lb = make_list();
  add_all(lb, {"one", "two"});
  // The known text shows that a refused LB_GETTEXT leaves the caller's buffer alone.
  char buf[16] = "unchanged";
  RECT r{};
  // With items 0 and 1 in the list, 2 is the nearest index that must be refused. The last row has
  // a good index but a check state of 3, outside 0 to 2. LB_SETCURSEL with -1 is left out because
  // it clears the selection and yet answers LB_ERR.
  const struct {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
  } cases[] = {
      {LB_GETTEXT, 2, reinterpret_cast<LPARAM>(buf)},
      {LB_GETTEXT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(buf)},
      {LB_GETTEXTLEN, 2, 0},
      {LB_DELETESTRING, 5, 0},
      {LB_SETITEMDATA, 2, 7},
      {LB_GETITEMDATA, static_cast<WPARAM>(-3), 0},
      {LB_SETCURSEL, 2, 0},
      {LB_SETTOPINDEX, 2, 0},
      {LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r)},
      {LB_GETSEL, 9, 0},
      {LB_SETCARETINDEX, 2, 0},
      {LB_TVX_GETCHECK, 2, 0},
      {LB_TVX_SETCHECK, 0, 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SendMessage(lb, c.msg, c.wp, c.lp), LB_ERR) << "message 0x" << std::hex << c.msg;
  EXPECT_STREQ(buf, "unchanged");
  EXPECT_EQ(texts(lb), (std::vector<std::string>{"one", "two"}));
}

TEST_F(ListBoxTest, TextLengthAndItemData) {
  HWND lb = make_list();
  add_all(lb, {"", "Project Description\tFILE\t-"});
  EXPECT_EQ(SendMessage(lb, LB_GETTEXTLEN, 0, 0), 0);
  // A tab counts as one byte: 19 for the first part, 1, 4, 1 and 1 make 26.
  EXPECT_EQ(SendMessage(lb, LB_GETTEXTLEN, 1, 0), 26);
  EXPECT_EQ(texts(lb)[1], "Project Description\tFILE\t-");
  // The address serves only as a number as wide as a pointer and is never followed. Item data kept
  // in a narrower type would come back cut off.
  auto pointer_sized = static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(&lb));
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 1, 0), 0);
  EXPECT_EQ(SendMessage(lb, LB_SETITEMDATA, 1, pointer_sized), TRUE);
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 1, 0), pointer_sized);
  // The data travels with its item when others are inserted before it.
  SendMessage(lb, LB_INSERTSTRING, 0, text_arg("first"));
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 2, 0), pointer_sized);
}

// Without LBS_HASSTRINGS the lParam is a value to keep, not a pointer to text. LBS_SORT doesn't
// reorder the values here: 0x42 goes in after the larger 0x1234. LB_GETTEXT then copies the value
// itself and answers its size, and an exact search compares values.
TEST_F(ListBoxTest, OwnerDrawnListWithoutStringsKeepsTheValueGiven) {
  HWND lb = make_list(LBS_OWNERDRAWFIXED | LBS_SORT);
  EXPECT_EQ(SendMessage(lb, LB_ADDSTRING, 0, 0x1234), 0);
  EXPECT_EQ(SendMessage(lb, LB_ADDSTRING, 0, 0x0042), 1);
  EXPECT_EQ(SendMessage(lb, LB_GETITEMDATA, 0, 0), 0x1234);
  LPARAM got = 0;
  EXPECT_EQ(SendMessage(lb, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(&got)), static_cast<LRESULT>(sizeof(LPARAM)));
  EXPECT_EQ(got, 0x42);
  EXPECT_EQ(SendMessage(lb, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 0x42), 1);
}

TEST_F(ListBoxTest, DeletingAndResettingKeepTheSelectionConsistent) {
  HWND lb = make_list();
  add_all(lb, {"a", "b", "c", "d"});
  SendMessage(lb, LB_SETCURSEL, 2, 0);
  EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 0, 0), 3);  // the number left
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);     // still "c"
  EXPECT_EQ(SendMessage(lb, LB_DELETESTRING, 1, 0), 2);  // "c" itself
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
  // "b" and "d" are left, so this selects "d". The reset then has a live selection to drop, not
  // one that was already empty.
  SendMessage(lb, LB_SETCURSEL, 1, 0);
  SendMessage(lb, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(lb, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_TRUE(take_commands().empty());
}

// ---- Searches ----

TEST_F(ListBoxTest, FindStringStartsAfterTheItemGivenAndWrapsToTheTop) {
  HWND lb = make_list();
  add_all(lb, {"apple", "Banana", "apricot", "band", "cherry"});
  struct Case {
    int start;
    const char* prefix;
    LRESULT found;
  };
  // A search looks at the start item last: "ap" from 2 wraps to 0, and "cherry" from 4 comes back
  // to 4. A start past the end, such as 10, is accepted. The empty prefix finds nothing, although
  // every text begins with it.
  const Case cases[] = {
      {-1, "ap", 0}, {0, "ap", 2},  {2, "ap", 0},   {4, "ap", 0},        {-1, "BAN", 1}, {1, "ban", 3},
      {3, "ban", 1}, {-1, "x", LB_ERR}, {-1, "", LB_ERR}, {10, "ch", 4}, {4, "cherry", 4}, {-1, "cherryx", LB_ERR},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessage(lb, LB_FINDSTRING, static_cast<WPARAM>(c.start), text_arg(c.prefix)), c.found)
        << "start " << c.start << " prefix \"" << c.prefix << "\"";
}

TEST_F(ListBoxTest, FindStringExactMatchesWholeTextsIgnoringCase) {
  HWND lb = make_list();
  add_all(lb, {"band", "Banana", "BAND", ""});
  struct Case {
    int start;
    const char* text;
    LRESULT prefix;
    LRESULT exact;
  };
  // The empty text is where the two searches part: as a prefix it finds nothing, but as a whole
  // text it finds the empty item 3. "band" from item 0 goes on to "BAND" at 2, and from 2 it wraps
  // back to 0.
  const Case cases[] = {
      {-1, "ban", 0, LB_ERR}, {-1, "BANANA", 1, 1}, {0, "band", 2, 2},
      {2, "band", 0, 0},      {1, "banana", 1, 1},  {-1, "", LB_ERR, 3},
  };
  for (const Case& c : cases) {
    auto start = static_cast<WPARAM>(c.start);
    EXPECT_EQ(SendMessage(lb, LB_FINDSTRING, start, text_arg(c.text)), c.prefix) << c.start << " " << c.text;
    EXPECT_EQ(SendMessage(lb, LB_FINDSTRINGEXACT, start, text_arg(c.text)), c.exact) << c.start << " " << c.text;
  }
}

TEST_F(ListBoxTest, SelectStringSelectsWhatItFindsAndOtherwiseKeepsTheSelection) {
  HWND lb = make_list();
  add_all(lb, {"Costs", "Capital", "Schedule"});
  struct Case {
    int start;
    const char* prefix;
    LRESULT answer;
    LRESULT selected_after;
  };
  // The start comes from the message, not from the selection: "c" from item 1 passes "Schedule"
  // and wraps to "Costs" at 0. The failed "zz" then leaves 0 selected, and the failed empty text
  // leaves 2.
  const Case cases[] = {{-1, "ca", 1, 1}, {1, "c", 0, 0}, {-1, "zz", LB_ERR, 0}, {0, "s", 2, 2}, {-1, "", LB_ERR, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(lb, LB_SELECTSTRING, static_cast<WPARAM>(c.start), text_arg(c.prefix)), c.answer) << c.prefix;
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), c.selected_after) << c.prefix;
  }
  EXPECT_TRUE(take_commands().empty());
}

// ---- Selection and notifications ----

TEST_F(ListBoxTest, SelectionFromCodeSendsNothing) {
  HWND lb = make_list();
  add_all(lb, {"a", "b", "c"});
  EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 1, 0), 1);
  EXPECT_EQ(SendMessage(lb, LB_GETSEL, 1, 0), 1);
  EXPECT_EQ(SendMessage(lb, LB_GETSEL, 0, 0), 0);
  // Clearing answers LB_ERR although it worked, as Windows does.
  EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
  SendMessage(lb, LB_SETCURSEL, 2, 0);
  // An index past the end answers LB_ERR just as clearing with -1 does, but here the old selection
  // stays. The answer alone doesn't tell the two apart; LB_GETCURSEL does.
  EXPECT_EQ(SendMessage(lb, LB_SETCURSEL, 7, 0), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(take_commands().empty());
}

TEST_F(ListBoxTest, ClickSelectsTheItemTakesTheFocusAndNotifies) {
  HWND lb = make_list();
  add_all(lb, {"a", "b", "c"});
  click_at(lb, on_text(lb, 1));
  EXPECT_EQ(GetFocus(), lb);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);
  // The focus note comes first: the list takes the focus before it reports the new selection.
  EXPECT_EQ(take_commands(), (std::vector<ControlNote>{note(LBN_SETFOCUS), note(LBN_SELCHANGE)}));
  // The same item again changes nothing; below the last item is no item.
  click_at(lb, on_text(lb, 1));
  click_at(lb, POINT{20, item_rect(lb, 2).bottom + 5});
  EXPECT_TRUE(take_commands().empty());
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);
  click_at(lb, on_text(lb, 2));
  EXPECT_EQ(take_commands(), (std::vector<ControlNote>{note(LBN_SELCHANGE)}));
  // The press captures the mouse and the release must give it back, or later mouse input would go
  // on to this list.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ListBoxTest, DoubleClickNotifiesAfterSelecting) {
  HWND lb = make_list();
  add_all(lb, {"a", "b"});
  // Taking the focus beforehand and forgetting its note leaves only the notes of the double click
  // to compare.
  SetFocus(lb);
  forget_all();
  double_click_at(lb, on_text(lb, 1));
  EXPECT_EQ(take_commands(), (std::vector<ControlNote>{note(LBN_SELCHANGE), note(LBN_DBLCLK)}));
}

// Without LBS_NOTIFY the selection still moves, to item 1 by the click and to 0 by the double
// click, but neither LBN_SELCHANGE nor LBN_DBLCLK is sent. The second list exists to take the
// focus away; it has its own id, so its own notes can be filtered out.
TEST_F(ListBoxTest, WithoutNotifyStyleOnlyFocusChangesAreReported) {
  HWND lb = make_list(0);
  HWND other = make(kListBoxClass, LBS_NOTIFY, RECT{250, 10, 400, 100}, 2000);
  add_all(lb, {"a", "b"});
  click_at(lb, on_text(lb, 1));
  double_click_at(lb, on_text(lb, 0));
  SetFocus(other);
  std::vector<ControlNote> mine;
  for (const ControlNote& n : take_commands())
    if (n.id == kId) mine.push_back(n);
  EXPECT_EQ(mine, (std::vector<ControlNote>{note(LBN_SETFOCUS), note(LBN_KILLFOCUS)}));
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndNotifyOnlyOnChange) {
  // 130 client pixels hold 10 items of 13: a page moves 9.
  HWND lb = make_list(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, RECT{10, 10, 210, 10 + 10 * MetricsOf(font_).height});
  for (int i = 0; i < 30; ++i) add(lb, ("item " + std::to_string(100 + i)).c_str());
  SetFocus(lb);
  forget_all();
  struct Case {
    UINT vk;
    LRESULT selected;
    bool notified;
  };
  // The keys work on from one another. Down with nothing selected picks item 0, and Left and Right
  // act as Up and Down. Page Down goes 0, 9, 18 and Page Up back to 9. At either end a key that
  // can't move any further leaves the selection and sends nothing.
  const Case cases[] = {
      {VK_DOWN, 0, true},  {VK_DOWN, 1, true},  {VK_UP, 0, true},    {VK_UP, 0, false},   {VK_RIGHT, 1, true},
      {VK_LEFT, 0, true},  {VK_NEXT, 9, true},  {VK_NEXT, 18, true}, {VK_PRIOR, 9, true}, {VK_END, 29, true},
      {VK_END, 29, false}, {VK_DOWN, 29, false}, {VK_HOME, 0, true}, {VK_PRIOR, 0, false},
  };
  for (const Case& c : cases) {
    key(c.vk);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), c.selected) << "key " << c.vk;
    std::vector<ControlNote> expected;
    if (c.notified) expected.push_back(note(LBN_SELCHANGE));
    EXPECT_EQ(take_commands(), expected) << "key " << c.vk;
  }
}

TEST_F(ListBoxTest, TypingACharacterSelectsTheNextItemStartingWithIt) {
  HWND lb = make_list();
  add_all(lb, {"Alpha", "beta", "Bravo", "charlie", "Bingo"});
  SetFocus(lb);
  forget_all();
  struct Case {
    char typed;
    LRESULT selected;
  };
  // From nothing selected, then from each selection on, wrapping to the top.
  const Case cases[] = {{'b', 1}, {'B', 2}, {'b', 4}, {'b', 1}, {'a', 0}, {'z', 0}, {'C', 3}};
  for (const Case& c : cases) {
    type(std::string(1, c.typed));
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), c.selected) << c.typed;
  }
  auto notes = take_commands();
  // Seven characters are typed, but 'z' matches no item and leaves the selection at 0, so six
  // changes are reported.
  EXPECT_EQ(notes, std::vector<ControlNote>(6, note(LBN_SELCHANGE)));
}

TEST_F(ListBoxTest, AnswersArrowsAndCharactersToTheDialog) {
  HWND lb = make_list();
  // A dialog asks this before using a key itself. Without these two flags it would take the arrows
  // to move between controls and the characters as mnemonics, and the list would not get them.
  EXPECT_EQ(SendMessage(lb, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

// The notification is sent from within the list's own handling of the click, so the window is
// already gone when the handler returns. Whatever the list does after notifying must cope with
// that, and the mouse capture must not outlive the window.
TEST_F(ListBoxTest, NotificationHandlerMayDestroyTheList) {
  HWND lb = make_list();
  add_all(lb, {"a", "b"});
  on_command([](HWND from, UINT code) {
    if (code == LBN_SELCHANGE) DestroyWindow(from);
  });
  click_at(lb, on_text(lb, 1));
  EXPECT_FALSE(IsWindow(lb));
  EXPECT_EQ(GetCapture(), nullptr);
}

// ---- Geometry and scrolling ----

TEST_F(ListBoxTest, ItemsFollowTheFontAndAnExplicitHeight) {
  HWND lb = make_list();
  add_all(lb, {"a", "b", "c"});
  int h = MetricsOf(font_).height;
  EXPECT_EQ(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0), h);
  RECT client{};
  GetClientRect(lb, &client);
  // Rows are stacked from the top of the client area over its full width: with a height of 13,
  // item 2 runs from 26 to 39.
  EXPECT_EQ(item_rect(lb, 2), (RECT{0, 2 * h, client.right, 3 * h}));
  // 255 is the greatest item height the message takes, so 256 is refused and the height stays as
  // it was.
  EXPECT_EQ(SendMessage(lb, LB_SETITEMHEIGHT, 0, 256), LB_ERR);
  EXPECT_EQ(SendMessage(lb, LB_SETITEMHEIGHT, 0, 20), LB_OKAY);
  EXPECT_EQ(item_rect(lb, 1), (RECT{0, 20, client.right, 40}));
  // A font set later keeps the height the owner chose.
  SendMessage(lb, WM_SETFONT, reinterpret_cast<WPARAM>(FontFor("MS Sans Serif", 12)), 0);
  EXPECT_EQ(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0), 20);
}

TEST_F(ListBoxTest, ItemFromPointGivesTheNearestItemAndWhetherThePointIsOnIt) {
  HWND lb = make_list();
  add_all(lb, {"a", "b", "c"});
  int h = MetricsOf(font_).height;
  struct Case {
    POINT p;
    WORD index;
    WORD outside;
  };
  const Case cases[] = {
      {{5, 1}, 0, 0}, {{5, h + 1}, 1, 0}, {{5, 2 * h + h / 2}, 2, 0}, {{5, 5 * h}, 2, 1}, {{5, -4}, 0, 1},
  };
  for (const Case& c : cases) {
    // The cast keeps 16 bits, so -4 travels as 0xFFFC. The list has to read it back as a signed
    // number; taken as 65532 it would lie far below the items and give item 2 instead of 0.
    LPARAM at = MAKELONG(static_cast<WORD>(c.p.x), static_cast<WORD>(c.p.y));
    auto r = static_cast<std::uintptr_t>(SendMessage(lb, LB_ITEMFROMPOINT, 0, at));
    // The low word is the index and the high word is 1 when the point is not on an item. At 5 * h,
    // below the three rows, the answer is item 2 with 1.
    EXPECT_EQ(LOWORD(r), c.index) << c.p.y;
    EXPECT_EQ(HIWORD(r), c.outside) << c.p.y;
  }
}

TEST_F(ListBoxTest, ItemFromPointOutsideTheListGivesTheNearestItemInView) {
  int h = MetricsOf(font_).height;
  // Five rows shown of twelve items, scrolled so that items 3 to 7 show.
  HWND lb = make_list(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, RECT{10, 10, 210, 10 + 5 * h});
  for (int i = 0; i < 12; ++i) add(lb, std::to_string(i).c_str());
  SendMessage(lb, LB_SETTOPINDEX, 3, 0);
  struct Case {
    const char* name;
    POINT p;
    WORD index;
    WORD outside;
  };
  // The nearest item is sought among the rows in view, so far below the list it is 7 and not the
  // last item, 11. Beside the list the height still picks the row: 2 * h + 1 is the third row,
  // item 3 + 2 = 5, but it counts as outside.
  const Case cases[] = {
      {"on the second row shown", {5, h + 1}, 4, 0},
      {"below the list", {5, 5 * h + 40}, 7, 1},
      {"far below the list", {5, 30 * h}, 7, 1},
      {"above the list", {5, -3 * h}, 3, 1},
      {"right of the third row", {400, 2 * h + 1}, 5, 1},
      {"left of the first row", {-20, 1}, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LPARAM at = MAKELONG(static_cast<WORD>(c.p.x), static_cast<WORD>(c.p.y));
    auto r = static_cast<std::uintptr_t>(SendMessage(lb, LB_ITEMFROMPOINT, 0, at));
    EXPECT_EQ(LOWORD(r), c.index);
    EXPECT_EQ(HIWORD(r), c.outside);
  }
}

// These two messages answer 1 for success, unlike LB_SETTOPINDEX or LB_SETITEMHEIGHT, which answer
// LB_OKAY, that is 0. A caller that tests for LB_OKAY would take their success for a failure.
TEST_F(ListBoxTest, SuccessfulItemMessagesAnswerTrue) {
  HWND lb = make_list();
  add_all(lb, {"one", "two"});
  RECT r{};
  EXPECT_EQ(SendMessage(lb, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r)), TRUE);
  EXPECT_GT(r.height(), 0);
  EXPECT_EQ(SendMessage(lb, LB_SETITEMDATA, 0, 5), TRUE);
}

TEST_F(ListBoxTest, TopIndexStaysWithinTheItems) {
  int h = MetricsOf(font_).height;
  HWND lb = make_list(LBS_NOTIFY, RECT{10, 10, 210, 10 + 5 * h});
  for (int i = 0; i < 12; ++i) add(lb, std::to_string(i).c_str());
  struct Case {
    WPARAM asked;
    LRESULT top;
  };
  // Five rows show: the last page starts at item 7.
  const Case cases[] = {{3, 3}, {9, 7}, {0, 0}, {11, 7}};
  for (const Case& c : cases) {
    // A top index that would leave blank rows below the items is pulled back, yet still answers
    // LB_OKAY: asking for 9 gives 7, since 12 - 5 = 7.
    EXPECT_EQ(SendMessage(lb, LB_SETTOPINDEX, c.asked, 0), LB_OKAY);
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), c.top) << c.asked;
  }
  // Selecting an item below the visible ones scrolls it into view.
  SendMessage(lb, LB_SETTOPINDEX, 0, 0);
  SendMessage(lb, LB_SETCURSEL, 6, 0);
  // The list scrolls just far enough for the item to become the bottom row: 6 - 5 + 1 = 2, which
  // puts item 6 in the fifth row, at 4 * h.
  EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), 2);
  EXPECT_EQ(item_rect(lb, 6).top, 4 * h);
}

TEST_F(ListBoxTest, WheelAndScrollRequestsMoveTheTopItem) {
  int h = MetricsOf(font_).height;
  HWND lb = make_list(LBS_NOTIFY | WS_VSCROLL, RECT{10, 10, 210, 10 + 5 * h});
  for (int i = 0; i < 20; ++i) add(lb, std::to_string(i).c_str());
  SetFocus(lb);
  struct Step {
    int wheel;  // notches, negative down; 0 = a scroll request instead
    WORD request;
    LRESULT top;
  };
  // One wheel notch moves three rows, so the top goes 3, 9, then back to 6. A page here is the
  // full five rows, 7 to 12, unlike the page keys, which move one row less than the list shows.
  // The next page stops at 20 - 5 = 15.
  const Step steps[] = {{-1, 0, 3}, {-2, 0, 9}, {1, 0, 6},  {0, SB_LINEDOWN, 7}, {0, SB_PAGEDOWN, 12},
                        {0, SB_PAGEDOWN, 15}, {0, SB_TOP, 0}, {0, SB_BOTTOM, 15}, {0, SB_LINEUP, 14}};
  for (const Step& s : steps) {
    if (s.wheel != 0) {
      // One notch is 120 units. The wheel goes in as input and takes effect only when the queue is
      // pumped, while WM_VSCROLL is sent straight to the list.
      input::mouse_wheel(input::center_of(lb), s.wheel * 120);
      PumpPendingMessages();
    } else {
      SendMessage(lb, WM_VSCROLL, s.request, 0);
    }
    EXPECT_EQ(SendMessage(lb, LB_GETTOPINDEX, 0, 0), s.top);
  }
  // Scrolling moves the view only and must not select anything.
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, HorizontalExtentBoundsTheHorizontalScroll) {
  HWND lb = make_list(LBS_NOTIFY | WS_HSCROLL);
  EXPECT_EQ(SendMessage(lb, LB_GETHORIZONTALEXTENT, 0, 0), 0);
  SendMessage(lb, LB_SETHORIZONTALEXTENT, 500, 0);
  EXPECT_EQ(SendMessage(lb, LB_GETHORIZONTALEXTENT, 0, 0), 500);
  RECT c{};
  GetClientRect(lb, &c);
  // The offset is read from the control's own object. The pointer belongs to the window and is
  // good only while the window exists.
  auto* state = GetWindowExtra<ListBox>(lb);
  ASSERT_NE(state, nullptr);
  SendMessage(lb, WM_HSCROLL, SB_RIGHT, 0);
  // The furthest position shows the right end of the extent at the right edge: with a client 200
  // wide that is 500 - 200 = 300.
  EXPECT_EQ(state->horizontal_offset(), 500 - c.width());
  // A narrower extent pulls the scroll position back.
  SendMessage(lb, LB_SETHORIZONTALEXTENT, c.width() + 10, 0);
  EXPECT_EQ(state->horizontal_offset(), 10);
  SendMessage(lb, LB_SETHORIZONTALEXTENT, 0, 0);
  EXPECT_EQ(state->horizontal_offset(), 0);
}

TEST_F(ListBoxTest, AHorizontalBarShowsOnlyWhileTheItemsAreWiderThanTheList) {
  HWND lb = make_list(LBS_NOTIFY | WS_HSCROLL | WS_VSCROLL);
  add_all(lb, {"a", "b"});
  // The style bit follows the bar, not the style given at creation: the list clears it while the
  // bar is hidden and sets it again when the bar shows.
  auto has_bar = [&] { return (GetWindowLongPtr(lb, GWL_STYLE) & WS_HSCROLL) != 0; };
  auto client_height = [&] {
    RECT c{};
    GetClientRect(lb, &c);
    return c.height();
  };
  // Measured before any extent is set, so with the bar hidden. The comparison with the window's
  // height at the end proves that no strip was already missing from it.
  const int full = client_height();
  struct Step {
    WPARAM extent;
    bool bar;
  };
  // The list is 200 wide; the bar comes with an extent past its width and goes again.
  const Step steps[] = {{0, false}, {1000, true}, {150, false}, {400, true}, {0, false}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.extent);
    SendMessage(lb, LB_SETHORIZONTALEXTENT, st.extent, 0);
    EXPECT_EQ(has_bar(), st.bar);
    // Hidden, the bar gives its strip back to the items.
    if (st.bar) EXPECT_LT(client_height(), full);
    else EXPECT_EQ(client_height(), full);
  }
  RECT w{};
  GetWindowRect(lb, &w);
  EXPECT_EQ(full, w.height());  // no border: the whole height is the list's
  DestroyWindow(lb);
}

TEST_F(ListBoxTest, TabStopsAreDialogUnitsOfTheOwnersFont) {
  int cx = DialogBaseUnits(font_).cx;  // one dialog unit is a quarter of this
  HWND lb = make_list(LBS_NOTIFY | LBS_USETABSTOPS);
  auto* state = GetWindowExtra<ListBox>(lb);
  ASSERT_NE(state, nullptr);
  // Without LB_SETTABSTOPS: every 32 dialog units.
  EXPECT_EQ(state->tab_stops(), std::vector<int>{8 * cx});
  struct Case {
    std::vector<int> dlu;
    std::vector<int> px;
  };
  const Case cases[] = {
      {{12}, {3 * cx}},                 // one value: stops at its multiples
      {{48, 80}, {12 * cx, 20 * cx}},   // several: those positions
      {{}, {8 * cx}},                   // none: the default again
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(lb, LB_SETTABSTOPS, c.dlu.size(), reinterpret_cast<LPARAM>(c.dlu.data())), TRUE);
    EXPECT_EQ(state->tab_stops(), c.px);
  }
  HWND plain = make_list(LBS_NOTIFY);
  int one = 12;
  // Without LBS_USETABSTOPS the list refuses tab stops, even a valid one.
  EXPECT_EQ(SendMessage(plain, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&one)), FALSE);
}

// ---- Multiple selection ----

TEST_F(ListBoxTest, SelectionCountMessagesBelongToMultipleSelectionLists) {
  HWND single = make_list();
  add_all(single, {"a", "b"});
  int buf[4] = {};
  EXPECT_EQ(SendMessage(single, LB_GETSELCOUNT, 0, 0), LB_ERR);
  EXPECT_EQ(SendMessage(single, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(buf)), LB_ERR);
  EXPECT_EQ(SendMessage(single, LB_SETSEL, TRUE, 0), LB_ERR);

  HWND multi = make_list(LBS_NOTIFY | LBS_MULTIPLESEL);
  add_all(multi, {"a", "b", "c", "d"});
  // The refusal works the other way round too: a multiple-selection list has no single selection
  // to set, so LB_SETCURSEL fails, and LB_SETSEL has to be used.
  EXPECT_EQ(SendMessage(multi, LB_SETCURSEL, 1, 0), LB_ERR);
  EXPECT_EQ(SendMessage(multi, LB_SETSEL, TRUE, 1), LB_OKAY);
  EXPECT_EQ(SendMessage(multi, LB_SETSEL, TRUE, 3), LB_OKAY);
  EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessage(multi, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(buf)), 2);
  EXPECT_EQ((std::vector<int>{buf[0], buf[1]}), (std::vector<int>{1, 3}));
  // Index -1 stands for all items, so this one message clears both selected ones.
  EXPECT_EQ(SendMessage(multi, LB_SETSEL, FALSE, -1), LB_OKAY);
  EXPECT_EQ(SendMessage(multi, LB_GETSELCOUNT, 0, 0), 0);
  EXPECT_TRUE(take_commands().empty());
}

// Reads at most 16 selected items, enough for the short lists here. A list that refuses the
// question gives {-1}, which can't be mistaken for {}, a list with nothing selected.
std::vector<int> selected_items(HWND lb) {
  int buf[16] = {};
  LRESULT n = SendMessage(lb, LB_GETSELITEMS, 16, reinterpret_cast<LPARAM>(buf));
  return n < 0 ? std::vector<int>{-1} : std::vector<int>(buf, buf + n);
}

TEST_F(ListBoxTest, SelItemRangeSelectsConsecutiveItemsOfMultipleSelectionLists) {
  struct Range {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
    LRESULT answer;
  };
  struct Case {
    const char* name;
    DWORD style;
    std::vector<Range> ranges;
    std::vector<int> selected;  // {-1}: the list has no multiple selection
  };
  // LB_SELITEMRANGE packs the first item into the low word and the last into the high word, with
  // the flag in wParam; (3, 40) on six items selects 3 to 5. LB_SELITEMRANGEEX has no flag, and
  // the order of its ends decides: 0 to 5 selects all six, then 4 to 2 deselects those three and
  // leaves 0, 1 and 5.
  const Case cases[] = {
      {"a range", LBS_EXTENDEDSEL, {{LB_SELITEMRANGE, TRUE, MAKELONG(1, 3), LB_OKAY}}, {1, 2, 3}},
      {"the ends in either order", LBS_MULTIPLESEL, {{LB_SELITEMRANGE, TRUE, MAKELONG(4, 2), LB_OKAY}}, {2, 3, 4}},
      {"one item", LBS_MULTIPLESEL, {{LB_SELITEMRANGE, TRUE, MAKELONG(2, 2), LB_OKAY}}, {2}},
      {"a last item past the end stops at the end", LBS_EXTENDEDSEL,
       {{LB_SELITEMRANGE, TRUE, MAKELONG(3, 40), LB_OKAY}}, {3, 4, 5}},
      {"deselecting part of a range", LBS_EXTENDEDSEL,
       {{LB_SELITEMRANGE, TRUE, MAKELONG(0, 5), LB_OKAY}, {LB_SELITEMRANGE, FALSE, MAKELONG(1, 2), LB_OKAY}},
       {0, 3, 4, 5}},
      {"the extended form selects first to last", LBS_EXTENDEDSEL, {{LB_SELITEMRANGEEX, 1, 2, LB_OKAY}}, {1, 2}},
      {"the extended form backwards deselects", LBS_EXTENDEDSEL,
       {{LB_SELITEMRANGEEX, 0, 5, LB_OKAY}, {LB_SELITEMRANGEEX, 4, 2, LB_OKAY}}, {0, 1, 5}},
      {"a single-selection list refuses", 0, {{LB_SELITEMRANGE, TRUE, MAKELONG(1, 3), LB_ERR}}, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND lb = make_list(LBS_NOTIFY | c.style);
    add_all(lb, {"a", "b", "c", "d", "e", "f"});
    for (const Range& r : c.ranges) EXPECT_EQ(SendMessage(lb, r.msg, r.wp, r.lp), r.answer);
    EXPECT_EQ(selected_items(lb), c.selected);
    EXPECT_TRUE(take_commands().empty());
    DestroyWindow(lb);
  }
}

TEST_F(ListBoxTest, TheAnchorIsUnsetUntilTheFirstClickOrKey) {
  struct Case {
    const char* name;
    DWORD style;
    // Takes the list as an argument because the table is built before any of the lists exist; each
    // case gets its own in the loop.
    std::function<void(HWND)> act;
    LRESULT anchor;
  };
  const Case cases[] = {
      {"nothing done", LBS_EXTENDEDSEL, [](HWND) {}, LB_ERR},
      {"selected from code: LB_SETSEL moves it", LBS_EXTENDEDSEL, [](HWND lb) { SendMessage(lb, LB_SETSEL, TRUE, 2); }, 2},
      {"unselected from code too", LBS_MULTIPLESEL, [](HWND lb) { SendMessage(lb, LB_SETSEL, FALSE, 3); }, 3},
      {"all items from code: no item to move to", LBS_EXTENDEDSEL, [](HWND lb) { SendMessage(lb, LB_SETSEL, TRUE, -1); }, LB_ERR},
      {"a click", LBS_EXTENDEDSEL, [this](HWND lb) { click_at(lb, on_text(lb, 2)); }, 2},
      {"a Shift+click keeps it", LBS_EXTENDEDSEL,
       [this](HWND lb) {
         click_at(lb, on_text(lb, 1));
         // The third argument holds Shift down. The click extends the selection from item 1 to 3
         // but must leave the anchor at 1, so that another Shift+click would again extend from
         // there.
         click_at(lb, on_text(lb, 3), true);
       },
       1},
      {"a click in a multiple-selection list", LBS_MULTIPLESEL,
       [this](HWND lb) { click_at(lb, on_text(lb, 3)); }, 3},
      {"a key", LBS_EXTENDEDSEL,
       [this](HWND lb) {
         // Keys go to the window with the focus, so the list needs it first. End then moves to
         // item 4, the last of five, and the anchor goes with it.
         SetFocus(lb);
         key(VK_END);
       },
       4},
      {"set from code", LBS_EXTENDEDSEL, [](HWND lb) { SendMessage(lb, LB_SETANCHORINDEX, 3, 0); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND lb = make_list(LBS_NOTIFY | c.style);
    add_all(lb, {"a", "b", "c", "d", "e"});
    c.act(lb);
    EXPECT_EQ(SendMessage(lb, LB_GETANCHORINDEX, 0, 0), c.anchor);
    DestroyWindow(lb);
  }
  // In an empty list even index 0 names no item, so the anchor can't be set there.
  HWND lb = make_list(LBS_EXTENDEDSEL);
  EXPECT_EQ(SendMessage(lb, LB_SETANCHORINDEX, 0, 0), LB_ERR);
}

TEST_F(ListBoxTest, AShiftClickExtendsFromTheItemLbSetSelNamed) {
  HWND lb = make_list(LBS_NOTIFY | LBS_EXTENDEDSEL);
  add_all(lb, {"a", "b", "c", "d", "e"});
  // This selects item 1 and also makes it the anchor. The Shift+click on 3 therefore selects 1 to
  // 3, although the user has not clicked before.
  SendMessage(lb, LB_SETSEL, TRUE, 1);
  click_at(lb, on_text(lb, 3), true);
  std::vector<int> selected(5);
  // The answer is the number of indexes written, so the vector shrinks from the five places
  // offered to the three filled.
  selected.resize(static_cast<size_t>(SendMessage(lb, LB_GETSELITEMS, 5, reinterpret_cast<LPARAM>(selected.data()))));
  EXPECT_EQ(selected, (std::vector<int>{1, 2, 3}));
  DestroyWindow(lb);
}

TEST_F(ListBoxTest, LosingTheFocusWhileTheButtonIsHeldEndsThePress) {
  HWND lb = make_list(LBS_NOTIFY);
  HWND other = make(kEditClass, 0, RECT{300, 10, 400, 30}, 200);
  add_all(lb, {"a", "b", "c"});
  // Only the press is sent, with no release, so the list still holds the capture when the focus
  // moves away.
  input::mouse_button(screen_point(lb, on_text(lb, 1)), input::Button::left, true);
  PumpPendingMessages();
  ASSERT_EQ(GetCapture(), lb);
  // Drops the notes of the press itself. LBN_SELCHANGE still appears afterwards, so the list holds
  // it back until the press ends, here through the loss of the focus, and sends it before
  // LBN_KILLFOCUS.
  take_commands();
  SetFocus(other);
  EXPECT_EQ(GetCapture(), nullptr);
  const std::vector<ControlNote> told = {note(LBN_SELCHANGE), note(LBN_KILLFOCUS)};
  std::vector<ControlNote> got;
  for (const ControlNote& n : take_commands())
    if (n.id == kId) got.push_back(n);
  EXPECT_EQ(got, told);
  // The release arrives after the press has already ended, and must leave the selection at item 1.
  input::mouse_button(screen_point(lb, on_text(lb, 1)), input::Button::left, false);
  PumpPendingMessages();
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 1);
  DestroyWindow(lb);
}

TEST_F(ListBoxTest, ANoSelectionListSelectsNothing) {
  for (DWORD style : {DWORD{0}, DWORD{LBS_MULTIPLESEL}, DWORD{LBS_EXTENDEDSEL}}) {
    SCOPED_TRACE(style);
    HWND lb = make_list(LBS_NOTIFY | LBS_NOSEL | style);
    add_all(lb, {"a", "b", "c"});
    click_at(lb, on_text(lb, 1));
    // The click before this gave the list the focus, so the keys reach it. Neither an arrow nor
    // Space may select anything.
    key(VK_DOWN);
    key(VK_SPACE);
    EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(lb, LB_GETSEL, 1, 0), 0);
    EXPECT_EQ(SendMessage(lb, LB_GETSEL, 2, 0), 0);
    // A single-selection list refuses these two messages anyway, so they show the effect of
    // LBS_NOSEL only together with one of the multiple styles.
    if (style) {
      EXPECT_EQ(SendMessage(lb, LB_GETSELCOUNT, 0, 0), LB_ERR);
      EXPECT_EQ(SendMessage(lb, LB_SETSEL, TRUE, 0), LB_ERR);
    }
    // Focus notes may still come; only a change of selection must not be reported.
    for (const ControlNote& n : take_commands()) EXPECT_NE(n.code, LBN_SELCHANGE);
    DestroyWindow(lb);
  }
}

TEST_F(ListBoxTest, ClicksInMultipleAndExtendedSelectionLists) {
  struct Click {
    int item;
    bool shift;
    bool ctrl;
  };
  struct Case {
    DWORD style;
    std::vector<Click> clicks;
    std::vector<int> selected;
  };
  // With LBS_MULTIPLESEL a plain click toggles one item, so two clicks on item 1 leave nothing.
  // With LBS_EXTENDEDSEL a plain click replaces the selection, Shift selects from the anchor to
  // the item, 1 to 3, and Ctrl toggles one item while the others stay: 1, then 3, then 4.
  const Case cases[] = {
      {LBS_MULTIPLESEL, {{1, false, false}, {3, false, false}}, {1, 3}},
      {LBS_MULTIPLESEL, {{1, false, false}, {1, false, false}}, {}},
      {LBS_EXTENDEDSEL, {{1, false, false}, {3, false, false}}, {3}},
      {LBS_EXTENDEDSEL, {{1, false, false}, {3, true, false}}, {1, 2, 3}},
      {LBS_EXTENDEDSEL, {{1, false, false}, {3, false, true}, {4, false, true}}, {1, 3, 4}},
  };
  for (const Case& c : cases) {
    HWND lb = make_list(LBS_NOTIFY | c.style);
    add_all(lb, {"a", "b", "c", "d", "e"});
    for (const Click& k : c.clicks) click_at(lb, on_text(lb, k.item), k.shift, k.ctrl);
    int buf[8] = {};
    LRESULT n = SendMessage(lb, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(buf));
    EXPECT_EQ(std::vector<int>(buf, buf + n), c.selected) << "style 0x" << std::hex << c.style;
    DestroyWindow(lb);
  }
}

// ---- Check list ----

class CheckListTest : public ListBoxTest {
 protected:
  HWND make_check_list(WPARAM check_style) {
    // LBS_HASSTRINGS makes an owner-drawn list keep texts. Without it, adding the items would
    // store the pointer values instead.
    HWND lb = make_list(LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT);
    EXPECT_EQ(SendMessage(lb, LB_TVX_SETCHECKSTYLE, check_style, 0), TRUE);
    add_all(lb, {"Area 1", "Area 2", "Area 3"});
    return lb;
  }
  // 0 is unmarked, 1 marked and 2 the third state, which only the two 3-state styles use.
  static LRESULT check(HWND lb, int i) { return SendMessage(lb, LB_TVX_GETCHECK, i, 0); }
};

TEST_F(CheckListTest, ClicksOnTheCheckBoxCycleTheMarkAndNotify) {
  struct Case {
    WPARAM style;
    std::vector<LRESULT> after_each_click;
  };
  const Case cases[] = {
      {BS_AUTOCHECKBOX, {1, 0, 1}},
      {BS_AUTO3STATE, {1, 2, 0, 1}},
      // The manual styles leave the mark to the owner, who hears of each click.
      {BS_CHECKBOX, {0, 0}},
      {BS_3STATE, {0, 0}},
  };
  // Each style gets a new list, whose marks start at 0. The two automatic styles cycle 0, 1, 0 or
  // 0, 1, 2, 0, while the manual ones stay at 0 and still send CLBN_CHKCHANGE.
  for (const Case& c : cases) {
    HWND lb = make_check_list(c.style);
    SetFocus(lb);
    forget_all();
    for (size_t k = 0; k < c.after_each_click.size(); ++k) {
      click_at(lb, on_check_box(lb, 1));
      EXPECT_EQ(check(lb, 1), c.after_each_click[k]) << "style " << c.style << " click " << k;
      std::vector<ControlNote> expected;
      if (k == 0) expected.push_back(note(LBN_SELCHANGE));  // the click selects the item first
      expected.push_back(note(CLBN_CHKCHANGE));
      EXPECT_EQ(take_commands(), expected) << "style " << c.style << " click " << k;
    }
    // The items on either side of the clicked one must not change.
    EXPECT_EQ(check(lb, 0), 0);
    EXPECT_EQ(check(lb, 2), 0);
    DestroyWindow(lb);
  }
}

TEST_F(CheckListTest, SpaceCyclesTheSelectedItemsMark) {
  HWND lb = make_check_list(BS_AUTOCHECKBOX);
  // The last item begins with a blank. If Space were taken as a typed search, the selection would
  // move from item 2 to this one, item 3, which the last check would notice.
  add(lb, " spare");
  SetFocus(lb);
  SendMessage(lb, LB_SETCURSEL, 2, 0);
  forget_all();
  type(" ");
  EXPECT_EQ(check(lb, 2), 1);
  type(" ");
  EXPECT_EQ(check(lb, 2), 0);
  EXPECT_EQ(take_commands(), (std::vector<ControlNote>{note(CLBN_CHKCHANGE), note(CLBN_CHKCHANGE)}));
  // Space is a mark, not a search for an item beginning with a blank.
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 2);
}

TEST_F(CheckListTest, TextClicksSelectWithoutMarkingAndDoubleClicksReport) {
  HWND lb = make_check_list(BS_AUTOCHECKBOX);
  click_at(lb, on_text(lb, 0));
  EXPECT_EQ(check(lb, 0), 0);
  EXPECT_EQ(SendMessage(lb, LB_GETCURSEL, 0, 0), 0);
  forget_all();
  double_click_at(lb, on_text(lb, 2));
  EXPECT_EQ(check(lb, 2), 0);
  EXPECT_EQ(take_commands(), (std::vector<ControlNote>{note(LBN_SELCHANGE), note(LBN_DBLCLK)}));
  // A double click on the check box is two changes of the mark.
  double_click_at(lb, on_check_box(lb, 1));
  // Each of the two presses cycles the mark, 0 to 1 and back to 0, so CLBN_CHKCHANGE comes twice
  // and LBN_DBLCLK not at all. LBN_SELCHANGE comes first because the selection was on item 2.
  EXPECT_EQ(check(lb, 1), 0);
  EXPECT_EQ(take_commands(),
            (std::vector<ControlNote>{note(LBN_SELCHANGE), note(CLBN_CHKCHANGE), note(CLBN_CHKCHANGE)}));
}

TEST_F(CheckListTest, MarksSetFromCodeSendNothingAndDisabledItemsStayAsTheyAre) {
  HWND lb = make_check_list(BS_AUTO3STATE);
  struct Case {
    LPARAM state;
    LRESULT answer;
    LRESULT after;
  };
  // The rows work on from one another: the third sets the mark back to 0, and the refused states 3
  // and -1 must then leave it there.
  const Case cases[] = {{1, LB_OKAY, 1}, {2, LB_OKAY, 2}, {0, LB_OKAY, 0}, {3, LB_ERR, 0}, {-1, LB_ERR, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(SendMessage(lb, LB_TVX_SETCHECK, 0, c.state), c.answer);
    EXPECT_EQ(check(lb, 0), c.after);
  }
  EXPECT_EQ(SendMessage(lb, LB_TVX_ENABLEITEM, 1, FALSE), LB_OKAY);
  EXPECT_EQ(SendMessage(lb, LB_TVX_ISITEMENABLED, 1, 0), FALSE);
  // Disabling an item stops the user, not the owner: the mark can still be set from code. The
  // click on its box then selects the item but leaves the mark at 1, where an enabled item would
  // go on to 2, and sends no CLBN_CHKCHANGE.
  SendMessage(lb, LB_TVX_SETCHECK, 1, 1);
  SetFocus(lb);
  forget_all();
  click_at(lb, on_check_box(lb, 1));
  EXPECT_EQ(check(lb, 1), 1);
  EXPECT_EQ(take_commands(), (std::vector<ControlNote>{note(LBN_SELCHANGE)}));
}

TEST_F(CheckListTest, StyleIsOneOfTheCheckBoxStyles) {
  HWND lb = make_list();
  // BS_PUSHBUTTON is 0, so this asks for button style 7, which is not a check box. The refusal
  // leaves the list without a check style, which reads back as 0.
  EXPECT_EQ(SendMessage(lb, LB_TVX_SETCHECKSTYLE, BS_PUSHBUTTON + 7, 0), FALSE);
  EXPECT_EQ(SendMessage(lb, LB_TVX_GETCHECKSTYLE, 0, 0), 0);
  EXPECT_EQ(SendMessage(lb, LB_TVX_SETCHECKSTYLE, BS_AUTO3STATE, 0), TRUE);
  EXPECT_EQ(SendMessage(lb, LB_TVX_GETCHECKSTYLE, 0, 0), static_cast<LRESULT>(BS_AUTO3STATE));
  // The check box needs room: items are never lower than it.
  EXPECT_GE(SendMessage(lb, LB_GETITEMHEIGHT, 0, 0), ListBox::check_box_size());
}

}  // namespace
}  // namespace tvx
