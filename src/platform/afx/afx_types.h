// Integer types of the class library's signatures that the window system's types.h does not name.
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace tvx {

using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;

}  // namespace tvx

namespace tvx {

// A place in a class-library list: null means none (before the head or past the tail).
struct PositionTag;
using POSITION = PositionTag*;

}  // namespace tvx

namespace tvx {

// Command and help ids of the class library.
constexpr int ID_DEFAULT_HELP = 0xE147;  // help when no window answered WM_COMMANDHELP
constexpr int ID_APPLY_NOW = 0x3021;     // a property sheet's Apply button
constexpr int AFX_IDC_TAB_CONTROL = 0x3020;  // a property sheet's tab strip
// A dialog's help context: this base plus the dialog's template id.
constexpr DWORD_PTR HID_BASE_RESOURCE = 0x20000;

}  // namespace tvx

namespace tvx {

// The class library's idle message to a dialog in a modal loop: wParam MSGF_DIALOGBOX, lParam the
// idle count; a nonzero answer asks for more idle calls.
constexpr UINT WM_KICKIDLE = 0x036A;
constexpr WPARAM MSGF_DIALOGBOX = 0;

}  // namespace tvx
