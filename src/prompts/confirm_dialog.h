// CConfirm: a question in the host's words, answered with OK or Cancel (Help opens the contents).
#pragma once
#include "platform/afx/static_ctrl.h"
#include "platform/afx/dialog.h"

namespace tvx {

class CConfirm : public CDialog {
 public:
  enum { IDD = 119 };
  // Null texts are taken as empty ones.
  CConfirm(CWnd* parent, const char* caption, const char* message);

  BOOL OnInitDialog() override;
  void OnCancel() override;
  const MessageMap* GetMessageMap() const override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnOk();
  void OnCancelButton();
  void OnHelpButton();

  CStatic m_message;
  CString m_strMessage;
  CString m_strCaption;
};

}  // namespace tvx
