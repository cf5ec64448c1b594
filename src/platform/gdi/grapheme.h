// Grapheme clusters: what a person sees as one character (a letter with its combining marks, an
// emoji with its modifiers and joined parts, a flag's pair of regional indicators). Carets stop,
// selections end and deletions cut only between clusters. Controls (CR and LF among them) are
// clusters of their own: where a pair CR LF ends a line, the text's line index keeps it whole.
// In UTF-8 a byte that starts no well-formed sequence is a cluster of its own; in Windows-1252
// every byte is one character.
#pragma once
#include <cstddef>
#include <string_view>

#include "common/code_page.h"

namespace tvx::gdi {

// The end of the cluster that starts at pos (pos < size; at or past the end: size).
std::size_t next_grapheme(std::string_view text, std::size_t pos, chars::CodePage page = chars::code_page());
// The start of the cluster that ends at pos (0 for pos 0).
std::size_t previous_grapheme(std::string_view text, std::size_t pos, chars::CodePage page = chars::code_page());
// pos when it lies between clusters, else the start of the cluster that holds it.
std::size_t grapheme_at_or_before(std::string_view text, std::size_t pos, chars::CodePage page = chars::code_page());

// Whether the code point never starts a cluster of its own after another character (a
// combining mark, a joiner, a variation selector, an emoji modifier or tag).
bool extends_grapheme(char32_t code_point);

}  // namespace tvx::gdi
