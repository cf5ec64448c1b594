// areaname: the name of a new unit area, at most 24 characters.
#pragma once
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"

namespace tvx {

class areaname : public CDialog {
 public:
  enum { IDD = 110 };
  explicit areaname(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  const MessageMap* GetMessageMap() const override;

  // The name as OK read it; empty before.
  const CString& Name() const { return m_strName; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnHelpButton();

  CEdit m_editName;
  CString m_strName;
};

}  // namespace tvx
