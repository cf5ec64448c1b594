// CChooseOne: one of two options in the host's words, answered with OK or Cancel. F1 opens
// help context 0.
#pragma once
#include "prompts/option_dialog.h"

namespace tvx {

class CChooseOne : public COptionDialog {
 public:
  enum { IDD = 132 };
  // Null texts are taken as empty ones. initial: 0 checks the second option, anything else the first.
  CChooseOne(CWnd* parent, const char* caption, const char* first, const char* second, int initial);

  BOOL OnInitDialog() override;
  const MessageMap* GetMessageMap() const override;

 private:
  LRESULT OnCommandHelp(WPARAM wp, LPARAM lp);

  CString m_strFirst;
  CString m_strSecond;
  int m_nInitial = 0;
};

}  // namespace tvx
