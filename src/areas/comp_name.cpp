#include "areas/comp_name.h"

#include "frame/center_on_desktop.h"
#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"

namespace tvx {

CCompName::CCompName(CWnd* parent, const char* description, const char* code, const char* internalName,
                     const char* userTag)
    : CDialog(IDD, parent) {
  m_strDescription = description ? description : "";
  m_strCode = code ? code : "";
  m_strInternalName = internalName ? internalName : "";
  m_strUserTag = userTag ? userTag : "";
}

void CCompName::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1158, m_editUserTag);
  DDX_Control(dx, 1113, m_editDescription);
  DDX_Control(dx, 1115, m_labelInternalName);
  DDX_Control(dx, 1114, m_labelCode);
  DDX_Text(dx, 1113, m_strDescription);
  DDV_MaxChars(dx, m_strDescription, 25);
  DDX_Text(dx, 1158, m_strUserTag);
  DDV_MaxChars(dx, m_strUserTag, 12);
}

BOOL CCompName::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  m_editDescription.SetWindowText(m_strDescription);
  m_editDescription.LimitText(25);
  m_editUserTag.SetWindowText(m_strUserTag);
  m_labelInternalName.SetWindowText(m_strInternalName);
  m_labelCode.SetWindowText(m_strCode);
  return TRUE;  // the description, the first tab stop, takes the focus
}

// A blank description is refused: the edit is emptied and focused, and the dialog stays open.
// Nothing else is checked: the edits' limits keep the texts short.
void CCompName::OnOk() {
  m_editDescription.GetWindowText(m_strDescription);
  m_editUserTag.GetWindowText(m_strUserTag);
  Trim(m_strDescription);
  if (m_strDescription.empty()) {
    m_editDescription.SetWindowText(m_strDescription);
    UpdateData(FALSE);
    m_editDescription.SetFocus();
    MessageBox("Invalid component name.", "Error", MB_OK);
    return;
  }
  EndDialog(IDOK);
}

// Cancel, Esc and the close box end the dialog with 0.
void CCompName::OnCancel() { EndDialog(0); }
void CCompName::OnCancelButton() { OnCancel(); }
void CCompName::OnHelpButton() { OpenHelpContents(m_hWnd); }

// The caption's help button and F1 over a control ask for the same help as the Help button.
LRESULT CCompName::OnHelp(WPARAM, LPARAM) {
  OpenHelpContents(m_hWnd);
  return TRUE;
}

const MessageMap* CCompName::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CCompName::OnHelpButton>(1040),
      Command<&CCompName::OnOk>(1044),
      Command<&CCompName::OnCancelButton>(1045),
      Message<&CCompName::OnHelp>(WM_HELP),
  });
  return &map;
}

}  // namespace tvx
