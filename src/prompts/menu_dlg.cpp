/*
 * Holds the last command for Popmenu, whose loop sends WM_USER and pumps messages until the done
 * flag is set.
 */
#include "prompts/menu_dlg.h"

namespace tvx {

BOOL CMenuDlg::OnCommand(WPARAM wp, LPARAM lp) {
  m_wParam = wp;
  m_lParam = lp;
  // TRUE without the base's routing: even IDCANCEL is only recorded here.
  return TRUE;
}

void CMenuDlg::DoDataExchange(CDataExchange* dx) { CDialog::DoDataExchange(dx); }

BOOL CMenuDlg::Create(UINT template_id, CWnd* parent) { return CDialog::Create(template_id, parent); }

LRESULT CMenuDlg::OnUser(WPARAM, LPARAM) {
  m_bDone = 1;
  return 0;
}

const MessageMap* CMenuDlg::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Message<&CMenuDlg::OnUser>(WM_USER),
  });
  return &map;
}

}  // namespace tvx
