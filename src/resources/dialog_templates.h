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
void AddProjectTemplates(std::vector<DialogTemplate>& out);
void AddAreaTemplates(std::vector<DialogTemplate>& out);

// A template of the library's resources: its number, caption, position and size in dialog units,
// font, styles and controls.
DialogTemplate MakeDialog(int id, const char* caption, int x, int y, int cx, int cy, const char* face, int points,
                          DWORD style, std::vector<DialogItemTemplate> items, DWORD ex_style = 0);
void AddMessageTemplates(std::vector<DialogTemplate>& out);
void AddReportingTemplates(std::vector<DialogTemplate>& out);

// The id of a control that nothing refers to.
inline constexpr int IDC_STATIC = -1;

}  // namespace tvx
