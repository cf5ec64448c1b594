// CDevAddComp: whether to edit an existing additional-components file or create a new one.
#pragma once
#include "prompts/option_dialog.h"

namespace tvx {

class CDevAddComp : public COptionDialog {
 public:
  enum { IDD = 159 };
  // An empty (or null) caption becomes "Develop". ChosenOption: 1 to edit an existing file, 2 to
  // create a new one.
  CDevAddComp(CWnd* parent, const char* caption);

  // The options are the template's own; the first is always checked at the start.
  BOOL OnInitDialog() override;
};

}  // namespace tvx
