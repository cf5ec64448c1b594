// Keys of the X server as the window system knows them: a keysym becomes a Windows virtual key,
// and the text a key types becomes the code-page bytes that WM_CHAR carries (first byte lowest).
// Pure functions of keysym values: no display is needed.
#pragma once
#include <string>
#include <string_view>

#include "common/code_page.h"
#include "platform/types.h"

namespace tvx::x11 {

using KeySym = unsigned long;

// The virtual key of the key whose unshifted keysym is given (the keysym of the key's first
// level, as Windows names keys by their position, not by what Shift makes of them); 0 for keys
// the window system has no virtual key for.
UINT VirtualKeyForKeysym(KeySym keysym);

// Whether the keysym is one of the modifier keys Shift, Control and Alt.
bool IsModifierKeysym(KeySym keysym);

// The character a keysym types, as UTF-8, when no input method is open; empty for keys that type
// nothing (arrows, function keys, modifiers) and for Delete, which Windows does not type either.
std::string TextForKeysym(KeySym keysym);

// The text of one key press (UTF-8, as the X server or the input method gives it) as the bytes of
// its first character in the code page, packed first byte lowest; 0 for no character. A character
// that the code page cannot hold becomes '?', as Windows converts it.
DWORD CharacterForText(std::string_view utf8, chars::CodePage page = chars::code_page());

}  // namespace tvx::x11
