#include "platform/afx/replace_prompt.h"

#include "platform/afx/cstring_util.h"
#include "platform/user/message_box.h"

namespace tvx {

bool ConfirmReplace(HWND owner, const std::string& name) {
  return MessageBox(owner, Format("%s already exists.\nDo you want to replace it?", name.c_str()).c_str(),
                    "Confirm Save As", MB_ICONWARNING | MB_YESNO) == IDYES;
}

}  // namespace tvx
