// Keys of three levels, as locales build them: the base letters (primary), then the accents
// (secondary), then the hyphens and apostrophes that the first two levels skip. Case is folded
// before any level is built, so it never decides an order.
#include "common/collation.h"

#include <algorithm>

#include "common/code_page.h"

namespace tvx {
namespace {

// Primary weights. ASCII punctuation and spaces come first, then every other symbol, then the
// digits, then the Latin letters, then the letters of other scripts by code point.
constexpr unsigned char kSpace = 0x02;
constexpr unsigned char kFirstPunctuation = 0x03;  // + rank among ASCII punctuation
constexpr unsigned char kSymbol = 0x30;           // followed by the code point in three bytes
constexpr unsigned char kFirstDigit = 0x31;
constexpr unsigned char kFirstLetter = 0x41;      // 'a'; 'z' is 0x5A
constexpr unsigned char kThorn = 0x5B;            // after 'z', as Nordic alphabets place it
constexpr unsigned char kOtherLetter = 0x60;      // followed by the code point in three bytes

// Secondary weights: 1 for a plain character; the others mark what is added to the base.
constexpr unsigned char kPlain = 0x01;
constexpr unsigned char kSuperscript = 0x02;
constexpr unsigned char kOrdinal = 0x05;
constexpr unsigned char kLigature = 0x06;

// Base letters of U+00E0..U+00FF and of the pairs of U+0100..U+017F (Latin-1 and Latin
// Extended-A). '*' expands to two letters; '/' is the division sign.
constexpr std::string_view kLatin1Bases = "aaaaaa*ceeeeiiiidnooooo/ouuuuy*y";
constexpr std::string_view kExtendedABases =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii**jjkkklllllll"
    "lllnnnnnnnnnoooooo**rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";

bool is_ascii_punctuation(char32_t c) {
  return c > 0x20 && c < 0x7F && !(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z');
}

// Hyphens, apostrophes and control characters: weighed only after letters and accents.
int ignorable_kind(char32_t c) {
  switch (c) {
    case '-': return 0;
    case '\'': return 1;
    case 0xAD: return 2;    // soft hyphen
    case 0x2010: return 3;  // hyphen
    case 0x2011: return 4;  // non-breaking hyphen
    case 0x2019: return 5;  // right single quotation mark, the typeset apostrophe
    default: break;
  }
  if ((c < 0x20 && c != '\t') || (c >= 0x7F && c <= 0x9F)) return 6 + static_cast<int>(c);
  return -1;
}

bool is_symbol(char32_t c) {
  if (c >= 0xA1 && c <= 0xBF) return c != 0xAA && c != 0xBA && c != 0xB5;
  return c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF) || (c >= 0x3000 && c <= 0x303F) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF01 && c <= 0xFF0F) || c == 0xFFFD;
}

// The small letter of a capital, for the scripts whose capitals are paired with small letters.
char32_t fold(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c == 0x130) return 'i';  // capital I with dot above
  if (c == 0x178) return 0xFF;
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c == 0xB5) return 0x3BC;  // micro sign: Greek mu
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  if (c == 0x3C2) return 0x3C3;  // final sigma
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x460 && c <= 0x4FF && !(c >= 0x482 && c <= 0x489)) return c | 1;
  if (c >= 0x531 && c <= 0x556) return c + 0x30;
  if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;  // full-width Latin capitals
  return c;
}

// A code point in three bytes of seven bits each, none of them zero.
void append_code_point(std::string& out, unsigned char lead, char32_t c) {
  out += static_cast<char>(lead);
  out += static_cast<char>(((c >> 14) & 0x7F) + 1);
  out += static_cast<char>(((c >> 7) & 0x7F) + 1);
  out += static_cast<char>((c & 0x7F) + 1);
}

struct Levels {
  std::string primary, secondary, ignorables;
  std::size_t weighed = 0;  // characters with a primary weight so far

  void letter(char base, unsigned char accent) {
    primary += static_cast<char>(kFirstLetter + (base - 'a'));
    secondary += static_cast<char>(accent);
    ++weighed;
  }
  void weight(unsigned char w, unsigned char accent = kPlain) {
    primary += static_cast<char>(w);
    secondary += static_cast<char>(accent);
    ++weighed;
  }
  void coded(unsigned char lead, char32_t c) {
    append_code_point(primary, lead, c);
    secondary += static_cast<char>(kPlain);
    ++weighed;
  }
  void ligature(char first, char second) {
    letter(first, kLigature);
    letter(second, kLigature);
  }

