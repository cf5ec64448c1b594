/*
 * Shows the host's imports in a list and the description of the selected one in an edit. A
 * selection change runs ShowDescription, which takes the selected name from the list and looks it
 * up in the host's array. The buttons store an action and end the dialog; the host carries it out.
 */
#include "projects/imports.h"

#include "frame/center_on_desktop.h"
#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"

namespace tvx {
namespace {

// The edit shows lines separated by CR LF.
std::string with_crlf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The carriage return goes in ahead of its line feed: "a\nb", 3 characters, comes out as 4.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

CImports::CImports(CWnd* parent, const char* projectName, const ImportItem* items, int count)
    : CDialog(IDD, parent), m_pItems(items), m_nItems(items && count > 0 ? count : 0) {
  m_strProject = projectName ? projectName : "";
}

void CImports::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1095, m_description);
  DDX_Control(dx, 1094, m_list);
}

BOOL CImports::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  SetWindowText(m_strProject + " : Import List");
  for (int i = 0; i < m_nItems; ++i) m_list.AddString(m_pItems[i].name ? m_pItems[i].name : "");
  m_list.SetCurSel(0);
  // Selecting a row from code sends no LBN_SELCHANGE, so the first description is shown by a
  // direct call.
  ShowDescription();
  return TRUE;
}

// Keeps the selection as text, because the rows of a sorted list need not match the array's
// indexes. With no selection the row is negative and the name stays empty.
void CImports::TakeSelection() {
  const int row = m_list.GetCurSel();
  m_strSelected.clear();
  if (row >= 0) m_list.GetText(row, m_strSelected);
}

// The description of the selected name: of the last import of exactly that name.
void CImports::ShowDescription() {
  TakeSelection();
  if (m_strSelected.empty()) {
    m_description.SetWindowText("");
    return;
  }
  const char* description = nullptr;
  for (int i = 0; i < m_nItems; ++i)
    if (m_strSelected == (m_pItems[i].name ? m_pItems[i].name : "")) description = m_pItems[i].description;
  m_description.SetWindowText(with_crlf(description ? description : ""));
}

// Add, Close and Delete all end with IDOK, so the caller must tell them apart by the action.
void CImports::OnAdd() {
  m_nAction = kAdd;
  EndDialog(IDOK);
}

void CImports::OnClose() {
  m_nAction = kClose;
  EndDialog(IDOK);
}

void CImports::OnDelete() {
  TakeSelection();
  m_nAction = kDelete;
  EndDialog(IDOK);
}

void CImports::OnHelpButton() { OpenHelpContents(m_hWnd); }

const MessageMap* CImports::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CImports::ShowDescription>(1094, LBN_SELCHANGE),
      Command<&CImports::OnAdd>(1009),
      Command<&CImports::OnClose>(1010),
      Command<&CImports::OnDelete>(1011),
      Command<&CImports::OnHelpButton>(1012),
  });
  return &map;
}

}  // namespace tvx
