// CCDDrive: asks for the drive letter of the product CD.
#pragma once
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"

namespace tvx {

class CCDDrive : public CDialog {
 public:
  enum { IDD = 107 };
  // drive: the text the entry starts with (its first two characters); null is empty.
  CCDDrive(CWnd* parent, const char* drive);

  BOOL OnInitDialog() override;
  void OnCancel() override;
  const MessageMap* GetMessageMap() const override;

  // The drive as OK accepted it: a letter and a colon. Before OK, the initial text.
  const CString& DriveText() const { return m_strDrive; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnOk();
  void OnCancelButton();

  CString m_strDrive;
  CEdit m_entry;
};

}  // namespace tvx
