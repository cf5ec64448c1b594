/*
 * Both functions edit a copy of the typed text, replacing characters one for one.
 */
#include "projects/report_name.h"

#include <algorithm>

#include "platform/afx/cstring_util.h"

namespace tvx {

std::string EvaluationReportName(std::string_view typed) {
  CString name(typed);
  // Trimmed before the replacement, so " Q1.a " gives "Q1_a" and not "_Q1_a_".
  Trim(name);
  for (char& c : name)
    if (c == ' ' || c == '.' || c == '/') c = '_';
  return name;
}

std::string ItemReportName(std::string_view typed) {
  std::string name(typed);
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

}  // namespace tvx
