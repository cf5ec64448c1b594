// CString helpers, CStringList and CUIntArray: the class library's rules for odd arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/cstring_util.h"
#include "platform/afx/exception.h"
#include "platform/afx/string_list.h"
#include "platform/afx/uint_array.h"

namespace tvx {
namespace {

// Pins down how the string helpers, the string list and the unsigned array treat arguments at and
// past their limits. The string helpers clamp: a start or length out of range gives a shorter or
// empty piece, and a failed search gives -1. The containers are stricter: reading at a null
// position or at an index outside the array raises CInvalidArgException. The exception arrives as
// a pointer, and the catching test frees it with Delete().
TEST(CStringUtil, TrimmingCaseAndFormatting) {
  struct TrimCase {
    const char* text;
    const char* left;
    const char* right;
  };
  const TrimCase trims[] = {
      {"  a b \t\r\n", "a b \t\r\n", "  a b"},
      {"\v\fx", "x", "\v\fx"},
      {"   ", "", ""},
      {"", "", ""},
      {"\xC3\xA9 ", "\xC3\xA9 ", "\xC3\xA9"},
  };
  for (const TrimCase& c : trims) {
    CString l = c.text, r = c.text;
    TrimLeft(l);
    TrimRight(r);
    EXPECT_EQ(l, c.left);
    EXPECT_EQ(r, c.right);
  }
  CString targets = "xxabcxx";
  TrimLeft(targets, "x");
  // The second argument is a set of characters, not a word: the right trim takes x, x and then c,
  // and stops at b.
  TrimRight(targets, "xc");
  EXPECT_EQ(targets, "ab");

  CString mixed = "Caf\xC3\xA9 ics.Ics";
  MakeUpper(mixed);
  EXPECT_EQ(mixed, "CAF\xC3\xA9 ICS.ICS") << "bytes of multibyte characters are left alone";
  MakeLower(mixed);
  EXPECT_EQ(mixed, "caf\xC3\xA9 ics.ics");

  EXPECT_EQ(Format("%s:%s(%s)", "Merge Areas", "P", "S"), "Merge Areas:P(S)");
  EXPECT_EQ(Format("No. of selections exceeded the limit of %d.", 10), "No. of selections exceeded the limit of 10.");
  EXPECT_EQ(Format("%s", std::string(5000, 'z').c_str()).size(), 5000u);
}

TEST(CStringUtil, PiecesAndSearchesClampTheirArguments) {
  const CString s = "report.ics";
  struct PieceCase {
    CString got;
    const char* expected;
  };
  // A negative start counts as 0 and a negative length as nothing. A length past the end stops at
  // the end, so Mid(s, 8, 99) gives the two characters left from index 8.
  const PieceCase pieces[] = {
      {Left(s, 6), "report"},  {Left(s, -1), ""},        {Left(s, 99), "report.ics"},
      {Mid(s, 7), "ics"},      {Mid(s, 99), ""},         {Mid(s, -3), "report.ics"},
      {Mid(s, 2, 3), "por"},   {Mid(s, 8, 99), "cs"},    {Mid(s, 2, -1), ""},
      {Right(s, 3), "ics"},    {Right(s, 0), ""},        {Right(s, 50), "report.ics"},
  };
  for (const PieceCase& p : pieces) EXPECT_EQ(p.got, p.expected);

  EXPECT_EQ(Find(s, '.'), 6);
  // The search begins at the given index, so the r at 0 is passed over and the one at 4 is found;
  // likewise "ics" at 7 is missed from 8.
  EXPECT_EQ(Find(s, 'r', 1), 4);
  EXPECT_EQ(Find(s, ".ics"), 6);
  EXPECT_EQ(Find(s, "ics", 8), -1);
  EXPECT_EQ(Find(s, 'x'), -1);
  EXPECT_EQ(Find(s, 'r', 99), -1);
  EXPECT_EQ(Find(s, "", 3), 3);
  EXPECT_EQ(ReverseFind("a/b/c", '/'), 3);
  EXPECT_EQ(ReverseFind("abc", '/'), -1);

  CString companion = "x.ics.ics";
  EXPECT_EQ(Replace(companion, ".ics", ".ict"), 2);
  EXPECT_EQ(companion, "x.ict.ict");
  // An empty search text replaces nothing, although Find reports it at the start index.
  EXPECT_EQ(Replace(companion, "", "q"), 0);
}

TEST(CStringList, WalksInOrderAndFindsByIndex) {
  CStringList list(10);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  list.AddTail("100");
  list.AddTail("101");
  list.AddHead("99");
  // AddHead has moved "100" to index 1, so the new entry lands between "100" and "101".
  POSITION at = list.FindIndex(1);
  list.InsertAfter(at, "100.5");
  std::vector<std::string> walked;
  // GetNext returns the entry at pos and moves pos on, to null after the tail, which ends the
  // loop.
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) walked.push_back(list.GetNext(pos));
  EXPECT_EQ(walked, (std::vector<std::string>{"99", "100", "100.5", "101"}));
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.GetAt(list.FindIndex(3)), "101");
  EXPECT_EQ(list.FindIndex(4), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);
  EXPECT_EQ(list.GetAt(list.Find("100.5")), "100.5");
  EXPECT_EQ(list.Find("nope"), nullptr);

