// The text form of one template entry: five fields, each closed by "|".
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

struct EntryDefinition {
  std::string display_column;  // decimal report column, 1 to 250
  std::string run_value;       // "_DESCR_", "_RUN_", "_TIME_" or empty
  std::string report_file;     // "CashFlow.ics", "Equip.ics", "Projsum.ics", "Execsum.ics" or empty
  std::string source_column;   // column letters, "_END_" or empty
  std::string source_row;      // decimal row, 1 to 10000, or empty

  // The entry's source: the run value when there is one, else the report file.
  const std::string& source() const { return run_value.empty() ? report_file : run_value; }
};

// Splits the definition at "|" from the left, five times; when no "|" is left the whole remainder is
// the field, and a definition that runs out before the fifth field gives nothing. Anything after
// the fifth field is ignored. Fields are kept whole, however long.
std::optional<EntryDefinition> ParseEntryDefinition(std::string_view definition);

// The definition's display column as an entry's item value: blanks skipped, an optional sign and the
// decimal digits that follow; 0 without digits, held to the range of int.
int EntryNumber(std::string_view definition);

// The three shapes the system writes: a run value (or no source), a report file cell, a new entry.
std::string RunValueDefinition(std::string_view display_column, std::string_view token);
std::string ReportDefinition(std::string_view display_column, std::string_view report_file,
                             std::string_view source_column, std::string_view source_row);
std::string NewEntryDefinition(int display_column);

}  // namespace tvx
