#include "prompts/remarks.h"

#include <cstring>

#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"
#include "platform/afx/edit_ctrl.h"
#include "prompts/remarks_wrap.h"

namespace tvx {
namespace {

constexpr int kEditor = 1165;
constexpr DWORD_PTR kHelpContext = 11;

// The host separates lines with LF; the editor keeps CR LF.
std::string editor_text(std::string_view in) {
  std::string out;
  std::size_t line_feeds = 0;
  for (char c : in) line_feeds += c == '\n';
  out.reserve(in.size() + line_feeds);
  for (char c : in) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

CRemarks::CRemarks(const char* text, CWnd* parent) : CRemarks(std::string_view(text ? text : ""), parent) {}

CRemarks::CRemarks(std::string_view text, CWnd* parent) : CDialog(IDD, parent), m_strRemarks(editor_text(text)) {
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
  // The editor holds the text now: the dialog's copy goes, so that a long text is held once.
  CString().swap(m_strRemarks);
  SendDlgItemMessage(kEditor, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), TRUE);
  return TRUE;
}

// The editor's text is wrapped where it lies, without a copy of it first.
void CRemarks::OnOK() {
  m_strRemarks = WrapRemarks(CEdit(CWnd::SafeHwnd(GetDlgItem(kEditor))).GetTextView());
  EndDialog(IDOK);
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
