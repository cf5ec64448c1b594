/*
 * Checks the conversion between column numbers and column letters in both directions, with 0 as
 * the answer for text that names no column and "" for a number below one.
 */
#include "reporting/column_letters.h"

#include <gtest/gtest.h>

#include <climits>

namespace tvx {
namespace {

struct ColumnCase {
  int number;
  const char* letters;
};

// The letters count as digits from 1 to 26 with no zero: "BA" is 2 * 26 + 1 = 53.
TEST(ColumnLetters, NumbersAndLettersBothWays) {
  const ColumnCase cases[] = {{1, "A"},     {2, "B"},     {26, "Z"},    {27, "AA"},  {52, "AZ"},
                              {53, "BA"},   {250, "IP"},  {702, "ZZ"},  {703, "AAA"}, {18278, "ZZZ"}};
  for (const ColumnCase& c : cases) {
    EXPECT_EQ(ColumnNumberToLetters(c.number), c.letters) << c.number;
    EXPECT_EQ(ColumnLettersToNumber(c.letters), c.number) << c.letters;
  }
}

TEST(ColumnLetters, LettersInAnyCase) {
  const ColumnCase cases[] = {{1, "a"}, {26, "z"}, {27, "aA"}, {52, "Az"}, {250, "ip"}, {250, "iP"}};
  for (const ColumnCase& c : cases) EXPECT_EQ(ColumnLettersToNumber(c.letters), c.number) << c.letters;
}

TEST(ColumnLetters, TextsThatNameNoColumn) {
  const char* texts[] = {"", "1", "A1", " A", "A ", "_END_", "\xc3\x84", "@", "[", "`", "{"};
  // "@", "[", "`" and "{" are the ASCII neighbours of A, Z, a and z, where a range check off by
  // one would show.
  for (const char* t : texts) EXPECT_EQ(ColumnLettersToNumber(t), 0) << t;
  // Ten letters (the longest the editor takes) name a column beyond the range of int.
  EXPECT_EQ(ColumnLettersToNumber("ZZZZZZZZZZ"), 0);
  EXPECT_EQ(ColumnLettersToNumber(ColumnNumberToLetters(INT_MAX)), INT_MAX);
}

TEST(ColumnLetters, NumbersBelowOneHaveNoLetters) {
  for (int n : {0, -1, INT_MIN}) EXPECT_EQ(ColumnNumberToLetters(n), "") << n;
}

}  // namespace
}  // namespace tvx
