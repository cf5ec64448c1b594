#include "prompts/pwd_enter.h"

#include "frame/center_on_desktop.h"
#include "platform/afx/data_exchange.h"
#include "prompts/password_entry.h"

namespace tvx {

CPWDEnter::CPWDEnter(CWnd* parent) : CDialog(IDD, parent) {}

void CPWDEnter::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1107, m_entry);
}

// The focus goes to the password entry, the first tab stop.
BOOL CPWDEnter::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  m_entry.LimitText(kPasswordMaxChars);
  return TRUE;
}

void CPWDEnter::OnOk() {
  ReadPassword(m_entry, m_strPassword);
  EndDialog(IDOK);
}

// Cancel, Esc and the close box end the dialog with 0, not IDCANCEL.
void CPWDEnter::OnCancel() {
  m_strPassword.clear();
  EndDialog(0);
}

void CPWDEnter::OnCancelButton() { OnCancel(); }

const MessageMap* CPWDEnter::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CPWDEnter::OnOk>(1044),
      Command<&CPWDEnter::OnCancelButton>(1045),
  });
  return &map;
}

}  // namespace tvx
