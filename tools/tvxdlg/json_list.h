// Lists on the command line: a host list (list2) or a CStrList is a JSON array whose elements are
// texts ("U-100") or [text, value] pairs (["U-100", 1]), value an unsigned 64-bit number; null
// stands for no list. Texts take the JSON escapes; \u0080 to \u00FF stand for the byte itself, as
// tvxdlg prints a byte that is not UTF-8, and other \uXXXX for the character in UTF-8.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tvx/lists.h"

namespace tvxdlg {

struct JsonListItem {
  std::string text;
  unsigned long long value = 0;
};

// The array's items, or nothing for null; false with a message when the text is neither.
bool ParseJsonList(std::string_view json, std::optional<std::vector<JsonListItem>>* items, std::string* error);

// The list as tvxdlg prints it: an array of texts when every value is 0, else of [text, value] pairs.
std::string StrListJson(const CStrList& list);

}  // namespace tvxdlg
