// Report columns in letters: "A" is column 1, "Z" 26, "AA" 27, "IP" 250.
#pragma once
#include <string>
#include <string_view>

namespace tvx {

// The letters of a column: one letter for 1 to 26, two for 27 to 702, and further letters in the
// same scheme above that. Columns below 1 have no letters (the empty text).
std::string ColumnNumberToLetters(int number);

// The column that letters name, in either case: one letter is its place in the alphabet, two are
// 26 times the first plus the second, and longer texts continue the scheme. 0 for the empty text,
// for any character outside A to Z, and for a column beyond the range of int.
int ColumnLettersToNumber(std::string_view text);

}  // namespace tvx
