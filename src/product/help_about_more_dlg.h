// CHelpAboutMoreDlg: "Show Cost Basis", the cost basis of the installed cost data and the heading
// and regional lines of "Tarvel.ver", shown read only. OK and Esc close it; F1 asks for help.
#pragma once
#include "platform/afx/dialog.h"
#include "platform/afx/font.h"

namespace tvx {

class CHelpAboutMoreDlg : public CDialog {
 public:
  enum { IDD = 3007 };
  explicit CHelpAboutMoreDlg(CWnd* parent = nullptr);

  const MessageMap* GetMessageMap() const override;
  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  LRESULT OnCommandHelp(WPARAM wp, LPARAM lp);

  CString m_strCostBasis;  // control 1181
  CString m_strDataList;   // control 1064
  CFont m_listFont;        // the data list's fixed-pitch font, so its columns line up
};

}  // namespace tvx
