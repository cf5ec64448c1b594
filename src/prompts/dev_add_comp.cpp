/*
 * Hands the base a caption and the two option ids, then starts with the first option checked.
 */
#include "prompts/dev_add_comp.h"

namespace tvx {

CDevAddComp::CDevAddComp(CWnd* parent, const char* caption)
    : COptionDialog(IDD, parent, caption && *caption ? caption : "Develop", 1081, 1082) {}

BOOL CDevAddComp::OnInitDialog() {
  COptionDialog::OnInitDialog();
  CheckOption(1);
  return TRUE;
}

}  // namespace tvx
