// The locale's order of list texts: case folded in every script, accents next to their base
// letters, punctuation before digits before letters, hyphens and apostrophes weighing least.
#include "common/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/code_page.h"

namespace tvx {
namespace {

char32_t utf8(std::string_view t, std::size_t& i) { return chars::decode_char(t, i, chars::CodePage::Utf8); }
char32_t cp1252(std::string_view t, std::size_t& i) { return chars::decode_char(t, i, chars::CodePage::Windows1252); }

int sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

struct Order {
  const char* a;
  const char* b;
  int expected;  // sign of CollateCompare(a, b)
};

TEST(Collation, OrdersPairsAsTheLocaleDoes) {
  const Order cases[] = {
      {"U", "Ü", -1},            // the accent weighs after the base letter
      {"Ü", "V", -1},            // ... and never past the next letter
      {"Über", "Uber", 1},
      {"über", "Ubers", -1},     // letters decide before accents
      {"über", "ÜBER", 0},       // case is folded for accented letters too
      {"ÆON", "aeon", 1},        // a ligature sorts as its letters, after them
      {"straße", "strasse", 1},
      {"straße", "strassf", -1},
      {"ΩMEGA", "ωmega", 0},     // Greek capitals fold
      {"ЖУК", "жук", 0},         // and Cyrillic
      {"zebra", "ωmega", -1},    // Latin before other scripts
      {"Zoo", "þorn", -1},       // thorn after z
      {"coop", "co-op", -1},     // the hyphen weighs least ...
      {"co-op", "coops", -1},    // ... so the two stay together
      {"its", "it's", -1},
      {"it's", "itself", -1},
      {"_tmp", "1st", -1},       // punctuation before digits
      {"~x", "0", -1},
      {"9", "a", -1},            // digits before letters
      {"a b", "ab", -1},         // a space sorts before letters
      {"#1", "§1", -1},          // ASCII punctuation before other symbols
      {"§1", "0", -1},           // symbols before digits
      {"", "a", -1},
      {"a", "a", 0},
      {"abc", "ab", 1},
      {"Ärger", "Arzt", -1},
  };
  for (const Order& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(sign(CollateCompare(c.a, c.b, utf8)), c.expected);
    EXPECT_EQ(sign(CollateCompare(c.b, c.a, utf8)), -c.expected);
    EXPECT_EQ(CollateEqual(c.a, c.b, utf8), c.expected == 0);
    // The key's bytes give the same order.
    EXPECT_EQ(sign(CollationKey(c.a, utf8).compare(CollationKey(c.b, utf8))), c.expected);
  }
}

TEST(Collation, TheOrderDoesNotDependOnTheCodePage) {
  // "Übel", "über", "Ubier" and "Zoë" in Windows-1252 and in UTF-8.
  const std::vector<std::string> latin1 = {"Zo\xEB", "\xFC" "ber", "Ubier", "\xDC" "bel"};
  const std::vector<std::string> unicode = {"Zoë", "über", "Ubier", "Übel"};
  std::vector<std::size_t> a{0, 1, 2, 3}, b{0, 1, 2, 3};
  std::sort(a.begin(), a.end(), [&](auto x, auto y) { return CollateCompare(latin1[x], latin1[y], cp1252) < 0; });
  std::sort(b.begin(), b.end(), [&](auto x, auto y) { return CollateCompare(unicode[x], unicode[y], utf8) < 0; });
  EXPECT_EQ(a, b);
  EXPECT_EQ(b, (std::vector<std::size_t>{3, 1, 2, 0}));  // Übel, über, Ubier, Zoë
}

TEST(Collation, APrefixMatchesTheFirstCharactersIgnoringCaseOnly) {
  struct Row {
    const char* text;
    const char* prefix;
    bool starts;
  };
  const Row rows[] = {
      {"Überweisung", "üBER", true},
      {"Überweisung", "uber", false},  // an accent is not its base letter
      {"Uber", "Ü", false},
      {"Ärger", "ä", true},
      {"co-op", "co-", true},
      {"co-op", "coo", false},         // the first three characters are "co-"
      {"ab", "abc", false},
      {"ab", "", true},
      {"Ωmega", "ω", true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.text) + " / " + r.prefix);
    EXPECT_EQ(CollateStartsWith(r.text, r.prefix, utf8), r.starts);
  }
}

TEST(Collation, TheKeyStartsWithTheBaseLettersOfTheText) {
  // A text's key begins with the base letters of any of its prefixes, up to the first zero byte.
  std::string whole = CollationKey("Überweisung", utf8), part = CollationKey("übe", utf8);
  std::string base(part.data(), part.find('\0'));
  EXPECT_EQ(whole.compare(0, base.size(), base), 0);
  EXPECT_EQ(whole.find('\0'), std::string("Uberweisung").size());
}

}  // namespace
}  // namespace tvx
