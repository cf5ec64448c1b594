#include "prompts/pwd_change.h"

#include "frame/center_on_desktop.h"
#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"
#include "prompts/password_entry.h"

namespace tvx {

CPWDChange::CPWDChange(CWnd* parent, const char* current) : CDialog(IDD, parent) {
  m_strCurrent.assign(current ? current : "");
}

void CPWDChange::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1303, m_newEntry);
  DDX_Control(dx, 1304, m_confirmEntry);
  DDX_Control(dx, 1301, m_oldEntry);
}

// The focus goes to the old-password entry, the first tab stop.
BOOL CPWDChange::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  for (CEdit* entry : {&m_oldEntry, &m_newEntry, &m_confirmEntry}) entry->LimitText(kPasswordMaxChars);
  return TRUE;
}

// Both comparisons are exact (case-sensitive). No rule applies to the new password itself: it may
// be empty and may equal the old one.
void CPWDChange::OnOk() {
  SecureString old_password, confirmation, new_password;
  ReadPassword(m_oldEntry, old_password);
  ReadPassword(m_confirmEntry, confirmation);
  ReadPassword(m_newEntry, new_password);
  if (!(old_password == m_strCurrent)) {
    Refuse("Old Password is incorrect");
    for (CEdit* entry : {&m_oldEntry, &m_newEntry, &m_confirmEntry}) entry->SetWindowText("");
    return;
  }
  if (!(confirmation == new_password)) {
    Refuse("Confirm password is different form the new password");
    for (CEdit* entry : {&m_newEntry, &m_confirmEntry}) entry->SetWindowText("");
    return;
  }
  m_strNew.assign(new_password.view());
  EndDialog(IDOK);
}

void CPWDChange::Refuse(const char* text) {
  MessageBeep(0xFFFFFFFF);
  MessageBox(text, "Invalid Password", MB_ICONERROR);
}

// Cancel, Esc and the close box end the dialog with 0, not IDCANCEL.
void CPWDChange::OnCancel() {
  m_strNew.clear();
  EndDialog(0);
}

void CPWDChange::OnCancelButton() { OnCancel(); }
void CPWDChange::OnHelpButton() { OpenHelpContents(m_hWnd); }

const MessageMap* CPWDChange::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CPWDChange::OnOk>(1044),
      Command<&CPWDChange::OnCancelButton>(1045),
      Command<&CPWDChange::OnHelpButton>(1040),
  });
  return &map;
}

}  // namespace tvx
