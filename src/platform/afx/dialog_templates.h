// The library's dialog templates by resource id: the resources register them, CDialog finds them
// by the id its constructor was given.
#pragma once
#include "platform/user/dialog_template.h"

namespace tvx {

// Registers (or replaces) the template of a resource id. The template is copied.
void RegisterDialogTemplate(int id, const DialogTemplate& tmpl);
void UnregisterDialogTemplate(int id);
// The template of a resource id, nullptr when the resources have none.
const DialogTemplate* FindDialogTemplate(int id);

}  // namespace tvx
