/*
 * Takes the text form of a template entry apart and puts it together again. The builder functions
 * close each of the five fields with a bar, so whatever they write has the five fields that
 * ParseEntryDefinition needs. EntryNumber reads the leading number straight from a whole
 * definition or from a single field, because it stops at the first character that is not a digit.
 */
#include "reporting/entry_definition.h"

#include <climits>

namespace tvx {

std::optional<EntryDefinition> ParseEntryDefinition(std::string_view definition) {
  EntryDefinition entry;
  std::string* fields[] = {&entry.display_column, &entry.run_value, &entry.report_file, &entry.source_column,
                           &entry.source_row};
  std::string_view rest = definition;
  bool ended = false;  // the last field has been taken: a field more is missing
  for (std::string* field : fields) {
    // "1|2|3|4" ends with its fourth field and is refused here, while "1|2|3|4|" passes with an
    // empty fifth.
    if (ended) return std::nullopt;
    const std::size_t bar = rest.find('|');
    field->assign(rest.substr(0, bar));
    if (bar == std::string_view::npos) {
      ended = true;
    } else {
      rest.remove_prefix(bar + 1);
    }
  }
  return entry;
}

int EntryNumber(std::string_view definition) {
  std::size_t i = 0;
  auto is_blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; };
  while (i < definition.size() && is_blank(definition[i])) ++i;
  bool negative = false;
  if (i < definition.size() && (definition[i] == '+' || definition[i] == '-')) negative = definition[i++] == '-';
  long long n = 0;
  for (; i < definition.size() && definition[i] >= '0' && definition[i] <= '9'; ++i) {
    n = n * 10 + (definition[i] - '0');
    // Held one above INT_MAX, so that further digits cannot overflow n and -2147483648 still comes
    // out exactly.
    if (n > static_cast<long long>(INT_MAX) + 1) n = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) n = -n;
  if (n > INT_MAX) n = INT_MAX;
  return static_cast<int>(n);
}

std::string RunValueDefinition(std::string_view display_column, std::string_view token) {
  std::string d;
  d.append(display_column).append("|").append(token).append("||||");
  return d;
}

std::string ReportDefinition(std::string_view display_column, std::string_view report_file,
                             std::string_view source_column, std::string_view source_row) {
  std::string d;
  d.append(display_column).append("||").append(report_file).append("|").append(source_column).append("|");
  d.append(source_row).append("|");
  return d;
}

std::string NewEntryDefinition(int display_column) { return std::to_string(display_column) + "|||||"; }

}  // namespace tvx
