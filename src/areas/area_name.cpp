#include "areas/area_name.h"

#include "frame/center_on_desktop.h"
#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"

namespace tvx {

areaname::areaname(CWnd* parent) : CDialog(IDD, parent) {}

void areaname::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1006, m_editName);
  DDX_Text(dx, 1006, m_strName);
  DDV_MaxChars(dx, m_strName, 25);
}

BOOL areaname::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  m_editName.LimitText(24);
  m_editName.SetFocus();
  return FALSE;
}

// OK and Enter: an empty name is refused and the dialog stays open.
void areaname::OnOK() {
  m_editName.GetWindowText(m_strName);
  if (m_strName.empty()) {
    MessageBox("You must specify a name.", "Add a new unit area", MB_OK | MB_ICONWARNING);
    return;
  }
  CDialog::OnOK();
}

// Cancel and Esc end the dialog with 0.
void areaname::OnCancel() { EndDialog(0); }
void areaname::OnHelpButton() { OpenHelpContents(m_hWnd); }

const MessageMap* areaname::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&areaname::OnHelpButton>(9),
  });
  return &map;
}

}  // namespace tvx
