// CISBLOSBLEditDlg: the ISBL/OSBL setting of a report group's battery location.
#pragma once
#include "platform/afx/dialog.h"

namespace tvx {

class CISBLOSBLEditDlg : public CDialog {
 public:
  enum { IDD = 3012 };
  // setting: "I", "i" or an empty text starts on ISBL, anything else on OSBL. Not null.
  CISBLOSBLEditDlg(CWnd* parent, const char* setting);

  BOOL OnInitDialog() override;
  const MessageMap* GetMessageMap() const override;

  bool IsIsbl() const { return m_nSetting == 1; }
  // The setting as the host stores it: "I" or "O".
  const char* SettingText() const { return IsIsbl() ? "I" : "O"; }

 private:
  void OnIsbl();
  void OnOsbl();
  void Select(int setting);

  int m_nSetting = 1;  // 1 ISBL, 0 OSBL
};

}  // namespace tvx
