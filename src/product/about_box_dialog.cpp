#include "product/about_box_dialog.h"

#include <cstring>
#include <memory>

#include "platform/afx/dc.h"
#include "platform/gdi/cairo_dc.h"

namespace tvx::aboutbox {
namespace {

// The box's template, made here: the component carries no resources of the library.
DialogTemplate about_template(const std::string& caption) {
  using K = ControlKind;
  DialogTemplate t;
  t.caption = caption;
  t.cx = 260, t.cy = 112;
  t.font_face = "MS Sans Serif";
  t.font_points = 8;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
  t.items = {
      MakeControl(K::icon, CAboutBoxDialog::kPicture, "ABOUTBOX", 10, 10, 40, 34),
      // Room for two lines of the largest title font, three of the smallest.
      MakeControl(K::edit, CAboutBoxDialog::kTitle, "", 60, 10, 190, 28, ES_MULTILINE | ES_READONLY),
      MakeControl(K::edit, CAboutBoxDialog::kDetails, "", 60, 44, 190, 32,
                  ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_BORDER | WS_TABSTOP),
      MakeControl(K::edit, CAboutBoxDialog::kYears, "", 60, 92, 130, 10, ES_READONLY | ES_AUTOHSCROLL),
      MakeControl(K::default_push_button, IDOK, "OK", 200, 90, 50, 14, WS_TABSTOP),
  };
  return t;
}

// Whether the text, word-wrapped in the font, fits the room. The edit keeps a few pixels of margin
// on each side of its text.
bool fits(CFont& font, const std::string& text, const RECT& room) {
  constexpr int kEditMargins = 8;
  CDC dc;
  dc.Attach(gdi::CairoDC::create_image(1, 1).release());
  dc.SelectObject(&font);
  RECT r{0, 0, room.width() - kEditMargins, 0};
  dc.DrawText(text, &r, gdi::DT_CALCRECT | gdi::DT_WORDBREAK | gdi::DT_NOPREFIX);
  return r.height() <= room.height();
}

}  // namespace

CAboutBoxDialog::CAboutBoxDialog(const AboutTexts& texts, CWnd* parent) : CDialog(0, parent), m_texts(texts) {
  for (std::size_t i = 0; i < kTitleHeights.size(); ++i) {
    LOGFONT lf;
    lf.lfHeight = -kTitleHeights[i];
    lf.lfWeight = 700;
    std::strncpy(lf.lfFaceName, "MS Sans Serif", sizeof lf.lfFaceName - 1);
    m_titleFonts[i].CreateFontIndirect(&lf);
  }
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
  return "Release: " + texts.release + "\r\nVersion: " + texts.version;
}

BOOL CAboutBoxDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetDlgItemText(kTitle, m_texts.title);
  FitTitle();
  SetDlgItemText(kYears, YearsLine(m_texts));
  SetDlgItemText(kDetails, DetailsText(m_texts));
  // The focus starts on OK, so Enter closes the box; Tab reaches the details to copy them.
  GotoDlgCtrl(GetDlgItem(IDOK));
  return FALSE;
}

// The largest title font in which the whole title fits its room; a title too long for even the
// smallest keeps its last lines in reach of the keyboard and the mouse.
void CAboutBoxDialog::FitTitle() {
  RECT room{};
  GetDlgItem(kTitle)->GetClientRect(&room);
  std::size_t chosen = 0;
  while (chosen + 1 < m_titleFonts.size() && !fits(m_titleFonts[chosen], m_texts.title, room)) ++chosen;
  SendDlgItemMessage(kTitle, WM_SETFONT, reinterpret_cast<WPARAM>(m_titleFonts[chosen].GetSafeHandle()), TRUE);
}

}  // namespace tvx::aboutbox
