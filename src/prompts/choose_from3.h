// CChooseFrom3: one of three options in the host's words, answered with OK or Cancel.
#pragma once
#include "prompts/option_dialog.h"

namespace tvx {

class CChooseFrom3 : public COptionDialog {
 public:
  enum { IDD = 153 };
  // Null texts are taken as empty ones. initial: 2 or 3 checks that option, anything else the first.
  CChooseFrom3(CWnd* parent, const char* caption, const char* first, const char* second, const char* third,
               int initial);

  BOOL OnInitDialog() override;

 private:
  CString m_strFirst;
  CString m_strSecond;
  CString m_strThird;
  int m_nInitial = 0;
};

}  // namespace tvx
