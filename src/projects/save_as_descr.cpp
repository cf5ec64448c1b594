#include "projects/save_as_descr.h"

#include "frame/center_on_desktop.h"
#include "frame/context_help.h"
#include "platform/afx/data_exchange.h"
#include "platform/afx/write_failure_box.h"
#include "projects/current_files_list.h"
#include "projects/new_file_name.h"
#include "tvx/util.h"

namespace tvx {

CSaveAsDescr::CSaveAsDescr(CWnd* parent, const char* currentFiles, const char* caption, int kind)
    : CDialog(IDD, parent), m_nKind(kind) {
  m_strCurrentFiles = currentFiles ? currentFiles : "";
  m_strCaption = caption ? caption : "";
}

void CSaveAsDescr::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1105, m_description);
  DDX_Control(dx, 1104, m_currentFiles);
  DDX_Control(dx, 1106, m_name);
}

BOOL CSaveAsDescr::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  // This dialog names files of the first ten kinds only.
  m_kind = ResolveReferenceFileKind(m_nKind >= 1 && m_nKind <= 10 ? m_nKind : 0, *this);
  if (!m_strCaption.empty()) SetWindowText(m_strCaption);
  const CurrentFilesList current(m_strCurrentFiles);
  for (const std::string& line : current.Lines()) m_currentFiles.AddString(line);
  m_name.LimitText(8);
  m_description.LimitText(200);
  m_name.SetWindowText("");
  return TRUE;
}

void CSaveAsDescr::OnOK() {
  CString typed;
  m_name.GetWindowText(typed);
  m_strName = NewFileName(typed);
  if (m_strName.empty()) {
    MessageBox(kEmptyNameText, kEmptyNameCaption, MB_ICONEXCLAMATION | MB_OK);
    m_name.SetFocus();
    return;
  }
  if (CurrentFilesList(m_strCurrentFiles).Contains(m_strName)) {
    MessageBox("You cannot specify a name from the list of current Files", kIncorrectNameCaption,
               MB_ICONEXCLAMATION | MB_OK);
    return;
  }
  if (!IsUsableFileName(m_strName)) {
    MessageBox(kUnusableNameText, kIncorrectNameCaption, MB_ICONEXCLAMATION | MB_OK);
    m_name.SetFocus();
    return;
  }
  m_description.GetWindowText(m_strDescription);
  // A kind without a catalogue here (no entry, no directory set) records nothing. A catalogue
  // that cannot be written is said, and the dialog stays open: OK means the name is recorded,
  // and the person may try again or cancel.
  if (!m_kind.cataloguePath.empty() && !m_kind.title.empty() &&
      ascob_update_slot_value(m_kind.cataloguePath.c_str(), m_kind.title.c_str(), m_strName.c_str(),
                              m_strDescription.c_str()) != 0 &&
      ShowLastWriteFailure(m_hWnd, m_kind.cataloguePath)) {
    return;
  }
  EndDialog(IDOK);
}

// Cancel, Esc and the close box end the dialog with 0.
void CSaveAsDescr::OnCancel() { EndDialog(0); }

void CSaveAsDescr::OnHelpButton() { OpenHelpContents(m_hWnd); }

const MessageMap* CSaveAsDescr::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CSaveAsDescr::OnHelpButton>(1040),
  });
  return &map;
}

}  // namespace tvx
