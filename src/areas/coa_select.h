// CCoaSelect: the category under which a quoted piece of equipment is costed, chosen from the
// installation's category file; the list shows the descriptions in file order, grouped.
#pragma once
#include <string>

#include "platform/afx/dialog.h"
#include "platform/afx/list_box_ctrl.h"

namespace tvx {

class CCoaSelect : public CDialog {
 public:
  enum { IDD = 133 };
  // subject: the item the category is chosen for, shown in the caption (null: empty).
  // categoryFile: the file to list; empty for the installation's own.
  CCoaSelect(CWnd* parent, const char* subject, std::string categoryFile = {});

  BOOL OnInitDialog() override;
  void OnCancel() override;
  const MessageMap* GetMessageMap() const override;

  // After OK: the chosen category's code, or -1 when its description was not found again.
  int CategoryCode() const { return m_nCategoryCode; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void FillCategoryList();
  void OnHelpButton();
  void OnOk();
  void OnCancelButton();
  // The category file could not be read: the user is told which file.
  void ReportUnreadableFile();

  CListBox m_listCategories;
  int m_nCategoryCode = -1;
  std::string m_szCoaPath;  // the category file read; empty when it cannot be named
  CString m_strSubject;
};

}  // namespace tvx
