#include "messages/my_edit_ctrl.h"

namespace tvx {

void CMyEditCtrl::NotifyParent(UINT code) {
  NMHDR header;
  header.hwndFrom = m_hWnd;
  header.idFrom = static_cast<std::uintptr_t>(GetDlgCtrlID());
  header.code = code;
  if (HWND parent = ::tvx::GetParent(m_hWnd))
    ::tvx::SendMessage(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

LRESULT CMyEditCtrl::OnLButtonDblClk(WPARAM, LPARAM) {
  Default();  // the edit control selects the word under the pointer first
  if (m_hWnd) NotifyParent(NM_DBLCLK);
  return 0;
}

// Enter on a line asks for it as a double click does: the list's text cannot take a line break.
// Ctrl+A selects the whole list, to copy it.
LRESULT CMyEditCtrl::OnKeyDown(WPARAM key, LPARAM) {
  const bool read_only = (GetStyle() & ES_READONLY) != 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  if (key == VK_RETURN && read_only && !ctrl) {
    NotifyParent(NM_RETURN);
    return 0;
  }
  if (key == 'A' && ctrl && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0) {
    SetSel(0, -1);
    return 0;
  }
  return Default();
}

const MessageMap* CMyEditCtrl::GetMessageMap() const {
  static const MessageMap map(CPrintableEditCtrl::GetMessageMap(), {
      Message<&CMyEditCtrl::OnLButtonDblClk>(WM_LBUTTONDBLCLK),
      Message<&CMyEditCtrl::OnKeyDown>(WM_KEYDOWN),
  });
  return &map;
}

}  // namespace tvx
