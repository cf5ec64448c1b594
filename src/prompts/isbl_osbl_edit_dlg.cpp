#include "prompts/isbl_osbl_edit_dlg.h"

namespace tvx {
namespace {

constexpr int kIsbl = 1185, kOsbl = 1186;

}  // namespace

CISBLOSBLEditDlg::CISBLOSBLEditDlg(CWnd* parent, const char* setting) : CDialog(IDD, parent) {
  m_nSetting = (setting[0] == 'I' || setting[0] == 'i' || setting[0] == '\0') ? 1 : 0;
}

BOOL CISBLOSBLEditDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckDlgButton(IsIsbl() ? kIsbl : kOsbl, BST_CHECKED);
  return TRUE;
}

// Each button is a group of its own, so the buttons do not clear each other: the handlers do.
void CISBLOSBLEditDlg::Select(int setting) {
  m_nSetting = setting;
  CheckDlgButton(kIsbl, setting == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kOsbl, setting == 1 ? BST_UNCHECKED : BST_CHECKED);
}

void CISBLOSBLEditDlg::OnIsbl() { Select(1); }
void CISBLOSBLEditDlg::OnOsbl() { Select(0); }

// OK and Cancel are the base class's (IDOK, IDCANCEL).
const MessageMap* CISBLOSBLEditDlg::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CISBLOSBLEditDlg::OnIsbl>(kIsbl),
      Command<&CISBLOSBLEditDlg::OnOsbl>(kOsbl),
  });
  return &map;
}

}  // namespace tvx
