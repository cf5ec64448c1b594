// The question asked before a file the person named is replaced.
#pragma once
#include <string>

#include "platform/types.h"

namespace tvx {

// "NAME already exists. Do you want to replace it?" (caption "Confirm Save As", Yes and No);
// true for Yes. name is the file's name as the chooser shows it.
bool ConfirmReplace(HWND owner, const std::string& name);

}  // namespace tvx
