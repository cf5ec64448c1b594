// The report file's short name as the option dialogs hand it back.
#pragma once
#include <string>
#include <string_view>

namespace tvx {

// The evaluation's report name: trimmed of white space at both ends; blanks and periods become
// underscores, and so does "/", which would otherwise put the report into another directory.
// Empty when nothing but white space was typed.
std::string EvaluationReportName(std::string_view typed);

// The item report's name: as typed, except that "/" becomes an underscore for the same reason.
std::string ItemReportName(std::string_view typed);

}  // namespace tvx
