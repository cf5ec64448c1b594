/*
 * Runs a dialog that asks whether a report covers one item or all, and for the report's name.
 * OnInitDialog presets the choice from the item name, and OnOk reads both answers back into the
 * members, where the caller finds them after IDOK.
 */
#include "projects/item_report.h"

#include "frame/center_on_desktop.h"
#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"
#include "projects/report_name.h"

namespace tvx {

CItemReport::CItemReport(CWnd* parent, const char* itemName, const char* reportName) : CDialog(IDD, parent) {
  m_strItemName = itemName ? itemName : "";
  m_strReportName = reportName ? reportName : "";
}

void CItemReport::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1089, m_reportEdit);
}

BOOL CItemReport::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  m_reportEdit.LimitText(8);
  if (!m_strItemName.empty()) {
    SetDlgItemText(1087, " Report " + m_strItemName);
    CheckRadioButton(1087, 1088, 1087);
  } else {
    CheckRadioButton(1087, 1088, 1088);
    // Without an item name there is no single item to report on, so that choice is greyed out.
    if (CWnd* one = GetDlgItem(1087)) one->EnableWindow(FALSE);
  }
  m_reportEdit.SetWindowText(m_strReportName);
  return TRUE;
}

void CItemReport::OnOk() {
  // An empty item name is how the choice of all items is handed back.
  if (GetCheckedRadioButton(1087, 1088) == 1088) m_strItemName.clear();
  CString typed;
  m_reportEdit.GetWindowText(typed);
  // Nothing is refused here: an empty name also closes the dialog with IDOK.
  m_strReportName = ItemReportName(typed);
  EndDialog(IDOK);
}

// Cancel, Esc and the close box end the dialog with 0.
void CItemReport::OnCancel() { EndDialog(0); }
void CItemReport::OnCancelButton() { OnCancel(); }
void CItemReport::OnHelpButton() { OpenHelpContents(m_hWnd); }

const MessageMap* CItemReport::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CItemReport::OnOk>(1044),
      Command<&CItemReport::OnCancelButton>(1045),
      Command<&CItemReport::OnHelpButton>(1040),
  });
  return &map;
}

}  // namespace tvx
