// The word wrapping of the remarks editor's text for the host: lines of at most 79 characters
// separated by single line feeds.
#pragma once
#include <string>
#include <string_view>

#include "common/code_page.h"

namespace tvx {

// The longest line the host receives, in characters.
constexpr std::size_t kRemarksLineChars = 79;

// Turns the editor's text (lines ended by CR LF) into the host's: every CR LF (or lone CR)
// becomes one LF, and a line longer than 79 characters is broken:
// - after its 79th character when a space or a line end follows (the space then starts the next
//   line; the line end is not doubled; the end of the text needs no break);
// - else at the nearest space among the 78 characters before the 80th, the space giving way to
//   the break, so that the word starts the next line;
// - else hard after the 79th character.
// Columns count characters of the code page, and a break never falls inside one. Linear in the
// text's length.
std::string WrapRemarks(std::string_view editor_text, chars::CodePage page = chars::code_page());

}  // namespace tvx
