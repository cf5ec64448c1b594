// The exports tvxdlg can call, as data: one row per export with its arguments (named as in the
// export's interface) and a caller that passes them in order. A new export is one more row.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tvxdlg {

enum class ArgKind {
  owner,          // the owner window: "host" (a plain host window), "x11:ID", or 0 (none, the default)
  text_in,        // a NUL-terminated text
  int32_in,       // a 32-bit number
  pointer_in,     // a pointer-sized number
  text_out,       // a buffer the export fills; size from size_arg or fixed_size
  text_inout,     // as text_out, starting with the given text
  version_record, // a VersionInfoRecord the export fills
  size_in,        // the size of the buffer named by another argument
  pointer_inout,  // a pointer-sized number passed by address
  uint32_inout,   // a 32-bit number passed by address
  secret_out,     // as text_out, for a password: printed masked, one "*" per character
  property_items, // ProjectPropertyItem array: "CODE=TEXT;CODE;..." (a code alone: a null text)
  import_items,   // ImportItem array: "NAME=DESCRIPTION;NAME;..." (\n in a description: a line feed)
  count_of,       // the element count of the array named by size_arg; that array's length by default
  scope_record,   // an EvalScopeRecord, in/out: "INPUT1,INPUT2" gives the first two fields
  tv_string_in,   // a text passed as a CtvString by value
  str_list_in,    // a CStrList: a JSON array of texts or [text, value] pairs
  str_list_out,   // a CStrList the export fills, printed as such an array
  list_inout,     // a host list (list2): a JSON array of texts, or null for no list; printed after
};

struct ArgumentInfo {
  const char* name;
  ArgKind kind;
  const char* help;
  int fixed_size = 0;             // text_out/text_inout: bytes, when no size argument says
  const char* size_arg = nullptr; // text_out/text_inout: the argument that gives the size
  const char* default_value = nullptr;
  int size_extra = 0;             // text_out/text_inout: bytes beyond the size argument's value
};

class CallValues;

struct ExportRow {
  const char* name;
  const char* result;  // what the result means
  std::vector<ArgumentInfo> args;
  // Calls the export at the address with the values; nothing for an export without a result.
  std::optional<std::int64_t> (*call)(void* function, CallValues& values);
  // Whether the export shows windows of the library (false: it answers without any, so it needs
  // no display).
  bool shows_windows = true;
};

const std::vector<ExportRow>& ExportTable();
const ExportRow* FindExport(const std::string& name);

}  // namespace tvxdlg