  void add(char32_t raw) {
    if (int kind = ignorable_kind(raw); kind >= 0) {
      ignorables += static_cast<char>(1 + std::min<std::size_t>(weighed, 0xFE));
      ignorables += static_cast<char>(1 + kind);
      return;
    }
    char32_t c = fold(raw);
    if (c == ' ' || c == '\t' || c == 0xA0) return weight(kSpace);
    if (is_ascii_punctuation(c)) {
      // The rank among the ASCII punctuation marks that carry a weight, in code order.
      unsigned char rank = 0;
      for (char32_t p = 0x21; p < c; ++p) rank += is_ascii_punctuation(p) && ignorable_kind(p) < 0 ? 1 : 0;
      return weight(static_cast<unsigned char>(kFirstPunctuation + rank));
    }
    if (c >= '0' && c <= '9') return weight(static_cast<unsigned char>(kFirstDigit + (c - '0')));
    if (c == 0xB9) return weight(kFirstDigit + 1, kSuperscript);
    if (c == 0xB2 || c == 0xB3) return weight(static_cast<unsigned char>(kFirstDigit + (c - 0xB0)), kSuperscript);
    if (c >= 'a' && c <= 'z') return letter(static_cast<char>(c), kPlain);
    if (c == 0xAA) return letter('a', kOrdinal);
    if (c == 0xBA) return letter('o', kOrdinal);
    if (c == 0xDF) return ligature('s', 's');
    if (c == 0xFE) return weight(kThorn);
    if (c >= 0xE0 && c <= 0x17F) {
      char base = c <= 0xFF ? kLatin1Bases[c - 0xE0] : kExtendedABases[c - 0x100];
      if (base == '/') return coded(kSymbol, c);
      if (base != '*') return letter(base, static_cast<unsigned char>(c - 0xBE));
      if (c == 0xE6) return ligature('a', 'e');
      if (c == 0x133) return ligature('i', 'j');
      return ligature('o', 'e');  // U+0153
    }
    if (is_symbol(c)) return coded(kSymbol, c);
    coded(kOtherLetter, c);
  }
};

}  // namespace

char32_t CodePageChar(std::string_view text, std::size_t& i) { return chars::decode_char(text, i); }

namespace {

// Builds a text's key into out, reusing the levels' storage: once warm, comparing allocates nothing
// (a sorted list compares many items whose first bytes tie).
void build_key(std::string_view text, const DecodeChar& decode, Levels& levels, std::string& out) {
  levels.primary.clear();
  levels.secondary.clear();
  levels.ignorables.clear();
  levels.weighed = 0;
  for (std::size_t i = 0; i < text.size();) levels.add(decode(text, i));
  out.assign(levels.primary);
  out += '\0';
  out += levels.secondary;
  out += '\0';
  out += levels.ignorables;
}

struct Scratch {
  Levels levels;
  std::string a, b;
};

Scratch& scratch() {
  thread_local Scratch s;
  return s;
}

}  // namespace

std::string CollationKey(std::string_view text, DecodeChar decode) {
  Levels levels;
  std::string key;
  build_key(text, decode, levels, key);
  return key;
}

int CollateCompare(std::string_view a, std::string_view b, DecodeChar decode) {
  Scratch& s = scratch();
  build_key(a, decode, s.levels, s.a);
  build_key(b, decode, s.levels, s.b);
  const int c = s.a.compare(s.b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool CollateEqual(std::string_view a, std::string_view b, DecodeChar decode) {
  Scratch& s = scratch();
  build_key(a, decode, s.levels, s.a);
  build_key(b, decode, s.levels, s.b);
  return s.a == s.b;
}

bool CollateStartsWith(std::string_view text, std::string_view prefix, DecodeChar decode) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < prefix.size(); ++chars) decode(prefix, i);
  std::size_t end = 0;
  for (; chars > 0 && end < text.size(); --chars) decode(text, end);
  return chars == 0 && CollateEqual(text.substr(0, end), prefix, decode);
}

}  // namespace tvx
