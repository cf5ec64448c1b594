// The host list library: list handles and the CDLList/CStrList/CtvString classes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tvx/lists.h"

namespace {

using item = std::pair<std::string, long long>;

// Ties a list handle to a unique_ptr, so the list is deleted on every way out of a test, including
// an ASSERT that returns early.
struct list_deleter {
  void operator()(tvx_list2* l) const { list2_delete(l); }
};
using list_ptr = std::unique_ptr<tvx_list2, list_deleter>;

// Appends in vector order, so the item at index i stands at list position i. The caller owns the
// returned list.
list_ptr make_list(const std::vector<item>& items) {
  list_ptr l(list2_create());
  for (const auto& [text, value] : items) list2_append_to_end(l.get(), text.c_str(), value);
  return l;
}

// Reads positions 0 to length - 1 through the public calls. A null text comes out as "<null>",
// which keeps it apart from an empty one, and -99 shows up if the call leaves the value unwritten.
std::vector<item> contents(tvx_list2_handle l) {
  std::vector<item> out;
  for (int32_t i = 0; i < list2_length(l); ++i) {
    long long v = -99;
    const char* t = list2_get_item(l, i, &v);
    out.emplace_back(t ? t : "<null>", v);
  }
  return out;
}

// The second text is empty and the values include both ends of the signed range, so narrowing to
// 32 bits or losing the sign would show.
TEST(List2, AppendsAndReadsBackTextsAndSigned64BitValues) {
  const std::vector<item> items = {{"first", 0}, {"", -1}, {"third line", INT64_MAX}, {"x", INT64_MIN}};
  auto l = make_list(items);
  EXPECT_EQ(contents(l.get()), items);
}

// With one item, position 1 is the first one past the end. The value is preset to 42 so that a
// write on the failing path would be seen.
TEST(List2, GetItemOutsideTheListIsNullAndLeavesTheValueAlone) {
  auto l = make_list({{"a", 7}});
  for (int32_t pos : {-1, 1, 2, INT32_MAX, INT32_MIN}) {
    long long v = 42;
    EXPECT_EQ(list2_get_item(l.get(), pos, &v), nullptr) << pos;
    EXPECT_EQ(v, 42) << pos;
  }
  // The value pointer is optional; a null one still yields the text.
  EXPECT_STREQ(list2_get_item(l.get(), 0, nullptr), "a");
}

// Callers may hold a text pointer across changes to other items, so moving the list's storage must
// not move the texts themselves.
TEST(List2, TextPointersStayValidWhileTheListGrowsAndShrinksElsewhere) {
  auto l = make_list({{"keep me", 1}});
  const char* kept = list2_get_item(l.get(), 0, nullptr);
  for (int i = 0; i < 10000; ++i) list2_append_to_end(l.get(), "s", i);  // forces the storage to move
  list2_delete_item_location(l.get(), 5);
  // Inserting at the front shifts the kept item from position 0 to 1, which is where the last
  // check looks for it.
  list2_add_item(l.get(), "front", 0, 0);
  EXPECT_STREQ(kept, "keep me");
  // Compares addresses, not characters: the list must still hold the very same text, not an equal
  // copy.
  EXPECT_EQ(list2_get_item(l.get(), 1, nullptr), kept);
}

// A position names the index the new item gets. Below 0 it becomes 0 and above the length it
// becomes the length: in a list of two, 99 acts as 2 and -5 as 0.
TEST(List2, InsertPositionsAreClampedToTheList) {
  struct row {
    int32_t position;
    std::vector<std::string> expected;
  };
  const row rows[] = {
      {0, {"new", "a", "b"}},        {1, {"a", "new", "b"}},         {2, {"a", "b", "new"}},
      {99, {"a", "b", "new"}},       {-5, {"new", "a", "b"}},        {INT32_MIN, {"new", "a", "b"}},
  };
  for (const auto& r : rows) {
    auto l = make_list({{"a", 1}, {"b", 2}});
    // The 1 reports success and isn't the position; it is the same for all rows.
    EXPECT_EQ(list2_add_item(l.get(), "new", r.position, 9), 1);
    std::vector<std::string> texts;
    for (const auto& [t, v] : contents(l.get())) texts.push_back(t);
    EXPECT_EQ(texts, r.expected) << r.position;
  }
}

// The delete moves "c" from position 2 to 1, and the insert at 1 pushes it back to 2, so the
// neighbours end where they began.
TEST(List2, ReplaceByDeleteThenAddAtTheSamePosition) {
  auto l = make_list({{"a", 1}, {"b", 2}, {"c", 3}});
  EXPECT_EQ(list2_delete_item_location(l.get(), 1), 1);
  EXPECT_EQ(list2_add_item(l.get(), "B", 1, 20), 1);
  EXPECT_EQ(contents(l.get()), (std::vector<item>{{"a", 1}, {"B", 20}, {"c", 3}}));
}

// Unlike an insert, a delete doesn't clamp: a position equal to the length is refused with 0,
// where an insert would append.
TEST(List2, DeleteByPositionOutsideTheListChangesNothing) {
  auto empty = make_list({});
  EXPECT_EQ(list2_delete_item_location(empty.get(), 0), 0);
  EXPECT_EQ(list2_length(empty.get()), 0);
  auto l = make_list({{"a", 1}});
  EXPECT_EQ(list2_delete_item_location(l.get(), 1), 0);
  EXPECT_EQ(list2_delete_item_location(l.get(), -1), 0);
  EXPECT_EQ(contents(l.get()), (std::vector<item>{{"a", 1}}));
}

// "Dup" differs in case and the second "dup" comes later, so both stay. A text that isn't found
// returns 0 and leaves the length at 2.
TEST(List2, DeleteByTextRemovesTheFirstExactMatchOnly) {
  auto l = make_list({{"dup", 1}, {"Dup", 2}, {"dup", 3}});
  EXPECT_EQ(list2_delete_item(l.get(), "dup"), 1);
  EXPECT_EQ(contents(l.get()), (std::vector<item>{{"Dup", 2}, {"dup", 3}}));
  EXPECT_EQ(list2_delete_item(l.get(), "missing"), 0);
  EXPECT_EQ(list2_length(l.get()), 2);
}

// Neither a prefix ("New Entry") nor a longer text ("New Entry 12") counts. The null row is a
// member because the list holds an empty text.
TEST(List2, MemberComparesWholeTextsWithCase) {
  auto l = make_list({{"New Entry 1", 1}, {"", 0}});
  struct row {
    const char* text;
    bool member;
  };
  const row rows[] = {{"New Entry 1", true}, {"new entry 1", false}, {"New Entry", false},
                      {"New Entry 12", false}, {"", true}, {nullptr, true}};
  for (const auto& r : rows) EXPECT_EQ(list2_member(l.get(), r.text) != 0, r.member) << (r.text ? r.text : "null");
}

// The values list starts with an item, which shows that the pair goes in at position 0 and moves
// "old" to 1 instead of being appended.
TEST(List2, SlotValuePairStandsAtTheFrontOfBothLists) {
  auto slots = make_list({});
  auto values = make_list({{"old", 5}});
  EXPECT_EQ(list2_add_slot_value(slots.get(), values.get(), "report.ics", "plant.tra", 0), 1);
  EXPECT_EQ(contents(slots.get()), (std::vector<item>{{"report.ics", 0}}));
  EXPECT_EQ(contents(values.get()), (std::vector<item>{{"plant.tra", 0}, {"old", 5}}));
}

// Both orders are tried, so the call has to check the two handles before it touches either list;
// otherwise the valid one would gain an unpaired item.
TEST(List2, SlotValueWithOneNullListChangesNeither) {
  auto values = make_list({});
  EXPECT_EQ(list2_add_slot_value(nullptr, values.get(), "a", "b", 0), 0);
  EXPECT_EQ(list2_add_slot_value(values.get(), nullptr, "a", "b", 0), 0);
  EXPECT_EQ(list2_length(values.get()), 0);
}

// The two stored texts are equal, so the values 2 and 1 are what tell the insert at the front from
// the append.
TEST(List2, NullTextsAreEmptyTexts) {
  auto l = make_list({});
  list2_append_to_end(l.get(), nullptr, 1);
  list2_add_item(l.get(), nullptr, 0, 2);
  EXPECT_EQ(contents(l.get()), (std::vector<item>{{"", 2}, {"", 1}}));
}

// Calls on a null list report 0 or null, and the value passed to list2_get_item keeps its 3.
TEST(List2, NullListIsHarmless) {
  long long v = 3;
  EXPECT_EQ(list2_length(nullptr), 0);
  EXPECT_EQ(list2_get_item(nullptr, 0, &v), nullptr);
  EXPECT_EQ(list2_append_to_end(nullptr, "a", 1), 0);
  EXPECT_EQ(list2_add_item(nullptr, "a", 0, 1), 0);
  EXPECT_EQ(list2_delete_item_location(nullptr, 0), 0);
  EXPECT_EQ(list2_delete_item(nullptr, "a"), 0);
  EXPECT_EQ(list2_member(nullptr, "a"), 0);
  list2_delete(nullptr);
  EXPECT_EQ(v, 3);
}

TEST(List2, ItemsHoldCopiesOfTheirTexts) {
  std::string text = "original";
  auto l = make_list({});
  list2_append_to_end(l.get(), text.c_str(), 0);
  // The new text has eight characters like the old one, so it overwrites the same buffer. A list
  // that had kept the pointer would now read "changed!".
  text.assign("changed!");
  EXPECT_STREQ(list2_get_item(l.get(), 0, nullptr), "original");
}

// --- Classes --------------------------------------------------------------------------------

static_assert(std::is_base_of_v<CDLList, CStrList>);
// Needed so that deleting a derived list through a CStrList pointer runs the derived destructor.
static_assert(std::has_virtual_destructor_v<CStrList>);
// Standard layout is what makes the offsetof below well defined.
static_assert(std::is_standard_layout_v<CtvString>);
// With the text pointer at offset 0, the address of a CtvString is also the address of its
// m_pText.
static_assert(offsetof(CtvString, m_pText) == 0);

// The class counterpart of the handle version above; values are unsigned here, so UINT64_MAX comes
// back unchanged.
std::vector<std::pair<std::string, unsigned long long>> contents(const CStrList& l) {
  std::vector<std::pair<std::string, unsigned long long>> out;
  for (std::uint32_t i = 0; i < l.GetLength(); ++i) {
    unsigned long long v = 0;
    const char* t = l.GetTextAt(static_cast<int>(i), &v);
    out.emplace_back(t ? t : "<null>", v);
  }
  return out;
}

TEST(StrList, TheBaseStandsAtTheStartOfTheObject) {
  CStrList list;
  EXPECT_EQ(static_cast<void*>(static_cast<CDLList*>(&list)), static_cast<void*>(&list));
}

// AddItem returns the position of the new item, hence 0, 1, 2, and stores a null text as an empty
// one.
TEST(StrList, AddItemAppendsWithUnsigned64BitValues) {
  CStrList l;
  EXPECT_EQ(l.AddItem("AREA-1", 1), 0);
  EXPECT_EQ(l.AddItem(nullptr, 0), 1);
  EXPECT_EQ(l.AddItem("AREA-3", UINT64_MAX), 2);
  EXPECT_EQ(contents(l), (std::vector<std::pair<std::string, unsigned long long>>{
                             {"AREA-1", 1}, {"", 0}, {"AREA-3", UINT64_MAX}}));
}

TEST(StrList, GetTextAtOutsideTheListIsNullAndLeavesTheValueAlone) {
  CStrList l;
  l.AddItem("a", 5);
  for (int pos : {-1, 1, 1000}) {
    unsigned long long v = 77;
    EXPECT_EQ(l.GetTextAt(pos, &v), nullptr);
    EXPECT_EQ(v, 77u);
  }
  EXPECT_STREQ(l.GetTextAt(0, nullptr), "a");
}

TEST(StrList, AssignmentCopiesAllItemsInOrderAndReplacesTheOldOnes) {
  CStrList source;
  source.AddItem("one", 1);
  source.AddItem("two", 2);
  CStrList target;
  target.AddItem("stale", 9);
  target = source;  // the non-const overload, as the dialogs call it
  EXPECT_EQ(contents(target), contents(source));
  source.RemoveAll();
  EXPECT_EQ(target.GetLength(), 2u);  // a deep copy
  // Assigning through a const reference picks the const overload, so both overloads are exercised.
  const CStrList& constant = target;
  CStrList third;
  third = constant;
  // A second name for the same object makes this a self-assignment without writing third = third,
  // which compilers may warn about. An operator that cleared its target first would lose the
  // items.
  CStrList& alias = third;
  third = alias;  // self-assignment keeps the items
  EXPECT_EQ(contents(third), contents(target));
}

TEST(StrList, CopyConstructionAndRemoveAll) {
  CStrList l;
  l.AddItem("x", 3);
  CStrList copy(l);
  l.RemoveAll();
  EXPECT_EQ(l.GetLength(), 0u);
  EXPECT_EQ(l.GetTextAt(0, nullptr), nullptr);
  EXPECT_EQ(contents(copy), (std::vector<std::pair<std::string, unsigned long long>>{{"x", 3}}));
}

// A host may override AddItem; calls through the base pointer reach the override.
struct UpperList : CStrList {
  int AddItem(const char* text, unsigned long long value) override {
    std::string s = text ? text : "";
    // The cast to unsigned char comes first because toupper is undefined for negative values,
    // which a plain char above 127 can have.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The qualified name calls the base version directly; an unqualified call would reach this
    // override again and never end.
    return CStrList::AddItem(s.c_str(), value);
  }
};

TEST(StrList, AddItemIsVirtual) {
  UpperList u;
  CStrList& base = u;
  base.AddItem("mixed", 0);
  EXPECT_STREQ(u.GetTextAt(0, nullptr), "MIXED");
}

TEST(TvString, ConstructionCopyAssignmentAndBlankness) {
  struct row {
    const char* text;
    const char* expected;
    bool blank;
  };
  // Only a text without characters is blank; a single space is not.
  const row rows[] = {{nullptr, "", true}, {"", "", true}, {" ", " ", false}, {"Merge", "Merge", false}};
  for (const auto& r : rows) {
    CtvString s(r.text);
    // Even a null argument gives a real empty string, so users can read m_pText without a null
    // check.
    ASSERT_NE(s.m_pText, nullptr);
    EXPECT_STREQ(s.m_pText, r.expected);
    EXPECT_EQ(s.IsBlank() != 0, r.blank);
    CtvString copy(s);
    EXPECT_NE(copy.m_pText, s.m_pText);  // its own text
    EXPECT_STREQ(copy.m_pText, r.expected);
    // Starts with a text so that the assignment has something to replace, also when the new text
    // is empty.
    CtvString assigned("previous");
    assigned = s;
    EXPECT_STREQ(assigned.m_pText, r.expected);
  }
}

TEST(TvString, EmptyClearsTheTextAndSelfAssignmentKeepsIt) {
  CtvString s("area");
  const CtvString& alias = s;
  s = alias;
  EXPECT_STREQ(s.m_pText, "area");
  s.Empty();
  EXPECT_STREQ(s.m_pText, "");
  EXPECT_NE(s.IsBlank(), 0);
}

// Strings cross the exports by value; the copy the callee receives is its own.
void take_by_value(CtvString s, std::string& seen) {
  // The text is copied out before Empty clears it.
  seen = s.m_pText;
  s.Empty();
}

// If the parameter shared its text with the caller, the Empty in take_by_value would wipe "Unit 1"
// here.
TEST(TvString, PassedByValueTheCallerKeepsItsText) {
  CtvString caption("Unit 1");
  std::string seen;
  take_by_value(caption, seen);
  EXPECT_EQ(seen, "Unit 1");
  EXPECT_STREQ(caption.m_pText, "Unit 1");
}

}  // namespace
