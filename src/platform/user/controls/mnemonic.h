// Control texts with an access key: "&x" underlines x and makes it the control's key, "&&" shows
// one ampersand. Statics (without SS_NOPREFIX) and buttons draw their text this way.
#pragma once
#include <string>
#include <string_view>

#include "platform/types.h"

namespace tvx {

struct MnemonicText {
  std::string display;       // the text as drawn, ampersands resolved
  int underline = -1;        // byte offset in display of the underlined character, -1 for none
  std::string key;           // that character's bytes (ASCII letters in capitals), empty for none
};

// The first single ampersand marks the key; later single ampersands are dropped, as is a
// trailing one.
MnemonicText ParseMnemonic(std::string_view text);

// Whether a typed character (code-page bytes packed as in WM_CHAR) is the key, ignoring the case
// of ASCII letters.
bool MnemonicMatches(const MnemonicText& text, DWORD typed);

}  // namespace tvx
