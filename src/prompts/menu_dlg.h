// CMenuDlg: the invisible window that owns a popup menu while it is tracked and catches the
// command the menu posts when the user chooses.
#pragma once
#include "platform/afx/dialog.h"

namespace tvx {

class CMenuDlg : public CDialog {
 public:
  enum { IDD = 147 };
  CMenuDlg() = default;

  // Keeps the command's parameters and passes it on to nothing.
  BOOL OnCommand(WPARAM wp, LPARAM lp) override;
  BOOL Create(UINT template_id, CWnd* parent = nullptr) override;
  const MessageMap* GetMessageMap() const override;

  // The parameters of the last WM_COMMAND, 0 before any.
  WPARAM CommandWParam() const { return m_wParam; }
  LPARAM CommandLParam() const { return m_lParam; }
  // Set by WM_USER: the owner has asked once for the waiting command.
  bool Done() const { return m_bDone != 0; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  LRESULT OnUser(WPARAM wp, LPARAM lp);

  WPARAM m_wParam = 0;
  LPARAM m_lParam = 0;
  int m_bDone = 0;
};

}  // namespace tvx
