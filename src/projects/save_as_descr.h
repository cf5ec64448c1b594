// CSaveAsDescr: the name and description of a new reference file, with the names in use shown in
// a drop-down list. OK refuses an empty name and a name in use (case ignored) and records the new
// name with its description in the kind's catalogue (kinds 1 to 10; others have no catalogue here).
#pragma once
#include "platform/afx/combo_box_ctrl.h"
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"
#include "projects/reference_file_kind.h"

namespace tvx {

class CSaveAsDescr : public CDialog {
 public:
  enum { IDD = 141 };
  // Null texts are taken as empty ones; an empty caption leaves the kind's caption.
  CSaveAsDescr(CWnd* parent, const char* currentFiles, const char* caption, int kind);

  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // After OK: the name (blanks as underscores) and the description.
  const CString& Name() const { return m_strName; }
  const CString& Description() const { return m_strDescription; }
  const ResolvedReferenceKind& Kind() const { return m_kind; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnHelpButton();

  int m_nKind;
  CString m_strCurrentFiles;
  CString m_strName;
  CString m_strCaption;
  CString m_strDescription;
  ResolvedReferenceKind m_kind;
  CEdit m_description;
  CComboBox m_currentFiles;
  CEdit m_name;
};

}  // namespace tvx
