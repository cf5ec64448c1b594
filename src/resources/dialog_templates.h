// The library's dialog templates, found by their resource number.
#pragma once
#include <vector>

#include "platform/user/dialog_template.h"

namespace tvx {

// The template with this number, or nullptr when the library has none.
const DialogTemplate* FindLibraryTemplate(int id);
// Registers every template of the library with the class library's template registry.
void RegisterLibraryTemplates();

// The templates of each group of dialogs (one unit each).
void AddPromptTemplates(std::vector<DialogTemplate>& out);
void AddProductTemplates(std::vector<DialogTemplate>& out);
void AddMessageTemplates(std::vector<DialogTemplate>& out);
void AddReportingTemplates(std::vector<DialogTemplate>& out);

// The id of a control that nothing refers to.
inline constexpr int IDC_STATIC = -1;

}  // namespace tvx
