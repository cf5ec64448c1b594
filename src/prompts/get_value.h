// CGetValue: a one-line entry under the host's caption and prompt, with the host's length limit.
#pragma once
#include "platform/afx/dialog.h"
#include "platform/afx/edit_ctrl.h"
#include "platform/afx/static_ctrl.h"

namespace tvx {

class CGetValue : public CDialog {
 public:
  enum { IDD = 120 };
  // Null texts are taken as empty ones. limit: the most bytes the entry takes (EM_LIMITTEXT, so 0
  // or less leaves the platform's own maximum).
  CGetValue(CWnd* parent, int limit, const char* caption, const char* prompt);

  BOOL OnInitDialog() override;
  void OnCancel() override;
  const MessageMap* GetMessageMap() const override;

  // The entry's text as OK found it (unchecked, untrimmed); empty after Cancel.
  const CString& EnteredText() const { return m_strValue; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnOk();
  void OnCancelButton();
  void OnHelpButton();
  LRESULT OnCommandHelp(WPARAM wp, LPARAM lp);

  CStatic m_prompt;
  CEdit m_entry;
  CString m_strValue;
  int m_nLimit = 0;
  CString m_strCaption;
  CString m_strPrompt;
};

}  // namespace tvx
