// Key names of the script language ("Enter", "Shift+Tab", "Ctrl+C", "F1") and what they type.
#pragma once
#include <optional>
#include <string_view>

#include "automation/script_action.h"

namespace tvx {

// The stroke a name describes: modifiers "Shift+", "Ctrl+", "Alt+" in any order, then a key
// name; names are compared without regard to case. Nothing for an unknown name.
std::optional<KeyStroke> ParseKeyStroke(std::string_view name);

}  // namespace tvx
