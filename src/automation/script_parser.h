// Reads a user script: one action a line, "#" comments (a "#" where a word would begin, except
// "#<digits>" after the action, a template id), blank lines, strings in double quotes with the
// escapes \" \\ \n \r \t and \xHH. Any bytes may appear; nothing in a line is executed.
#pragma once
#include <string_view>

#include "automation/script_action.h"

namespace tvx {

// Every line's action, or an error with the line number for each line that cannot be read.
ParsedScript ParseScript(std::string_view text);

}  // namespace tvx
