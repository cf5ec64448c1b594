#include "reporting/template_entries.h"

#include <bitset>
#include <cstdlib>
#include <cstring>

#include "reporting/entry_definition.h"

namespace tvx {
namespace {

constexpr int kMaxColumn = 250;
constexpr int kMaxNewEntryNumber = 99;
constexpr char kNewEntryPrefix[] = "New Entry ";

}  // namespace

int TemplateEntry::number() const { return EntryNumber(definition); }

void TemplateEntries::replace(std::size_t i, TemplateEntry entry) {
  if (i < entries_.size()) entries_[i] = std::move(entry);
}

void TemplateEntries::erase(std::size_t i) {
  if (i < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
}

int TemplateEntries::free_display_column() const {
  std::bitset<kMaxColumn> used;
  for (const TemplateEntry& e : entries_) {
    const int n = e.number();
    if (n >= 1 && n < kMaxColumn) used.set(static_cast<std::size_t>(n));
  }
  for (int n = 1; n < kMaxColumn; ++n)
    if (!used.test(static_cast<std::size_t>(n))) return n;
  return 1;
}

std::string TemplateEntries::free_new_entry_label() const {
  // The labels taken already, found in one pass.
  std::bitset<kMaxNewEntryNumber + 1> taken;
  const std::size_t prefix = std::strlen(kNewEntryPrefix);
  for (const TemplateEntry& e : entries_) {
    const char* label = e.label.c_str();
    if (std::strncmp(label, kNewEntryPrefix, prefix) != 0) continue;
    const int k = std::atoi(label + prefix);
    if (k >= 1 && k <= kMaxNewEntryNumber && kNewEntryPrefix + std::to_string(k) == label)
      taken.set(static_cast<std::size_t>(k));
  }
  for (int k = 1; k <= kMaxNewEntryNumber; ++k)
    if (!taken.test(static_cast<std::size_t>(k))) return kNewEntryPrefix + std::to_string(k);
  return {};
}

}  // namespace tvx
