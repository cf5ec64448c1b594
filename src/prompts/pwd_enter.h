// CPWDEnter: asks for a password (shown masked) and keeps it for the caller until the dialog goes.
#pragma once
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"
#include "prompts/secure_string.h"

namespace tvx {

class CPWDEnter : public CDialog {
 public:
  enum { IDD = 142 };
  explicit CPWDEnter(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnCancel() override;
  const MessageMap* GetMessageMap() const override;

  // The entry's text as OK found it (possibly empty); empty after Cancel. Wiped with the dialog.
  const SecureString& EnteredPassword() const { return m_strPassword; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnOk();
  void OnCancelButton();

  CEdit m_entry;
  SecureString m_strPassword;
};

}  // namespace tvx