  std::vector<std::string> backwards;
  for (POSITION pos = list.GetTailPosition(); pos != nullptr;) backwards.push_back(list.GetPrev(pos));
  EXPECT_EQ(backwards.front(), "101");
  EXPECT_EQ(backwards.back(), "99");

  list.RemoveAt(list.FindIndex(0));
  EXPECT_EQ(list.GetHead(), "100");
  EXPECT_EQ(list.RemoveTail(), "101");
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(CStringList, ReadingAtNoPositionRaisesInvalidArgument) {
  CStringList list;
  list.AddTail("only");
  // Stepping past the single entry is how the test gets its null position.
  POSITION past = list.GetHeadPosition();
  list.GetNext(past);
  EXPECT_EQ(past, nullptr);
  for (int attempt = 0; attempt < 3; ++attempt) {
    // A raise leaves the try block, so each pass makes one bad call; reaching ADD_FAILURE means
    // that it raised nothing.
    try {
      if (attempt == 0) list.GetAt(past);
      if (attempt == 1) list.GetNext(past);
      if (attempt == 2) {
        CStringList empty;
        empty.RemoveHead();
      }
      ADD_FAILURE() << "attempt " << attempt << " did not raise";
    } catch (CInvalidArgException* e) {
      e->Delete();
    }
  }
}

TEST(CUIntArray, GrowsAndRaisesOutsideItsBounds) {
  CUIntArray pages;
  EXPECT_EQ(pages.Add(0), 0);
  EXPECT_EQ(pages.Add(120), 1);
  pages.InsertAt(1, 60);
  EXPECT_EQ(pages.GetSize(), 3);
  EXPECT_EQ(pages.GetAt(1), 60u);
  EXPECT_EQ(pages[2], 120u);
  pages.SetAt(0, 5);
  EXPECT_EQ(pages.GetAt(0), 5u);
  // Growing from 3 to 5 fills the new places with zero and makes 4 the upper bound.
  pages.SetSize(5);
  EXPECT_EQ(pages.GetAt(4), 0u);
  EXPECT_EQ(pages.GetUpperBound(), 4);
  // 5 is the first index past the end, the one an off-by-one check would let through.
  const INT_PTR outside[] = {-1, 5, 1000};
  for (INT_PTR index : outside) {
    try {
      pages.GetAt(index);
      ADD_FAILURE() << "index " << index << " did not raise";
    } catch (CInvalidArgException* e) {
      e->Delete();
    }
  }
  pages.RemoveAll();
  EXPECT_EQ(pages.GetSize(), 0);
  try {
    pages.GetAt(0);
    ADD_FAILURE() << "an empty array did not raise";
  } catch (CInvalidArgException* e) {
    e->Delete();
  }
}

}  // namespace
}  // namespace tvx
