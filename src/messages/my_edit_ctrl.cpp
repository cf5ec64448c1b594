/*
 * Turns a left double click into a WM_NOTIFY for the parent, sent synchronously once the edit
 * control's own handling is done.
 */
#include "messages/my_edit_ctrl.h"

namespace tvx {

LRESULT CMyEditCtrl::OnLButtonDblClk(WPARAM, LPARAM) {
  Default();  // the edit control selects the word under the pointer first
  // The default handling may end with the window gone, leaving no control to report.
  if (!m_hWnd) return 0;
  NMHDR header;
  header.hwndFrom = m_hWnd;
  header.idFrom = static_cast<std::uintptr_t>(GetDlgCtrlID());
  header.code = NM_DBLCLK;
  if (HWND parent = ::tvx::GetParent(m_hWnd))
    ::tvx::SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
  return 0;
}

const MessageMap* CMyEditCtrl::GetMessageMap() const {
  static const MessageMap map(CPrintableEditCtrl::GetMessageMap(), {
      Message<&CMyEditCtrl::OnLButtonDblClk>(WM_LBUTTONDBLCLK),
  });
  return &map;
}

}  // namespace tvx
