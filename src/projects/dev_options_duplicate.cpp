/*
 * Runs a dialog that collects a name and a description for a reference file. Opening it attaches
 * the edits, applies the kind and the caption, and limits the input. OK converts the typed name
 * and puts it through three checks; a refusal keeps the dialog open, and a pass stores the
 * description and ends with IDOK.
 */
#include "projects/dev_options_duplicate.h"

#include "frame/center_on_desktop.h"
#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"
#include "projects/current_files_list.h"
#include "projects/new_file_name.h"

namespace tvx {
namespace {

constexpr int kHelpContext = 29;
constexpr const char* kNameHelp = "Enter the name under which you want to save this file. The name must be unique.";
constexpr const char* kDescriptionHelp =
    "Enter the description for the file. The description is limited to 200 characters maximum.";

}  // namespace

CDevOptions_Duplicate::CDevOptions_Duplicate(CWnd* parent, const char* currentFiles, const char* caption, int kind)
    : CDialog(IDD, parent), m_nKind(kind) {
  m_strCurrentFiles = currentFiles ? currentFiles : "";
  m_strCaption = caption ? caption : "";
}

void CDevOptions_Duplicate::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1105, m_description);
  DDX_Control(dx, 1106, m_name);
}

BOOL CDevOptions_Duplicate::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches the two edits used below.
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  m_kind = ResolveReferenceFileKind(m_nKind, *this);
  // Set after the kind is resolved, so that the host's caption replaces the kind's.
  if (!m_strCaption.empty()) SetWindowText(m_strCaption);
  // Both limits leave room for the terminator in the export's buffers of 101 and 201 bytes.
  m_name.LimitText(100);
  m_description.LimitText(200);
  m_name.SetWindowText("");
  return TRUE;
}

// Does not end the dialog, so the user can correct the name at once.
void CDevOptions_Duplicate::Refuse(const char* text, const char* caption) {
  MessageBox(text, caption, MB_ICONEXCLAMATION | MB_OK);
  m_name.SetFocus();
}

void CDevOptions_Duplicate::OnOK() {
  CString typed;
  m_name.GetWindowText(typed);
  // The checks see the converted name, not the typed one: "a b" becomes "a_b" and is refused if
  // "a_b" is in use.
  m_strName = NewFileName(typed);
  if (m_strName.empty()) return Refuse(kEmptyNameText, kEmptyNameCaption);
  if (CurrentFilesList(m_strCurrentFiles).Contains(m_strName))
    return Refuse("You can't specify a name which already exists.", kIncorrectNameCaption);
  if (!IsUsableFileName(m_strName)) return Refuse(kUnusableNameText, kIncorrectNameCaption);
  // Read before EndDialog, while the control still exists.
  m_description.GetWindowText(m_strDescription);
  EndDialog(IDOK);
}

// Cancel, Esc and the close box end the dialog with 0.
void CDevOptions_Duplicate::OnCancel() { EndDialog(0); }

void CDevOptions_Duplicate::OnNameFocus() { SetDlgItemText(1065, kNameHelp); }
void CDevOptions_Duplicate::OnDescriptionFocus() { SetDlgItemText(1065, kDescriptionHelp); }

// The Help button asks what F1 asks.
void CDevOptions_Duplicate::OnHelpButton() { AnswerHelpRequest(kHelpContext); }
LRESULT CDevOptions_Duplicate::OnCommandHelp(WPARAM, LPARAM) { return AnswerHelpRequest(kHelpContext); }

const MessageMap* CDevOptions_Duplicate::GetMessageMap() const {
  // Built once and shared by all instances; messages not listed here go on to the base map.
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CDevOptions_Duplicate::OnNameFocus>(1106, EN_SETFOCUS),
      Command<&CDevOptions_Duplicate::OnDescriptionFocus>(1105, EN_SETFOCUS),
      Command<&CDevOptions_Duplicate::OnHelpButton>(1040),
      Message<&CDevOptions_Duplicate::OnCommandHelp>(WM_COMMANDHELP),
  });
  return &map;
}

}  // namespace tvx
