#include "prompts/remarks.h"

#include <cstring>

#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"
#include "prompts/remarks_wrap.h"

namespace tvx {
namespace {

constexpr int kEditor = 1165;
constexpr DWORD_PTR kHelpContext = 11;

// The host separates lines with LF; the editor keeps CR LF.
std::string editor_text(const char* host_text) {
  std::string out;
  if (!host_text) return out;
  const std::string_view in(host_text);
  out.reserve(in.size() + in.size() / 16);
  for (char c : in) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

CRemarks::CRemarks(const char* text, CWnd* parent) : CDialog(IDD, parent), m_strRemarks(editor_text(text)) {
  LOGFONT lf;
  lf.lfHeight = -13;
  std::strncpy(lf.lfFaceName, "Courier New", sizeof lf.lfFaceName - 1);
  m_font.CreateFontIndirect(&lf);
}

void CRemarks::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, kEditor, m_strRemarks);
}

// Not centred: the template's place stands.
BOOL CRemarks::OnInitDialog() {
  CDialog::OnInitDialog();
  SendDlgItemMessage(kEditor, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
  return TRUE;
}

void CRemarks::OnOK() {
  CDialog::OnOK();
  m_strRemarks = WrapRemarks(m_strRemarks);
}

// The Help button asks for help as F1 does: the request comes back to this dialog.
void CRemarks::OnHelpButton() { OnHelp(); }
LRESULT CRemarks::OnCommandHelp(WPARAM, LPARAM) { return AnswerHelpRequest(kHelpContext); }

const MessageMap* CRemarks::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CRemarks::OnHelpButton>(1040),
      Message<&CRemarks::OnCommandHelp>(WM_COMMANDHELP),
  });
  return &map;
}

}  // namespace tvx
