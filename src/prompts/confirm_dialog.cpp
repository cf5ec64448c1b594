/*
 * Shows the host's message and ends with IDOK or 0, the buttons' commands reaching their handlers
 * through the message map.
 */
#include "prompts/confirm_dialog.h"

#include "frame/center_on_desktop.h"
#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"

namespace tvx {

CConfirm::CConfirm(CWnd* parent, const char* caption, const char* message) : CDialog(IDD, parent) {
  m_strMessage = message ? message : "";
  m_strCaption = caption ? caption : "";
}

void CConfirm::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1058, m_message);
  DDX_Text(dx, 1058, m_strMessage);
}

BOOL CConfirm::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  // Set even when empty, so a null caption blanks the title instead of leaving the template's.
  SetWindowText(m_strCaption);
  m_message.SetWindowText(m_strMessage);
  return TRUE;
}

// Cancel, Esc and the close box end the dialog with 0, not IDCANCEL.
void CConfirm::OnCancel() { EndDialog(0); }

void CConfirm::OnOk() { EndDialog(IDOK); }
// The button's id is 1045, not IDCANCEL, so its command is passed on to OnCancel to give the same
// result of 0.
void CConfirm::OnCancelButton() { OnCancel(); }
void CConfirm::OnHelpButton() { OpenHelpContents(m_hWnd); }

const MessageMap* CConfirm::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CConfirm::OnOk>(1044),
      Command<&CConfirm::OnCancelButton>(1045),
      Command<&CConfirm::OnHelpButton>(1040),
  });
  return &map;
}

}  // namespace tvx
