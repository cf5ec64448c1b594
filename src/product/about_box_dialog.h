// CAboutBoxDialog: the about-box component's window. The product's emblem and title at the top,
// the release and version in a box beneath, the year span at the foot beside OK. Every text is a
// read-only edit, so a person can select each and copy it.
#pragma once
#include <array>
#include <string>

#include "platform/afx/dialog.h"
#include "platform/afx/font.h"

namespace tvx::aboutbox {

struct AboutTexts {
  std::string title;
  std::string first_year;
  std::string last_year;
  std::string version;
  std::string release;
};

class CAboutBoxDialog : public CDialog {
 public:
  // Control ids of the box.
  enum { kPicture = 100, kTitle = 101, kYears = 102, kDetails = 103 };

  explicit CAboutBoxDialog(const AboutTexts& texts, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

  // What the box shows, made from the texts.
  static std::string Caption(const AboutTexts& texts);
  static std::string YearsLine(const AboutTexts& texts);
  static std::string DetailsText(const AboutTexts& texts);

 private:
  // The title's character heights in pixels, largest first: the first in which it fits is taken.
  static constexpr std::array<int, 3> kTitleHeights = {17, 14, 12};

  void FitTitle();

  AboutTexts m_texts;
  std::array<CFont, kTitleHeights.size()> m_titleFonts;
};

}  // namespace tvx::aboutbox
