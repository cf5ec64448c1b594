// CEvalProcess: what an evaluation covers (the host's item or every item) and the short name of
// its report file. The class holds the members and handlers; its templates are its derived
// classes' (CEvalProcessMin). The scope check boxes of the full evaluation options are members
// too: on a template without them they stay unattached, and the steps about them are skipped,
// so the scope flags keep their starting value 1.
#pragma once
#include "platform/afx/button_ctrl.h"
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"
#include "platform/afx/static_ctrl.h"
#include "tvxdlg32.h"

namespace tvx {

class CEvalProcess : public CDialog {
 public:
  // Null names are taken as empty ones; a null scope record as one of zeros.
  CEvalProcess(UINT templateId, CWnd* parent, const char* itemName, const char* reportName,
               const EvalScopeRecord* scope);

  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;
  void OnCancel() override;

  // After IDOK: the item name (empty for all items), the report name and the scope flags.
  const CString& ItemName() const { return m_strItemName; }
  const CString& ReportName() const { return m_strReportName; }
  void CopyScopeTo(EvalScopeRecord& scope) const;

  enum { kAllItems = 0, kOneItem = 1 };
  int GetMode() const { return m_nMode; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

  CStatic m_extension;   // 1086
  CEdit m_reportEdit;    // 1073
  CButton m_capitalCheck, m_operatingCheck, m_investmentCheck;
  CString m_strReportName;
  CString m_strItemName;
  int m_nInput1 = 0, m_nInput2 = 0;
  int m_nCapital = 1, m_nOperating = 1, m_nInvestment = 1;
  int m_nMode = kAllItems;

 private:
  void OnOneItem();
  void OnAllItems();
  void ApplyMode();
  void OnOk();
  void OnCancelButton();
  void OnHelpButton();
  LRESULT OnCommandHelp(WPARAM wp, LPARAM lp);
};

}  // namespace tvx
