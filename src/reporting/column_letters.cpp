#include "reporting/column_letters.h"

#include <algorithm>
#include <climits>

namespace tvx {

std::string ColumnNumberToLetters(int number) {
  std::string letters;
  // Each step takes the last letter, (n - 1) mod 26, and goes on with the quotient (n - 1) / 26.
  for (long long n = number; n > 0; n = (n - 1) / 26) letters.push_back(static_cast<char>('A' + (n - 1) % 26));
  std::reverse(letters.begin(), letters.end());
  return letters;
}

int ColumnLettersToNumber(std::string_view text) {
  if (text.empty()) return 0;
  long long number = 0;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return 0;
    number = number * 26 + (c - 'A' + 1);
    if (number > INT_MAX) return 0;
  }
  return static_cast<int>(number);
}

}  // namespace tvx
