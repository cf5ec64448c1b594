/*
 * Runs the evaluation dialog: a choice between one item and all, and a report name. OnInitDialog
 * picks the starting choice from the item name; after that the radio buttons' handlers keep the
 * mode and the extension label in step. OnOk checks the report name before it changes any member,
 * then ends with IDOK, and the caller reads the results from the members. An empty item name
 * stands for all items, on the way in and on the way out.
 */
#include "projects/eval_process.h"

#include "frame/center_on_desktop.h"
#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"
#include "projects/report_name.h"

namespace tvx {
namespace {

// Help on the cost-estimator help page.
constexpr int kHelpContext = 65;

void enable(CWnd& dialog, int id, bool show = false) {
  // A template without the control gives a null handle, and the id is skipped.
  if (HWND item = ::tvx::GetDlgItem(dialog.m_hWnd, id)) {
    ::tvx::EnableWindow(item, TRUE);
    if (show) ::tvx::ShowWindow(item, SW_SHOW);
  }
}

}  // namespace

CEvalProcess::CEvalProcess(UINT templateId, CWnd* parent, const char* itemName, const char* reportName,
                           const EvalScopeRecord* scope)
    : CDialog(templateId, parent) {
  m_strItemName = itemName ? itemName : "";
  m_strReportName = reportName ? reportName : "";
  // Without a record both inputs stay at their starting 0.
  if (scope) m_nInput1 = scope->input1, m_nInput2 = scope->input2;
}

void CEvalProcess::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1086, m_extension);
  DDX_Control(dx, 1073, m_reportEdit);
}

BOOL CEvalProcess::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  m_reportEdit.LimitText(8);
  if (!m_strItemName.empty()) {
    SetDlgItemText(1071, " Evaluate " + m_strItemName);
    // Checking a button from code sends no click notification, so the handler is called directly
    // to set the mode and the label.
    CheckRadioButton(1071, 1072, 1071);
    OnOneItem();
  } else {
    CheckRadioButton(1071, 1072, 1072);
    // With no item to name, only all items can be chosen.
    if (CWnd* one = GetDlgItem(1071)) one->EnableWindow(FALSE);
    OnAllItems();
  }
  m_reportEdit.SetWindowText(m_strReportName);
  // Every control of the choice enabled and shown; the item's own radio only when there is one.
  enable(*this, 1078);
  enable(*this, 1072);
  enable(*this, 1079);
  enable(*this, 1073, true);
  if (HWND label = ::tvx::GetDlgItem(m_hWnd, 1086)) ::tvx::ShowWindow(label, SW_SHOW);
  if (!m_strItemName.empty()) enable(*this, 1071);
  ApplyMode();
  return TRUE;
}

void CEvalProcess::ApplyMode() { m_nMode == kOneItem ? OnOneItem() : OnAllItems(); }

void CEvalProcess::OnOneItem() {
  m_nMode = kOneItem;
  m_extension.SetWindowText(".CCI");
}

void CEvalProcess::OnAllItems() {
  m_nMode = kAllItems;
  m_extension.SetWindowText(".CCP");
}

void CEvalProcess::OnOk() {
  CString typed;
  m_reportEdit.GetWindowText(typed);
  const std::string name = EvaluationReportName(typed);
  if (name.empty()) {
    // The rejected text is cleared and the dialog stays open; m_strReportName still holds its
    // earlier value.
    m_reportEdit.SetWindowText("");
    m_reportEdit.SetFocus();
    MessageBox("Invalid report file name.", "Error", MB_OK);
    return;
  }
  m_strReportName = name;
  if (GetCheckedRadioButton(1071, 1072) == 1072) m_strItemName.clear();
  // The scope check boxes, where the template has them, give the flags.
  if (m_capitalCheck.m_hWnd) m_nCapital = m_capitalCheck.GetCheck();
  if (m_operatingCheck.m_hWnd) m_nOperating = m_operatingCheck.GetCheck();
  if (m_investmentCheck.m_hWnd) m_nInvestment = m_investmentCheck.GetCheck();
  EndDialog(IDOK);
}

// Writes the three flags only; input1 and input2 of the record stay as they are.
void CEvalProcess::CopyScopeTo(EvalScopeRecord& scope) const {
  scope.capitalCosts = m_nCapital;
  scope.operatingCosts = m_nOperating;
  scope.investmentAnalysis = m_nInvestment;
}

// Cancel, Esc and the close box end the dialog with 0.
void CEvalProcess::OnCancel() { EndDialog(0); }
// Button 1045 is not the standard IDCANCEL, so it has its own map entry, which joins the same
// path.
void CEvalProcess::OnCancelButton() { OnCancel(); }

// The Help button asks what F1 asks.
void CEvalProcess::OnHelpButton() { AnswerHelpRequest(kHelpContext); }
LRESULT CEvalProcess::OnCommandHelp(WPARAM, LPARAM) { return AnswerHelpRequest(kHelpContext); }

const MessageMap* CEvalProcess::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CEvalProcess::OnOneItem>(1071),
      Command<&CEvalProcess::OnAllItems>(1072),
      Command<&CEvalProcess::OnOk>(1044),
      Command<&CEvalProcess::OnCancelButton>(1045),
      Command<&CEvalProcess::OnHelpButton>(1040),
      Message<&CEvalProcess::OnCommandHelp>(WM_COMMANDHELP),
  });
  return &map;
}

}  // namespace tvx
