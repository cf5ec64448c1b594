/*
 * Copies the host's texts at construction and puts them on the option buttons once the dialog's
 * window exists.
 */
#include "prompts/choose_from3.h"

namespace tvx {

CChooseFrom3::CChooseFrom3(CWnd* parent, const char* caption, const char* first, const char* second,
                           const char* third, int initial)
    : COptionDialog(IDD, parent, caption, 1083, 1085), m_nInitial(initial) {
  m_strFirst = first ? first : "";
  m_strSecond = second ? second : "";
  m_strThird = third ? third : "";
}

BOOL CChooseFrom3::OnInitDialog() {
  COptionDialog::OnInitDialog();
  // The ids run from 1083 to 1085, the same first and last ids the constructor hands to the base.
  SetDlgItemText(1083, m_strFirst);
  SetDlgItemText(1084, m_strSecond);
  SetDlgItemText(1085, m_strThird);
  CheckOption(m_nInitial == 3 || m_nInitial == 2 ? m_nInitial : 1);
  return TRUE;
}

}  // namespace tvx
