// CCapErrors: the list of a calculation's error or warning messages, shown read-only from a text
// file that the host wrote (template 135). Two modes:
// - the error list (modeless, "Capital Cost Errors"): Print and Close; it lives beside the host's
//   windows between tvx_dlgs_show_errors and tvx_dlgs_close_errors, Close only hiding it;
// - a message list (modal, the scan's or the scaling's): Continue (IDOK) and Stop (0).
// In both a double click on a line asks the host window to edit the component the line belongs
// to (WM_EDIT_COMPONENT, wParam 1, lParam the reference's low 16 bits), or beeps when the line
// belongs to none. How a file that cannot be shown appears: messages/message_file.h.
#pragma once
#include "messages/my_edit_ctrl.h"
#include "platform/afx/button_ctrl.h"
#include "platform/afx/dialog.h"
#include "platform/afx/static_ctrl.h"

namespace tvx {

class CCapErrors : public CDialog {
 public:
  enum { IDD = 135 };
  static constexpr int kHelpContext = 65;
  static constexpr UINT kIcon = 3014;  // the group icon the window's big icon names

  // Null texts are taken as empty ones.
  CCapErrors(CWnd* parent, const char* file, int messageList, const char* caption, const char* heading,
             int noContinue);

  BOOL Create(UINT template_id, CWnd* parent = nullptr) override;
  BOOL OnInitDialog() override;
  const MessageMap* GetMessageMap() const override;

  // The line under the caret names a component: the host window is asked to edit it; else a beep.
  void EditSelectedComponent();
  // Whether one of the window's messages is being handled now (the list must not be deleted then).
  bool IsHandlingMessage() const { return handling_ > 0; }
  bool IsMessageList() const { return m_bMessageList != 0; }

  CMyEditCtrl m_edit;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  LRESULT WindowProc(UINT message, WPARAM wp, LPARAM lp) override;

 private:
  void OnPrint();
  void OnContinue();
  void OnStop();
  void OnLineRequest(NMHDR* header, LRESULT* result);
  LRESULT OnCommandHelp(WPARAM wp, LPARAM lp);
  // The error list's Print and Close buttons, side by side in the middle of the client area.
  void CentreButtonPair();

  CString m_strCaption;
  CString m_strHeading;
  int m_bMessageList = 0;
  int m_bNoContinue = 0;
  CStatic m_hint;
  CStatic m_heading;
  CButton m_print;
  CButton m_stop;
  CButton m_continue;
  CString m_strFile;
  HWND m_hParent = nullptr;
  CWnd* m_pParent = nullptr;  // used while the window is made only: it may be a temporary object
  int handling_ = 0;
};

// The one open error list (tvx_dlgs_show_errors to tvx_dlgs_close_errors), visible or hidden;
// null when none is open. The modal message lists never use it.
extern CCapErrors* g_pCapErrors;

}  // namespace tvx
