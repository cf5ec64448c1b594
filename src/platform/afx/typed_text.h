// Text typed as a person types it: one typed character per character of the text, its bytes
// packed as the window system's typed characters carry them (UTF-8 sequences stay whole).
#pragma once
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace tvx {

std::vector<DWORD> TypedCharacters(std::string_view text);
// Posts the key presses that type the text to the window that has the focus.
void TypeText(std::string_view text);

}  // namespace tvx
