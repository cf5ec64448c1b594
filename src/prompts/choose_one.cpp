/*
 * Keeps copies of the host's two texts until the window exists, then labels and checks the option
 * buttons.
 */
#include "prompts/choose_one.h"

#include "frame/context_help.h"

namespace tvx {

CChooseOne::CChooseOne(CWnd* parent, const char* caption, const char* first, const char* second, int initial)
    : COptionDialog(IDD, parent, caption, 1083, 1084), m_nInitial(initial) {
  m_strFirst = first ? first : "";
  m_strSecond = second ? second : "";
}

BOOL CChooseOne::OnInitDialog() {
  COptionDialog::OnInitDialog();
  // The texts stand one space off their buttons, as the template's own texts do.
  SetDlgItemText(1083, " " + m_strFirst);
  SetDlgItemText(1084, " " + m_strSecond);
  // The initial value is a flag here, not an option number: 2 checks the first option, and 0 the
  // second.
  CheckOption(m_nInitial != 0 ? 1 : 2);
  return TRUE;
}

LRESULT CChooseOne::OnCommandHelp(WPARAM, LPARAM) { return AnswerHelpRequest(0); }

const MessageMap* CChooseOne::GetMessageMap() const {
  // Built once and chained to the base's map, so messages not listed here still reach the base's
  // handlers.
  static const MessageMap map(COptionDialog::GetMessageMap(), {
      Message<&CChooseOne::OnCommandHelp>(WM_COMMANDHELP),
  });
  return &map;
}

}  // namespace tvx
