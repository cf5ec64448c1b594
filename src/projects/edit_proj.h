// CEditProj: the properties of a project in three columns (property, file, description); Edit or
// a double click hands back the code of the chosen property, which the host then edits.
#pragma once
#include "platform/afx/dialog.h"
#include "platform/afx/list_box_ctrl.h"
#include "tvxdlg32.h"

namespace tvx {

class CEditProj : public CDialog {
 public:
  enum { IDD = 116 };
  // The items are the host's and must stay valid while the dialog runs; a null array is none.
  CEditProj(CWnd* parent, const char* projectName, const ProjectPropertyItem* items, int count, int importCount);

  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;
  // Esc and the close box: as Close, nothing to edit.
  void OnCancel() override;

  // After IDOK: the chosen property's code.
  int ChosenCode() const { return m_nCode; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void SetTabStops();
  void OnEdit();
  void OnClose();
  void OnHelpButton();

  const ProjectPropertyItem* m_pItems;
  int m_nItems;
  int m_nImports;
  CString m_strProject;
  int m_nCode = 0;
  CListBox m_list;
};

}  // namespace tvx
