/*
 * Turns each call into one list box message, so marks and enabled states are read from the
 * control; the object itself keeps just the check style.
 */
#include "platform/afx/check_list_box_ctrl.h"

namespace tvx {

void CCheckListBox::PreSubclassWindow() { SendMessage(LB_TVX_SETCHECKSTYLE, style_); }

void CCheckListBox::SetCheckStyle(UINT style) {
  // Stored even without a window: PreSubclassWindow sends it when a control is taken.
  style_ = style;
  if (m_hWnd) SendMessage(LB_TVX_SETCHECKSTYLE, style_);
}

void CCheckListBox::SetCheck(int index, int check) {
  SendMessage(LB_TVX_SETCHECK, static_cast<WPARAM>(index), check);
}

int CCheckListBox::GetCheck(int index) const {
  return static_cast<int>(SendMessage(LB_TVX_GETCHECK, static_cast<WPARAM>(index)));
}

void CCheckListBox::Enable(int index, BOOL enabled) {
  SendMessage(LB_TVX_ENABLEITEM, static_cast<WPARAM>(index), enabled);
}

BOOL CCheckListBox::IsEnabled(int index) const {
  return SendMessage(LB_TVX_ISITEMENABLED, static_cast<WPARAM>(index)) ? TRUE : FALSE;
}

}  // namespace tvx
