// CPWDChange: asks for the current password and for a new one twice; OK passes only when the
// current one matches the host's and both new entries agree.
#pragma once
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"
#include "prompts/secure_string.h"

namespace tvx {

class CPWDChange : public CDialog {
 public:
  enum { IDD = 1300 };
  // current: the host's password (null: the empty one).
  CPWDChange(CWnd* parent, const char* current);

  BOOL OnInitDialog() override;
  void OnCancel() override;
  const MessageMap* GetMessageMap() const override;

  // The new password as OK accepted it; empty after Cancel. Wiped with the dialog.
  const SecureString& NewPassword() const { return m_strNew; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnOk();
  void OnCancelButton();
  void OnHelpButton();
  // The beep and the error box of a refused change.
  void Refuse(const char* text);

  CEdit m_newEntry;
  CEdit m_confirmEntry;
  CEdit m_oldEntry;
  SecureString m_strCurrent;
  SecureString m_strNew;
};

}  // namespace tvx
