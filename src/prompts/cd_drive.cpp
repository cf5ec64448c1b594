#include "prompts/cd_drive.h"

#include "frame/center_on_desktop.h"
#include "platform/afx/data_exchange.h"
#include "common/code_page.h"

namespace tvx {
namespace {

constexpr int kEntry = 1009;
constexpr int kDriveChars = 2;

// ASCII letters only: bytes above 127 are never letters here, whatever the code page.
bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

CCDDrive::CCDDrive(CWnd* parent, const char* drive) : CDialog(IDD, parent) { m_strDrive = drive ? drive : ""; }

void CCDDrive::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kEntry, m_entry);
}

BOOL CCDDrive::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterOnDesktop(m_hWnd);
  m_entry.LimitText(kDriveChars);
  // The limit binds typing only, so a longer stored text is cut here.
  m_strDrive.resize(chars::whole_chars_length(m_strDrive, kDriveChars));
  m_entry.SetWindowText(m_strDrive);
  return TRUE;
}

void CCDDrive::OnOk() {
  m_entry.GetWindowText(m_strDrive);
  if (m_strDrive.empty() || !is_ascii_letter(m_strDrive[0])) {
    MessageBox("CD-ROM Drive containing TARVEL Products CD not specified.", "TARVEL CD", MB_OK | MB_ICONERROR);
    return;
  }
  // The letter and a colon, whatever followed the letter.
  m_strDrive.resize(1);
  m_strDrive += ':';
  EndDialog(IDOK);
}

// Cancel, Esc and the close box end the dialog with 0, not IDCANCEL.
void CCDDrive::OnCancel() { EndDialog(0); }
void CCDDrive::OnCancelButton() { OnCancel(); }

const MessageMap* CCDDrive::GetMessageMap() const {
  static const MessageMap map(CDialog::GetMessageMap(), {
      Command<&CCDDrive::OnOk>(1044),
      Command<&CCDDrive::OnCancelButton>(1045),
  });
  return &map;
}

}  // namespace tvx
