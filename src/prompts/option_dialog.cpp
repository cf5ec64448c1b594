#include "prompts/option_dialog.h"

#include "frame/center_on_desktop.h"
#include "frame/context_help.h"

namespace tvx {

COptionDialog::COptionDialog(UINT template_id, CWnd* parent, const char* caption, int first_id, int last_id)
    : CDialog(template_id, parent), m_nFirstId(first_id), m_nLastId(last_id) {
  m_strCaption = caption ? caption : "";
}

BOOL COptionDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  SetWindowText(m_strCaption);
  return TRUE;
}

void COptionDialog::CheckOption(int n) { CheckRadioButton(m_nFirstId, m_nLastId, m_nFirstId + n - 1); }

// Cancel, Esc and the close box end the dialog with 0, not IDCANCEL.
void COptionDialog::OnCancel() { EndDialog(0); }

// No data exchange: the option is read straight from the buttons.
void COptionDialog::OnOk() {
  const int checked = GetCheckedRadioButton(m_nFirstId, m_nLastId);
  m_nChosen = checked ? checked - m_nFirstId + 1 : 0;
  EndDialog(IDOK);
}

void COptionDialog::OnCancelButton() { OnCancel(); }
void COptionDialog::OnHelpButton() { OpenHelpContents(m_hWnd); }

const MessageMap* COptionDialog::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&COptionDialog::OnOk>(1044),
      Command<&COptionDialog::OnCancelButton>(1045),
      Command<&COptionDialog::OnHelpButton>(1040),
  });
  return &map;
}

}  // namespace tvx
