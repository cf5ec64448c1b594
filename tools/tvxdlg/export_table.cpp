#include "export_table.h"

#include "call_values.h"
#include "tvxdlg32.h"

namespace tvxdlg {
namespace {

// The export's own type, from its declaration in tvxdlg32.h (decltype names no symbol, so a
// row links even before its export exists; the address comes from the library at run time).
template <class F>
F* as(void* function) {
  return reinterpret_cast<F*>(function);
}

using R = std::optional<std::int64_t>;

const std::vector<ExportRow> kRows = {
    {"tvx_dlgs_GetVersionInfo", "1 when Version.txt was read, 0 otherwise (fields empty)",
     {{"record", ArgKind::version_record, "the installed version, seven fields"}},
     [](void* f, CallValues& v) -> R { return as<decltype(tvx_dlgs_GetVersionInfo)>(f)(v.buffer("record")); }},

    {"tvx_dlgs_GetVisibleProgramName", "1 when the visible program name is not empty",
     {{"name", ArgKind::text_out, "the visible program name", 128}},
     [](void* f, CallValues& v) -> R { return as<decltype(tvx_dlgs_GetVisibleProgramName)>(f)(v.buffer("name")); }},

    {"tvx_dlgs_confirm", "1 OK, 0 Cancel, -1 when the dialog cannot be created",
     {{"owner", ArgKind::owner, "the owner window"},
      {"caption", ArgKind::text_in, "the dialog's caption", 0, nullptr, ""},
      {"message", ArgKind::text_in, "the question", 0, nullptr, ""}},
     [](void* f, CallValues& v) -> R {
       return as<decltype(tvx_dlgs_confirm)>(f)(v.owner(), v.text("caption"), v.text("message"));
     }},

    {"tvx_dlgs_yes_or_no", "1 Yes, 0 No",
     {{"owner", ArgKind::owner, "taken and not used"},
      {"caption", ArgKind::text_in, "the message box's caption", 0, nullptr, ""},
      {"message", ArgKind::text_in, "the question", 0, nullptr, ""}},
     [](void* f, CallValues& v) -> R {
       return as<decltype(tvx_dlgs_yes_or_no)>(f)(v.owner(), v.text("caption"), v.text("message"));
     }},

    {"tvx_dlgs_help_context", "1",
     {{"unused1", ArgKind::pointer_in, "not used", 0, nullptr, "0"},
      {"unused2", ArgKind::pointer_in, "not used", 0, nullptr, "0"}},
     [](void* f, CallValues& v) -> R {
       return as<decltype(tvx_dlgs_help_context)>(f)(v.pointer_sized("unused1"), v.pointer_sized("unused2"));
     }},

    {"tvx_dlgs_help_context_app", "1",
     {{"caption", ArgKind::text_in, "the asking dialog's caption (not used)", 0, nullptr, ""}},
     [](void* f, CallValues& v) -> R { return as<decltype(tvx_dlgs_help_context_app)>(f)(v.text("caption")); }},

    {"tvx_dlgs_help_context_get_data", "none; command becomes 11 when context is 0",
     {{"context", ArgKind::pointer_inout, "the context number", 0, nullptr, "0"},
      {"command", ArgKind::uint32_inout, "the help command", 0, nullptr, "0"}},
     [](void* f, CallValues& v) -> R {
       as<decltype(tvx_dlgs_help_context_get_data)>(f)(v.pointer_sized_cell("context"), v.uint32_cell("command"));
       return std::nullopt;
     }},
};

}  // namespace

const std::vector<ExportRow>& ExportTable() { return kRows; }

const ExportRow* FindExport(const std::string& name) {
  for (const ExportRow& r : kRows)
    if (name == r.name) return &r;
  return nullptr;
}

}  // namespace tvxdlg
