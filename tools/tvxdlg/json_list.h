// The list-library objects on the command line: a CStrList is a JSON array whose elements are
// texts ("U-100") or [text, value] pairs (["U-100", 1]), value an unsigned 64-bit number.
// Texts take the JSON escapes; \u0080 to \u00FF stand for the byte itself, as tvxdlg prints a
// byte that is not UTF-8, and other \uXXXX for the character in UTF-8.
#pragma once
#include <string>
#include <string_view>

#include "tvx/lists.h"

namespace tvxdlg {

// Appends the array's items to the list; false with a message when the text is not such an array.
bool ParseStrList(std::string_view json, CStrList& list, std::string* error);

// The list as tvxdlg prints it: an array of texts when every value is 0, else of [text, value] pairs.
std::string StrListJson(const CStrList& list);

}  // namespace tvxdlg
