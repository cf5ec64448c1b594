// CItemReport: whether an item report covers the host's item or every item, and the short name
// of its report file (taken as typed, the empty name included).
#pragma once
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"

namespace tvx {

class CItemReport : public CDialog {
 public:
  enum { IDD = 134 };
  // Null names are taken as empty ones.
  CItemReport(CWnd* parent, const char* itemName, const char* reportName);

  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;
  void OnCancel() override;

  // After IDOK: the item name (empty for all items) and the report name.
  const CString& ItemName() const { return m_strItemName; }
  const CString& ReportName() const { return m_strReportName; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnOk();
  void OnCancelButton();
  void OnHelpButton();

  CString m_strReportName;
  CString m_strItemName;
  CEdit m_reportEdit;  // 1089
};

}  // namespace tvx
