// The edit's texts as they go to and come from the desktop's clipboard, and its right-click menu.
//
// On the clipboard a text is UTF-8 with LF line ends, as the desktop's other programs write and
// read it; in the edit it is in the installation code page with CR LF line ends (a multi-line
// edit's hard lines). A single-line edit takes a pasted text up to its first line end, as the
// platform's does.
#pragma once
#include <string>
#include <string_view>

#include "platform/user/window_system.h"

namespace tvx {

// The edit's text (code page, CR LF) as the clipboard holds it (UTF-8, LF).
std::string ClipboardTextFromEdit(std::string_view edit_text);
// The clipboard's text as the edit takes it: in the code page (characters it lacks become "?";
// the text ends at a NUL), line ends CR LF in a multi-line edit, only the first line in a
// single-line one.
std::string EditTextFromClipboard(std::string_view utf8, bool multiline);

// What the right-click menu offers.
struct EditMenuState {
  bool can_undo = false;
  bool has_selection = false;
  bool password = false;
  bool read_only = false;
  bool clipboard_has_text = false;
  bool has_text = false;
};

// Shows the edit's menu (Undo; Cut, Copy, Paste, Delete; Select All) at a screen point and
// returns the message that carries the choice out (WM_UNDO, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR,
// EM_SETSEL for Select All), 0 when the menu was dismissed.
UINT TrackEditMenu(HWND edit, POINT screen, const EditMenuState& state);

}  // namespace tvx
