#include "reporting/entry_sources.h"

#include <array>

#include "reporting/text_case.h"

namespace tvx {
namespace {

// "ExecSum.ics" is shown with a capital S and stored as "Execsum.ics"; both spellings are the
// suite's own.
constexpr std::array<EntrySource, 8> kSources{{
    {"", "", false},
    {"CashFlow.ics", "CashFlow.ics", true},
    {"Equip.ics", "Equip.ics", true},
    {"ExecSum.ics", "Execsum.ics", true},
    {"Projsum.ics", "Projsum.ics", true},
    {"Entry Description", "_DESCR_", false},
    {"Run Number", "_RUN_", false},
    {"Time", "_TIME_", false},
}};

}  // namespace

std::span<const EntrySource> EntrySources() { return kSources; }

std::string_view SourceDisplayOfToken(std::string_view token) {
  if (token.empty()) return {};
  for (const EntrySource& s : kSources)
    if (EqualsIgnoringCase(s.token, token)) return s.display;
  return {};
}

const EntrySource* SourceOfDisplay(std::string_view display) {
  for (const EntrySource& s : kSources)
    if (s.display == display) return &s;
  return nullptr;
}

}  // namespace tvx
