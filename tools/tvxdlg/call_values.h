// The values of one call: the arguments given on the command line as name=value, turned into
// what the export takes (texts, numbers, the owner window, output buffers of the right size).
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "export_table.h"
#include "tvx/lists.h"
#include "tvxdlg32.h"

namespace tvxdlg {

class CallValues {
 public:
  CallValues() = default;
  ~CallValues();
  CallValues(const CallValues&) = delete;
  CallValues& operator=(const CallValues&) = delete;

  // Reads name=value pairs for the export's arguments; false with a message for a name the
  // export does not take, a value of the wrong form, or one given twice.
  bool parse(const ExportRow& row, const std::vector<std::string>& pairs, std::string* error);

  // What the caller of a row reads. Each is valid until the CallValues goes away.
  const char* text(const char* name) const;
  std::int32_t int32(const char* name) const;
  std::uintptr_t pointer_sized(const char* name) const;
  tvx_hwnd owner() const { return owner_; }
  // An output (or in-out) buffer, allocated with the size the interface says.
  char* buffer(const char* name);
  std::uintptr_t* pointer_sized_cell(const char* name);
  std::uint32_t* uint32_cell(const char* name);
  // The arrays and the record of the project dialogs.
  const ProjectPropertyItem* property_items(const char* name) const;
  const ImportItem* import_items(const char* name) const;
  EvalScopeRecord* scope(const char* name);
  // A host list made from the argument's JSON array (null for null).
  tvx_list2_handle list(const char* name) const;
  CtvString tv_string(const char* name) const { return CtvString(text(name)); }
  // A CStrList argument, in or out (null for an input given as null).
  CStrList* str_list(const char* name);

  // Makes the owner window the arguments ask for; false with a message when it cannot be made.
  bool make_owner(std::string* error);
  void release_owner();

  // The outputs after the call, as members of a JSON object.
  std::string outputs_json(const ExportRow& row) const;

 private:
  const ArgumentInfo* argument_of(const ExportRow& row, const std::string& name) const;
  // The arrays and records of an argument, from its given text.
  bool parse_record(const ArgumentInfo& a, std::string* error);

  std::map<std::string, std::string> given_;
  std::map<std::string, std::vector<char>> buffers_;
  std::map<std::string, std::uintptr_t> pointer_cells_;
  std::map<std::string, std::uint32_t> uint32_cells_;
  // Texts the arrays point into (a deque, so that pointers stay put), the arrays, the records.
  std::deque<std::string> array_texts_;
  std::map<std::string, std::vector<ProjectPropertyItem>> property_items_;
  std::map<std::string, std::vector<ImportItem>> import_items_;
  std::map<std::string, EvalScopeRecord> scopes_;
  std::map<std::string, tvx_list2_handle> lists_;
  std::map<std::string, CStrList> str_lists_;
  std::string owner_text_;
  tvx_hwnd owner_ = nullptr;
  bool owner_made_ = false;
};

}  // namespace tvxdlg
