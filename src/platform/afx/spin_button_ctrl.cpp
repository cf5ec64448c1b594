/*
 * Turns each call into one message to the control, packing arguments and unpacking answers; no
 * range or position is kept here.
 */
#include "platform/afx/spin_button_ctrl.h"

namespace tvx {

void CSpinButtonCtrl::SetRange(short lower, short upper) {
  // The maximum travels in the low word, the minimum in the high word.
  SendMessage(UDM_SETRANGE, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(upper), static_cast<WORD>(lower))));
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper); }

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  auto range = static_cast<std::uintptr_t>(SendMessage(UDM_GETRANGE));
  // The cast to short restores the sign: a range of -5 to 100 arrives as 0xFFFB in the high word
  // and 100 in the low one.
  lower = static_cast<short>(HIWORD(range));
  upper = static_cast<short>(LOWORD(range));
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  // The control writes both bounds through these pointers before SendMessage returns.
  SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}

// Only 16 bits of the position travel, so 70000 would arrive as 4464; SetPos32 carries the full
// value.
int CSpinButtonCtrl::SetPos(int position) {
  return static_cast<short>(LOWORD(static_cast<std::uintptr_t>(
      SendMessage(UDM_SETPOS, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(position), 0))))));
}

// Not narrowed to short, so that the high word's error mark survives. A caller takes the sign from
// the low word.
int CSpinButtonCtrl::GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }

int CSpinButtonCtrl::SetPos32(int position) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, position)); }

int CSpinButtonCtrl::GetPos32(BOOL* error) const {
  return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(SafeHwnd(buddy)))));
}

CWnd* CSpinButtonCtrl::GetBuddy() const { return FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }

}  // namespace tvx
