// The order in which lists show their texts, as the desktop's locales order words: letters of
// every script compare without regard to case, an accented letter sorts right after its base
// letter ("U" < "Ü" < "V"), ligatures as their letters ("ß" as "ss"), punctuation and symbols
// before digits and digits before letters, and hyphens and apostrophes weigh least of all, so
// that "coop" and "co-op" stay together. It is the one comparison of sorted lists, of the list
// box's searches and of the built-in file chooser's lists.
//
// Texts are read a character at a time by a decoder, the installation's code page's unless the
// caller gives another, so the order does not depend on how the bytes encode the characters.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace tvx {

// Reads the character at text[i] (i < size) as a Unicode code point and moves i past it.
using DecodeChar = char32_t (*)(std::string_view text, std::size_t& i);
// The installation's code page (common/code_page.h).
char32_t CodePageChar(std::string_view text, std::size_t& i);

// A byte string whose byte order is the collation order of the texts (as strxfrm gives). Its
// first part, up to the first zero byte, holds the base letters only (the primary weights): two
// texts whose first characters match ignoring case have keys that start with the same bytes.
std::string CollationKey(std::string_view text, DecodeChar decode = CodePageChar);

// <0, 0 or >0 as a sorts before, with or after b. 0 means equal but for the case of letters.
int CollateCompare(std::string_view a, std::string_view b, DecodeChar decode = CodePageChar);
bool CollateEqual(std::string_view a, std::string_view b, DecodeChar decode = CodePageChar);
// Whether the text's first characters, as many as the prefix has, collate equal to the prefix.
bool CollateStartsWith(std::string_view text, std::string_view prefix, DecodeChar decode = CodePageChar);

}  // namespace tvx
