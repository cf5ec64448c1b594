// The entries of one report template, in file order: each a label and its definition (the five
// fields of reporting/entry_definition.h). The template file reads and writes this value, and
// the template page edits it.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace tvx {

struct TemplateEntry {
  std::string label;
  std::string definition;
  // The display column the definition starts with, as EntryNumber reads it.
  int number() const;
  friend bool operator==(const TemplateEntry&, const TemplateEntry&) = default;
};

class TemplateEntries {
 public:
  TemplateEntries() = default;
  explicit TemplateEntries(std::vector<TemplateEntry> entries) : entries_(std::move(entries)) {}

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const TemplateEntry& operator[](std::size_t i) const { return entries_[i]; }
  std::vector<TemplateEntry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<TemplateEntry>::const_iterator end() const { return entries_.end(); }

  void append(TemplateEntry entry) { entries_.push_back(std::move(entry)); }
  // Entry i becomes entry (nothing for an i past the end).
  void replace(std::size_t i, TemplateEntry entry);
  // Removes entry i (nothing for an i past the end).
  void erase(std::size_t i);
  void clear() { entries_.clear(); }

  // The smallest display column from 1 to 249 that no entry starts with; 1 when all are taken.
  int free_display_column() const;
  // "New Entry k" for the smallest k from 1 to 99 that no label is; empty when all 99 are.
  std::string free_new_entry_label() const;

  friend bool operator==(const TemplateEntries&, const TemplateEntries&) = default;

 private:
  std::vector<TemplateEntry> entries_;
};

}  // namespace tvx
