// COptionDialog: the family of prompts that offer a few options as radio buttons with
// consecutive ids. OK (1044) notes which option is checked and ends with IDOK; Cancel (1045), Esc
// and the close box end with 0; Help (1040) opens the help contents and leaves the dialog open.
#pragma once
#include "platform/afx/dialog.h"

namespace tvx {

class COptionDialog : public CDialog {
 public:
  // Centres the dialog and shows the caption.
  BOOL OnInitDialog() override;
  void OnCancel() override;
  const MessageMap* GetMessageMap() const override;

  // The option checked when OK was pressed (1 for the first button), 0 when the dialog was not
  // confirmed or no option was checked.
  int ChosenOption() const { return m_nChosen; }

 protected:
  // Null captions are taken as empty ones.
  COptionDialog(UINT template_id, CWnd* parent, const char* caption, int first_id, int last_id);
  // Checks option n (1 for the first button) and clears the others.
  void CheckOption(int n);

  const int m_nFirstId;
  const int m_nLastId;

 private:
  void OnOk();
  void OnCancelButton();
  void OnHelpButton();

  CString m_strCaption;
  int m_nChosen = 0;
};

}  // namespace tvx
