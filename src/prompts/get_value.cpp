#include "prompts/get_value.h"

#include "frame/center_on_desktop.h"
#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"

namespace tvx {

CGetValue::CGetValue(CWnd* parent, int limit, const char* caption, const char* prompt)
    : CDialog(IDD, parent), m_nLimit(limit) {
  m_strCaption = caption ? caption : "";
  m_strPrompt = prompt ? prompt : "";
}

void CGetValue::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1060, m_prompt);
  DDX_Control(dx, 1059, m_entry);
}

BOOL CGetValue::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  SetWindowText(m_strCaption);
  m_prompt.SetWindowText(m_strPrompt);
  m_entry.LimitText(m_nLimit);
  m_entry.SetFocus();
  return TRUE;
}

// An empty entry is an answer too.
void CGetValue::OnOk() {
  m_entry.GetWindowText(m_strValue);
  EndDialog(IDOK);
}

// Cancel, Esc and the close box end the dialog with 0, not IDCANCEL.
void CGetValue::OnCancel() {
  m_strValue.clear();
  EndDialog(0);
}

void CGetValue::OnCancelButton() { OnCancel(); }
// The Help button asks what F1 asks.
void CGetValue::OnHelpButton() { AnswerHelpRequest(0); }
LRESULT CGetValue::OnCommandHelp(WPARAM, LPARAM) { return AnswerHelpRequest(0); }

const MessageMap* CGetValue::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CGetValue::OnOk>(1044),
      Command<&CGetValue::OnCancelButton>(1045),
      Command<&CGetValue::OnHelpButton>(1040),
      Message<&CGetValue::OnCommandHelp>(WM_COMMANDHELP),
  });
  return &map;
}

}  // namespace tvx
