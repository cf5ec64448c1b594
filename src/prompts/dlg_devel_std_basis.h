// CDlgDevelStdBasis: which standard-basis table to develop, one of five fixed options.
#pragma once
#include "platform/afx/dialog.h"

namespace tvx {

class CDlgDevelStdBasis : public CDialog {
 public:
  enum { IDD = 157 };
  explicit CDlgDevelStdBasis(CWnd* parent = nullptr);

  // OK: reads the options, then ends the dialog as the base class does (IDOK).
  void OnOK() override;
  const MessageMap* GetMessageMap() const override;

  // 1 to 5 for the option checked when OK was pressed, 0 before.
  int ChosenOption() const { return m_nChosen; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void OnHelpButton();

  int m_nRadio = 0;  // index of the checked option, 0 for the first
  int m_nChosen = 0;
};

}  // namespace tvx
