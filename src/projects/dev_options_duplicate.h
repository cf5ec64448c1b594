// CDevOptions_Duplicate: the name and description of a new reference file, handed back to the
// host (which records them itself). OK refuses an empty name and one in use (case ignored); a
// help line under the fields says what the focused one is for.
#pragma once
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"
#include "projects/reference_file_kind.h"

namespace tvx {

class CDevOptions_Duplicate : public CDialog {
 public:
  enum { IDD = 1301 };
  // Null texts are taken as empty ones; an empty caption leaves the kind's caption.
  CDevOptions_Duplicate(CWnd* parent, const char* currentFiles, const char* caption, int kind);

  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // After OK: the name (blanks as underscores, at most 100 bytes) and the description (at most 200).
  const CString& Name() const { return m_strName; }
  const CString& Description() const { return m_strDescription; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnNameFocus();
  void OnDescriptionFocus();
  void OnHelpButton();
  LRESULT OnCommandHelp(WPARAM wp, LPARAM lp);
  void Refuse(const char* text, const char* caption);

  int m_nKind;
  CString m_strCurrentFiles;
  CString m_strName;
  CString m_strCaption;
  CString m_strDescription;
  ResolvedReferenceKind m_kind;
  CEdit m_description;
  CEdit m_name;
};

}  // namespace tvx
