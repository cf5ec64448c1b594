#include "prompts/dlg_devel_std_basis.h"

#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"

namespace tvx {

CDlgDevelStdBasis::CDlgDevelStdBasis(CWnd* parent) : CDialog(IDD, parent) {}

void CDlgDevelStdBasis::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Radio(dx, 1146, m_nRadio);
}

void CDlgDevelStdBasis::OnOK() {
  UpdateData(TRUE);
  m_nChosen = m_nRadio + 1;
  CDialog::OnOK();
}

void CDlgDevelStdBasis::OnHelpButton() { OpenHelpContents(m_hWnd); }

// Cancel is the base class's (IDCANCEL); the caption's help button (WM_HELP) is left to the
// default handling.
const MessageMap* CDlgDevelStdBasis::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CDlgDevelStdBasis::OnHelpButton>(1151),
  });
  return &map;
}

}  // namespace tvx
