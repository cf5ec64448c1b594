#include "areas/coa_select.h"

#include <utility>

#include "areas/category_file.h"
#include "frame/center_on_desktop.h"
#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"

namespace tvx {
namespace {

constexpr const char* kGroupSeparator = " *************************";

}  // namespace

CCoaSelect::CCoaSelect(CWnd* parent, const char* subject, std::string categoryFile)
    : CDialog(IDD, parent), m_szCoaPath(std::move(categoryFile)) {
  m_strSubject = subject ? subject : "";
}

void CCoaSelect::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1085, m_listCategories);
}

BOOL CCoaSelect::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  MakeUpper(m_strSubject);
  SetWindowText("Select a Quoted Equipment Category for " + m_strSubject);
  FillCategoryList();
  m_listCategories.SetCurSel(0);
  m_listCategories.SetFocus();
  return TRUE;
}

// Each group opens with a blank item and a row of asterisks; each category is its description
// after one blank.
void CCoaSelect::FillCategoryList() {
  if (m_szCoaPath.empty()) m_szCoaPath = CategoryFile::DefaultPath();
  CategoryFile file(m_szCoaPath);
  if (!file.is_open()) return ReportUnreadableFile();
  CategoryLine line;
  std::string item;
  while (file.next(line)) {
    if (line.starts_group) {
      m_listCategories.AddString(" ");
      m_listCategories.AddString(kGroupSeparator);
    }
    item.assign(1, ' ');
    item += line.description;
    m_listCategories.AddString(item);
  }
}

void CCoaSelect::ReportUnreadableFile() {
  const CString text = "The equipment category file cannot be read:\n" +
                       (m_szCoaPath.empty() ? CString("costcoa.dat (the installation names no source directory)")
                                            : m_szCoaPath);
  MessageBox(text.c_str(), "Quoted Equipment Category", MB_OK | MB_ICONWARNING);
}

// OK and a double click: the blank items and the separators are not categories (a beep); a
// category is looked up again in the file for the code of the line its row was made from.
void CCoaSelect::OnOk() {
  const int selected = m_listCategories.GetCurSel();
  CString text;
  if (selected >= 0) m_listCategories.GetText(selected, text);
  text = Mid(text, 1);
  if (text.empty() || Mid(text, 1, 5) == "*****") {
    MessageBeep(0xFFFFFFFF);
    return;
  }
  // The rows are the file's categories in order: the same description in an earlier row is an
  // earlier line of the file, so the chosen row is that description's next occurrence.
  int occurrence = 0;
  CString row;
  for (int i = 0; i < selected; ++i) {
    m_listCategories.GetText(i, row);
    occurrence += Mid(row, 1) == text;
  }
  bool opened = false;
  m_nCategoryCode = CategoryFile::LookUpCode(m_szCoaPath, text, &opened, occurrence);
  if (!opened) return ReportUnreadableFile();
  EndDialog(IDOK);
}

// Cancel, Esc and the close box end the dialog with 0: the export then answers -1.
void CCoaSelect::OnCancel() { EndDialog(0); }
void CCoaSelect::OnCancelButton() { OnCancel(); }
void CCoaSelect::OnHelpButton() { OpenHelpContents(m_hWnd); }

const MessageMap* CCoaSelect::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CCoaSelect::OnHelpButton>(1040),
      Command<&CCoaSelect::OnOk>(1044),
      Command<&CCoaSelect::OnCancelButton>(1045),
      Command<&CCoaSelect::OnOk>(1085, LBN_DBLCLK),
  });
  return &map;
}

}  // namespace tvx
