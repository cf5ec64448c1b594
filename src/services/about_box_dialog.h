// CAboutBoxDialog: the about-box component's window. The product's emblem and title at the top,
// the year span beneath, and the release and version in a read-only box from which a person can
// select and copy them. Every text is a read-only edit, so each can be copied.
#pragma once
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
  AboutTexts m_texts;
  CFont m_titleFont;
};

}  // namespace tvx::aboutbox
