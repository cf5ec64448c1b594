/*
 * Keeps the dialog templates in one map keyed by resource id; a pointer from a lookup stays valid
 * until that id is unregistered, and registering the id again changes the template in place.
 */
#include "platform/afx/dialog_templates.h"

#include <map>

namespace tvx {
namespace {

std::map<int, DialogTemplate>& registry() {
  static std::map<int, DialogTemplate> templates;
  return templates;
}

}  // namespace

void RegisterDialogTemplate(int id, const DialogTemplate& tmpl) {
  DialogTemplate& slot = registry()[id];
  slot = tmpl;
  slot.resource_id = id;
}

void UnregisterDialogTemplate(int id) { registry().erase(id); }

const DialogTemplate* FindDialogTemplate(int id) {
  auto it = registry().find(id);
  return it == registry().end() ? nullptr : &it->second;
}

}  // namespace tvx
