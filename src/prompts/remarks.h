// CRemarks: free remarks text in a fixed-pitch multi-line editor, handed back word-wrapped to
// lines of at most 79 characters (see remarks_wrap.h).
#pragma once
#include <string_view>

#include "platform/afx/dialog.h"
#include "platform/afx/font.h"

namespace tvx {

class CRemarks : public CDialog {
 public:
  enum { IDD = 3001 };
  // text: the host's text, lines separated by LF (null: empty).
  CRemarks(const char* text, CWnd* parent);
  CRemarks(std::string_view text, CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  const MessageMap* GetMessageMap() const override;

  // After OK: the edited text, wrapped, lines separated by LF.
  const CString& RemarksText() const { return m_strRemarks; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnHelpButton();
  LRESULT OnCommandHelp(WPARAM wp, LPARAM lp);

  CString m_strRemarks;
  CFont m_font;  // the editor's "Courier New", 13 pixels high
};

}  // namespace tvx
