// CImports: the imports of a project, sorted by name, with the description of the selected one;
// Add, Delete (the selected import) and Close hand back what the host is to do.
#pragma once
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"
#include "platform/afx/list_box_ctrl.h"
#include "tvxdlg32.h"

namespace tvx {

class CImports : public CDialog {
 public:
  enum { IDD = 136 };
  enum Action { kEscaped = -1, kClose = 0, kAdd = 1, kDelete = 2 };
  // The items are the host's and must stay valid while the dialog runs; a null array is none, a
  // null name the empty one.
  CImports(CWnd* parent, const char* projectName, const ImportItem* items, int count);

  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;

  // After the dialog: the action (-1 when it was left with Esc or the close box) and the name
  // of the import selected at the end (empty when none was).
  int Action() const { return m_nAction; }
  const CString& SelectedName() const { return m_strSelected; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void ShowDescription();
  void TakeSelection();
  void OnAdd();
  void OnClose();
  void OnDelete();
  void OnHelpButton();

  const ImportItem* m_pItems;
  int m_nItems;
  int m_nAction = kEscaped;
  CString m_strSelected;
  CString m_strProject;
  CEdit m_description;
  CListBox m_list;
};

}  // namespace tvx
