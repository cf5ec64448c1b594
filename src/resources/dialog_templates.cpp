#include "resources/dialog_templates.h"

#include <algorithm>

#include "platform/afx/dialog_templates.h"

namespace tvx {
namespace {

const std::vector<DialogTemplate>& all_templates() {
  static const std::vector<DialogTemplate> templates = [] {
    std::vector<DialogTemplate> t;
    AddPromptTemplates(t);
    AddProductTemplates(t);
    AddMessageTemplates(t);
    AddReportingTemplates(t);
    std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.resource_id < b.resource_id; });
    return t;
  }();
  return templates;
}

}  // namespace

const DialogTemplate* FindLibraryTemplate(int id) {
  const auto& t = all_templates();
  auto it = std::lower_bound(t.begin(), t.end(), id, [](const DialogTemplate& d, int v) { return d.resource_id < v; });
  return (it != t.end() && it->resource_id == id) ? &*it : nullptr;
}

void RegisterLibraryTemplates() {
  for (const DialogTemplate& t : all_templates()) RegisterDialogTemplate(t.resource_id, t);
}

}  // namespace tvx
