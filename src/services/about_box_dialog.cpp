/*
 * Shows the about box from a set of texts. The constructor copies the texts, makes the title font
 * and hands over a template built in memory; OnInitDialog then fills the empty edits once their
 * windows exist. The static functions make the caption, year span and details from the texts
 * alone, without a window.
 */
#include "services/about_box_dialog.h"

#include <cstring>

namespace tvx::aboutbox {
namespace {

// The box's template, made here: the component carries no resources of the library.
DialogTemplate about_template(const std::string& caption) {
  using K = ControlKind;
  // No WS_TABSTOP here, so Tab skips the title and the years and moves between the details and OK.
  constexpr DWORD kReadOnlyText = ES_READONLY | ES_AUTOHSCROLL;
  DialogTemplate t;
  t.caption = caption;
  t.cx = 260, t.cy = 112;
  t.font_face = "MS Sans Serif";
  t.font_points = 8;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.items = {
      MakeControl(K::icon, CAboutBoxDialog::kPicture, "ABOUTBOX", 10, 10, 40, 34),
      MakeControl(K::edit, CAboutBoxDialog::kTitle, "", 60, 10, 190, 14, kReadOnlyText),
      MakeControl(K::edit, CAboutBoxDialog::kYears, "", 60, 27, 190, 10, kReadOnlyText),
      MakeControl(K::edit, CAboutBoxDialog::kDetails, "", 60, 46, 190, 32,
                  ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_BORDER | WS_TABSTOP),
      MakeControl(K::default_push_button, IDOK, "OK", 200, 90, 50, 14, WS_TABSTOP),
  };
  return t;
}

}  // namespace

CAboutBoxDialog::CAboutBoxDialog(const AboutTexts& texts, CWnd* parent) : CDialog(0, parent), m_texts(texts) {
  LOGFONT lf;
  // A negative height asks for the height of the characters themselves, not of the whole line
  // cell.
  lf.lfHeight = -17;
  lf.lfWeight = 700;
  std::strncpy(lf.lfFaceName, "MS Sans Serif", sizeof lf.lfFaceName - 1);
  m_titleFont.CreateFontIndirect(&lf);
  InitModalIndirect(about_template(Caption(m_texts)));
}

std::string CAboutBoxDialog::Caption(const AboutTexts& texts) {
  return texts.title.empty() ? "About" : "About " + texts.title;
}

// One year when the span has one end only, else "first-last".
std::string CAboutBoxDialog::YearsLine(const AboutTexts& texts) {
  std::string span = texts.first_year;
  if (!texts.first_year.empty() && !texts.last_year.empty() && texts.first_year != texts.last_year) span += "-";
  if (texts.last_year != texts.first_year) span += texts.last_year;
  return span.empty() ? "" : "Copyright " + span;
}

std::string CAboutBoxDialog::DetailsText(const AboutTexts& texts) {
  // A multi-line edit breaks lines at CR LF, not at a lone LF.
  return "Release: " + texts.release + "\r\nVersion: " + texts.version;
}

BOOL CAboutBoxDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // The control only borrows the font, so it has to be a member that lives as long as the window.
  SendDlgItemMessage(kTitle, WM_SETFONT, reinterpret_cast<WPARAM>(m_titleFont.GetSafeHandle()), TRUE);
  SetDlgItemText(kTitle, m_texts.title);
  SetDlgItemText(kYears, YearsLine(m_texts));
  SetDlgItemText(kDetails, DetailsText(m_texts));
  // The focus starts on OK, so Enter closes the box; Tab reaches the details to copy them.
  GotoDlgCtrl(GetDlgItem(IDOK));
  // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the first
  // tab stop, the details.
  return FALSE;
}

}  // namespace tvx::aboutbox
