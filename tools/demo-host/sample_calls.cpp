/*
 * Holds the table of sample calls and the SampleCall object that each row's function works on. A
 * row asks that object for the owner, the buffers and the lists, passes them to the export and
 * returns its result; report() then reads the same buffers and lists back as text. The storage
 * belongs to the SampleCall, so report() has to run before the object is destroyed. The library is
 * held by reference and is used again in report() and in the destructor, so it must outlive every
 * call.
 */
#include "sample_calls.h"

#include "host_lists.h"

#include <cstdio>
#include <cstring>

#include "common/scratch_folder.h"

namespace demo {
namespace {

using R = std::optional<std::int64_t>;

// The most outputs one call can have, and the capacity reserved for them; the area row, with five,
// still fits. A row that needs more than eight must raise this first.
constexpr std::size_t kMaxOutputs = 8;

// The marked-up list of the popup menu: a separator, a submenu, a check mark, a greyed item.
constexpr const char* kMenuItems =
    "Pump\nCompressor[CHECK:YES]\n*\n#Exchangers\nShell and tube\n@Plate\nVessel[ENABLE:NO]\n@Tank";

// The layout the message lists look components up in: label lines, the reference line, the
// messages, an empty line. Double-clicking a message asks the host to edit its component.
constexpr const char* kMessages =
    "Component Item Description: Centrifugal pump\r\n"
    "User Tag Number: P-101\r\n"
    "*Component Ref #: 17\r\n"
    "   Design flow rate is missing.\r\n"
    "   Driver power is below the shaft power.\r\n"
    "\r\n"
    "Component Item Description: Shell and tube exchanger\r\n"
    "Component Tag: E-204\r\n"
    "*Component Ref #: 42\r\n"
    "   Heat transfer area exceeds the largest shell.\r\n"
    "\r\n";

// Two templates for the reporting assistant, written once into a folder of their own.
struct ReportingFolder {
  // Members are initialised before the constructor's body runs, so the folder is ready when the
  // two templates are written into it.
  tvx::files::ScratchFolder folder{"tvx-demo-reporting"};
  ReportingFolder() {
    folder.write("costs.tra", "Reporting Assistant Template\r\nTotal Cost|2||CashFlow.ics|_END_|15|\r\nRun|1|_RUN_||||");
    folder.write("summary.tra", "Reporting Assistant Template\r\nDescription|1|_DESCR_||||\r\nPumps|3||Equip.ics|AA|12|");
  }
};

}  // namespace

// The static is built on the first call and kept until exit, so later calls return the same path
// and write nothing again.
std::string SampleReportingFolder() {
  static const ReportingFolder reporting;
  return reporting.folder.path();
}

// Both statics are needed: the folder keeps the file in place, and the string keeps the returned
// pointer valid after the function returns. The folder comes first because the path is the result
// of writing into it.
const char* SampleMessageFile() {
  static const tvx::files::ScratchFolder folder("tvx-demo-messages");
  static const std::string path = folder.write("messages.txt", kMessages);
  return path.c_str();
}

// Works by length and not up to a NUL, so a zero byte inside the range shows as \x00. Bytes from
// 0x80 up pass unchanged, which keeps UTF-8 text readable. "A", carriage return, line feed comes
// out as A\x0D\x0A.
std::string Printable(const char* bytes, std::size_t size) {
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    // Where char is signed, a byte such as 0xC3 would be negative: it would fail the test against
    // 0x20 and be escaped instead of passed through.
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x20 && c != 0x7F) {
      out += static_cast<char>(c);
    } else {
      // Room for the four characters of an escape and its NUL.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// Every kind of output ends up here. The returned pointer goes into the stored vector's own
// memory, which is what lets report() see what the export wrote. It is null once kMaxOutputs
// outputs exist. The size must be at least 1, since one byte is held back for the NUL.
char* SampleCall::add(Output o, const char* initial) {
  // Together with the limit below, this means push_back never reallocates while pointers to
  // earlier buffers are in use.
  if (outputs_.empty()) outputs_.reserve(kMaxOutputs);
  if (outputs_.size() == kMaxOutputs) return nullptr;
  // The bytes are zero already and the last one is not written, so a longer initial text is cut
  // and still ends in a NUL. A size of 2 with "I" gives that letter and the NUL.
  std::strncpy(o.bytes.data(), initial, o.bytes.size() - 1);
  outputs_.push_back(std::move(o));
  return outputs_.back().bytes.data();
}

// The size counts the terminating NUL: a value of up to 20 characters needs 21.
char* SampleCall::out(const char* label, std::size_t size, const char* initial) {
  return add(Output{label, std::vector<char>(size, '\0'), false, {}, {}}, initial);
}

// Starts empty and sets the masked flag, which makes report() print asterisks in place of the
// text.
char* SampleCall::secret(const char* label, std::size_t size) {
  return add(Output{label, std::vector<char>(size, '\0'), true, {}, {}}, "");
}

// The fields are offsets into the record's bytes and are not checked against size here, so each
// offset plus its width must stay within it.
char* SampleCall::record(const char* label, std::size_t size, std::vector<Field> fields) {
  return add(Output{label, std::vector<char>(size, '\0'), false, std::move(fields), {}}, "");
}

// Gives the export a plain array of 32-bit numbers, stored as bytes like the other outputs; the
// names decide how many there are.
std::int32_t* SampleCall::numbers(const char* label, std::vector<const char*> names, std::vector<std::int32_t> initial) {
  // Missing values become zero and surplus ones are dropped: five names with the values 1, 0 give
  // 1, 0, 0, 0, 0 in 20 bytes.
  initial.resize(names.size());
  const std::size_t size = names.size() * sizeof(std::int32_t);
  char* bytes = add(Output{label, std::vector<char>(size, '\0'), false, {}, std::move(names)}, "");
  // Copied after add() because add() fills its buffer from text, which would stop at the first
  // zero byte. At the output limit there is no buffer and null is returned.
  if (bytes) std::memcpy(bytes, initial.data(), size);
  return reinterpret_cast<std::int32_t*>(bytes);
}

// Lists are freed through the library that made them, so it must still be loaded at this point.
SampleCall::~SampleCall() {
  auto destroy = library_.function<decltype(list2_delete)>("list2_delete");
  for (auto& [label, list] : lists_)
    if (destroy) destroy(list);
}

// Both functions are looked up before anything is made, so a library that lacks one of them leaves
// no half-built list behind. The handle stays owned by this object; a row passes it on and must
// not free it.
tvx_list2_handle SampleCall::list(const char* label, const std::vector<std::string>& items) {
  auto create = library_.function<decltype(list2_create)>("list2_create");
  auto append = library_.function<decltype(list2_append_to_end)>("list2_append_to_end");
  if (!create || !append) return nullptr;
  tvx_list2_handle l = create();
  for (const std::string& item : items) append(l, item.c_str(), 0);
  lists_.emplace_back(label, l);
  return l;
}

// Gives the result line first, then the buffers in the order they were added, then the lists.
// Where a row creates several buffers inside one argument list, C++ leaves the order of evaluation
// open, so their lines need not follow the parameter order.
std::vector<std::string> SampleCall::report(std::optional<std::int64_t> result) const {
  std::vector<std::string> lines;
  lines.push_back(result ? "result " + std::to_string(*result) : "no result (the export returns none)");
  for (const Output& o : outputs_) {
    // Stops at the first NUL or at the end of the range, so a field filled to its last byte
    // without a NUL is not read past its end.
    auto text_at = [&](std::size_t offset, std::size_t size) {
      const char* start = o.bytes.data() + offset;
      return Printable(start, strnlen(start, size));
    };
    // The kind of output is told by which description it carries: number names, then record
    // fields, then the mask, and otherwise plain text.
    if (!o.numbers.empty()) {
      lines.push_back(o.label + ":");
      for (std::size_t i = 0; i < o.numbers.size(); ++i) {
        std::int32_t v = 0;
        // Copying avoids reading an int32 through a pointer into a char buffer. Number i starts at
        // byte 4 * i.
        std::memcpy(&v, o.bytes.data() + i * sizeof v, sizeof v);
        lines.push_back("  " + std::string(o.numbers[i]) + " = " + std::to_string(v));
      }
    } else if (!o.fields.empty()) {
      lines.push_back(o.label + ":");
      for (const Field& f : o.fields) lines.push_back("  " + std::string(f.name) + " = \"" + text_at(f.offset, f.size) + "\"");
    } else if (o.masked) {
      // Only the length of the password reaches the log.
      lines.push_back(o.label + " = \"" + std::string(strnlen(o.bytes.data(), o.bytes.size()), '*') + "\"");
    } else {
      lines.push_back(o.label + " = \"" + text_at(0, o.bytes.size()) + "\"");
    }
  }
  // Looked up once for all lists. If either is absent, the loop below does not run and a list
  // shows as empty brackets.
  auto length = library_.function<decltype(list2_length)>("list2_length");
  auto item = library_.function<decltype(list2_get_item)>("list2_get_item");
  for (const auto& [label, l] : lists_) {
    std::string line = label + " = [";
    // Length is asked at each step, after the export has run, so items it added or removed show up
    // here. Two items a and b give label = ["a", "b"].
    for (int i = 0; length && item && i < length(l); ++i) {
      const char* text = item(l, i, nullptr);
      line += (i ? ", \"" : "\"") + Printable(text, std::strlen(text)) + "\"";
    }
    lines.push_back(line + "]");
  }
  return lines;
}

// The rows are built on the first call and shared from then on. The lambdas capture nothing, which
// is what lets them convert to the plain function pointer in SampleRow; whatever they need comes
// through the SampleCall. Most rows call the pointer from fn() without testing it, so a row may be
// run only if the library has the export of that name. The text in the second column is written by
// hand and must change along with the call.
const std::vector<SampleRow>& SampleRows() {
  static const std::vector<SampleRow> rows = {
      {"tvx_dlgs_confirm", "caption \"Delete Unit\", message \"Delete unit U-100 and its components?\"",
       [](SampleCall& c) -> R {
         return c.fn<decltype(tvx_dlgs_confirm)>()(c.owner(), "Delete Unit", "Delete unit U-100 and its components?");
       }},
      {"tvx_dlgs_yes_or_no", "caption \"Save\", message \"Save the changes to the project?\"",
       [](SampleCall& c) -> R {
         return c.fn<decltype(tvx_dlgs_yes_or_no)>()(c.owner(), "Save", "Save the changes to the project?");
       }},
      {"tvx_dlgs_choose_one", "caption \"Units\", \"Metric\" or \"Imperial\", first checked",
       [](SampleCall& c) -> R {
         return c.fn<decltype(tvx_dlgs_choose_one)>()(c.owner(), "Units", "Metric", "Imperial", 1);
       }},
      {"tvx_dlgs_choose_from_three", "caption \"Estimate\", three classes, second checked",
       [](SampleCall& c) -> R {
         return c.fn<decltype(tvx_dlgs_choose_from_three)>()(c.owner(), "Estimate", "Order of magnitude",
                                                             "Budget", "Definitive", 2);
       }},
      {"tvx_dlgs_develop_new_exist", "caption \"Standard Basis\"",
       [](SampleCall& c) -> R { return c.fn<decltype(tvx_dlgs_develop_new_exist)>()(c.owner(), "Standard Basis"); }},
      {"tvx_dlgs_develop_std_basis", "no arguments",
       [](SampleCall& c) -> R { return c.fn<decltype(tvx_dlgs_develop_std_basis)>()(); }},
      {"tvx_dlgs_ReportGroupBatLocEdit", "setting \"I\" (2 bytes, in and out)",
       [](SampleCall& c) -> R {
         return c.fn<decltype(tvx_dlgs_ReportGroupBatLocEdit)>()(c.owner(), c.out("setting", 2, "I"));
       }},
      {"tvx_dlgs_mapbox", "no arguments but the owner",
       [](SampleCall& c) -> R { return c.fn<decltype(tvx_dlgs_mapbox)>()(c.owner()); }},
      {"tvx_dlgs_get_value", "limit 20, caption \"Enter Value\", prompt \"Equipment tag:\"",
       [](SampleCall& c) -> R {
         // The buffer is one byte larger than the limit of 20 passed to the export, for the NUL;
         // change the two together.
         return c.fn<decltype(tvx_dlgs_get_value)>()(c.owner(), 20, "Enter Value", "Equipment tag:",
                                                     c.out("value", 21));
       }},
      {"tvx_dlgs_get_cd_drive", "ask 1 (always asks); drive buffer 255 bytes",
       [](SampleCall& c) -> R { return c.fn<decltype(tvx_dlgs_get_cd_drive)>()(c.owner(), c.out("drive", 255), 1); }},
      {"tvx_dlgs_get_password", "password buffer of TVX_PASSWORD_SIZE bytes",
       [](SampleCall& c) -> R {
         return c.fn<decltype(tvx_dlgs_get_password)>()(c.owner(), c.secret("password", TVX_PASSWORD_SIZE));
       }},
      {"tvx_dlgs_change_password", "current password \"old\"",
       [](SampleCall& c) -> R {
         return c.fn<decltype(tvx_dlgs_change_password)>()(c.owner(), "old", c.secret("password", TVX_PASSWORD_SIZE));
       }},
      {"tvx_dlgs_Remarks_Edit", "remarks \"Design pressure to be confirmed.\", 400 bytes",
       [](SampleCall& c) -> R {
         // The buffer's size and the last argument are the same 400 and must stay equal, as the
         // export learns the size only from that argument.
         return c.fn<decltype(tvx_dlgs_Remarks_Edit)>()(
             c.owner(), c.out("remarks", 400, "Design pressure to be confirmed.\r\nSee the vendor's data sheet."), 400);
       }},
      {"tvx_dlgs_dropdown_select", "items with a separator, a submenu, a check and a greyed item, at (200, 200)",
       [](SampleCall& c) -> R {
         // The buffer is as long as the whole item text, so any single item's text fits in it with
         // its NUL.
         return c.fn<decltype(tvx_dlgs_dropdown_select)>()(c.owner(), 0, kMenuItems,
                                                           c.out("chosenText", std::strlen(kMenuItems) + 1), 200, 200);
       }},
      {"tvx_dlgs_show_errors", "the sample message file (the list stays open: double-click a message)",
       [](SampleCall& c) -> R { return c.fn<decltype(tvx_dlgs_show_errors)>()(c.owner(), SampleMessageFile()); },
       Modeless::opens},
      {"tvx_dlgs_errors_enable_edit", "enable 1",
       [](SampleCall& c) -> R { return c.fn<decltype(tvx_dlgs_errors_enable_edit)>()(0, 1); }},
      {"tvx_dlgs_close_errors", "no arguments",
       [](SampleCall& c) -> R { return c.fn<decltype(tvx_dlgs_close_errors)>()(0); }, Modeless::closes},
      {"tvx_dlgs_show_scan_errors", "the sample message file, Continue allowed",
       [](SampleCall& c) -> R {
         return c.fn<decltype(tvx_dlgs_show_scan_errors)>()(c.owner(), SampleMessageFile(), 0);
       }},
      {"tvx_dlgs_show_scale_errors", "the sample message file",
       [](SampleCall& c) -> R { return c.fn<decltype(tvx_dlgs_show_scale_errors)>()(c.owner(), SampleMessageFile()); }},
      {"tvx_dlgs_filedlg", "open 1, extension \"tra\", initial name \"Summary.tra\"",
       [](SampleCall& c) -> R {
         return c.fn<decltype(tvx_dlgs_filedlg)>()(c.owner(), 1, "tra", "Summary.tra", c.out("path", 260));
       }},
      {"tvx_dlgs_saveas_descr", "map files (kind 1), in use: MAP1, MAP2; name buffer 9 bytes",
       [](SampleCall& c) -> R {
         // Nine bytes hold a name of eight characters and the NUL.
         return c.fn<decltype(tvx_dlgs_saveas_descr)>()(c.owner(), "MAP1\nMAP2\n", c.out("name", 9), "", 1);
       }},
      {"tvx_dlgs_DevOptions_Duplicate", "design criteria (kind 5), in use: DES1; buffers 101 and 201 bytes",
       [](SampleCall& c) -> R {
         return c.fn<decltype(tvx_dlgs_DevOptions_Duplicate)>()(c.owner(), "DES1", c.out("name", 101),
                                                                c.out("description", 201), "", 5);
       }},
      {"tvx_dlgs_edit_project", "project \"Pilot Plant\": description, units, standard basis, map, imports (2)",
       [](SampleCall& c) -> R {
         // The last item has a null text, so the call also covers a code that comes without one.
         static const ProjectPropertyItem items[] = {
             {1, "pilot"}, {2, "Metric"}, {3, "std1"}, {7, "map1"}, {4, "Steady state"}, {14, nullptr}};
         // The 6 is the number of elements in items and has to follow any change to that array.
         return c.fn<decltype(tvx_dlgs_edit_project)>()(c.owner(), "Pilot Plant", items, 6, 2);
       }},
      {"tvx_dlgs_edit_imports", "project \"Pilot Plant\", imports Reactor and Column; name buffer 64 bytes",
       [](SampleCall& c) -> R {
         static const ImportItem items[] = {{"Reactor", "Reactor section\nfrom the simulator run of May"},
                                            {"Column", "Distillation column"}};
         // The 2 counts the elements of items above.
         return c.fn<decltype(tvx_dlgs_edit_imports)>()(c.owner(), "Pilot Plant", items, 2, c.out("selectedName", 64));
       }},
      {"tvx_dlgs_eval_process", "item \"P-101\", report \"EVAL1\"; scope record shown after the call",
       [](SampleCall& c) -> R {
         // The record's five fields, laid out as the five numbers of EvalScopeRecord.
         std::int32_t* scope = c.numbers(
             "scope", {"input1", "input2", "capitalCosts", "operatingCosts", "investmentAnalysis"}, {1, 0});
         // The export writes straight into the bytes behind scope, and report() reads them back by
         // name. The cast therefore relies on EvalScopeRecord keeping the order of those names;
         // input1 starts at 1 and the other four at 0.
         return c.fn<decltype(tvx_dlgs_eval_process)>()(c.owner(), c.out("itemName", 64, "P-101"),
                                                        c.out("reportName", 64, "EVAL1"),
                                                        reinterpret_cast<EvalScopeRecord*>(scope));
       }},
      {"tvx_dlgs_item_report", "item \"P-101\", report \"ITEMS\"",
       [](SampleCall& c) -> R {
         return c.fn<decltype(tvx_dlgs_item_report)>()(c.owner(), c.out("itemName", 64, "P-101"),
                                                       c.out("reportName", 64, "ITEMS"));
       }},
      {"tvx_dlgs_area_info", "area \"U-100\", type \"UNIT\" of six, 120 x 80 x 30 ft, name editable",
       [](SampleCall& c) -> R {
         // The type buffer starts with a text that is also one of the lines in the list of types.
         return c.fn<decltype(tvx_dlgs_area_info)>()(c.owner(), c.out("name", 26, "U-100"),
                                                     "UNIT\nBUILDING\nGRADE\nPAD\nFLOOR\nMODULE",
                                                     c.out("type", 26, "UNIT"), c.out("length", 128, "120"),
                                                     c.out("width", 128, "80"), c.out("height", 128, "30"), "ft", 1);
       }},
      {"tvx_dlgs_areaname", "name buffer 26 bytes",
       [](SampleCall& c) -> R { return c.fn<decltype(tvx_dlgs_areaname)>()(c.owner(), c.out("name", 26)); }},
      {"tvx_dlgs_show_list_merge", "mode 37, project \"Plant B\" (plantb.prj), five areas, the last marked",
       [](SampleCall& c) -> R {
         // Takes the bare address and not fn(), because the two texts go by value as class objects
         // and ShowListMerge does that passing by hand.
         void* show = c.library().find("tvx_dlgs_show_list_merge");
         HostString project(c.library(), "Plant B"), file(c.library(), "plantb.prj");
         HostStrList items(c.library(), {"U-100 Reaction", "U-200 Separation", "U-300 Utilities", "U-400 Storage"},
                           {{"U-500 Offsites", 1}});
         HostStrList selected(c.library(), {});
         // Everything is tested before the call, since address() and get() return null for an
         // object that could not be made. No output has been added yet, so such a call reports
         // none.
         if (!show || !project.ok() || !file.ok() || !items.ok() || !selected.ok()) return std::nullopt;
         // This size is repeated in the snprintf below; change both together.
         char* shown = c.out("selected", 1024);
         const int16_t result = ShowListMerge(show, c.owner(), project, file, items.get(), selected.get(), 37);
         // The selected list is destroyed when this lambda returns, before report() can run, so
         // its texts are copied into an output buffer now. A longer text is cut to 1023 bytes and
         // a NUL.
         std::snprintf(shown, 1024, "%s", selected.joined().c_str());
         return result;
       }},
      {"tvx_dlgs_comp_name", "description \"Reactor feed pump\", code \"C-210\", tag \"P-101A\"",
       [](SampleCall& c) -> R {
         return c.fn<decltype(tvx_dlgs_comp_name)>()(c.owner(), c.out("description", 26, "Reactor feed pump"), "C-210",
                                                     "PUMP_CENT", c.out("userTag", 13, "P-101A"));
       }},
      {"tvx_dlgs_drop_comp", "type \"Centrifugal pump\", three areas, area \"U-200 Separation\"",
       [](SampleCall& c) -> R {
         // The list lives until the lambda returns, which covers the whole call.
         HostStrList areas(c.library(), {"U-100 Reaction", "U-200 Separation", "U-300 Utilities"});
         if (!areas.ok()) return std::nullopt;
         return c.fn<decltype(tvx_dlgs_drop_comp)>()(c.owner(), "Centrifugal pump", c.out("description", 26),
                                                     c.out("userTag", 13), areas.get(),
                                                     c.out("areaName", 32, "U-200 Separation"));
       }},
      {"tvx_dlgs_select_coa", "subject \"Pumps\" (the installation's costcoa.dat)",
       [](SampleCall& c) -> R { return c.fn<decltype(tvx_dlgs_select_coa)>()(c.owner(), "Pumps"); }},
      {"tvx_dlgs_edit_repasst",
       "a report pair and two known templates in the temporary folder, data file \"demo-project.dat\" there",
       [](SampleCall& c) -> R {
         // Only the two .tra files are written to this folder; plant.ics and demo-project.dat are
         // just names in it. The temporary string for the data file lasts until the call has
         // returned.
         const std::string dir = SampleReportingFolder();
         return c.fn<decltype(tvx_dlgs_edit_repasst)>()(
             c.owner(), c.list("reportFileList", {dir + "/plant.ics"}), c.list("reportTemplateList", {dir + "/costs.tra"}),
             c.list("templateFileList", {dir + "/costs.tra", dir + "/summary.tra"}), (dir + "/demo-project.dat").c_str());
       }},
      {"tvx_dlgs_GetVersionInfo", "a VersionInfoRecord (200 bytes)",
       [](SampleCall& c) -> R {
         // Each offset is the sum of the widths before it: costBasis starts at 20, buildNumber at
         // 20 + 50 = 70, and the last field ends at 180 + 20 = 200, the record's size.
         char* record = c.record("record", sizeof(VersionInfoRecord),
                                 {{"version", 0, 20}, {"costBasis", 20, 50}, {"buildNumber", 70, 20},
                                  {"date", 90, 20}, {"suite", 110, 50}, {"release", 160, 20},
                                  {"updateNumber", 180, 20}});
         return c.fn<decltype(tvx_dlgs_GetVersionInfo)>()(record);
       }},
      {"tvx_dlgs_GetVisibleProgramName", "name buffer 128 bytes",
       [](SampleCall& c) -> R { return c.fn<decltype(tvx_dlgs_GetVisibleProgramName)>()(c.out("name", 128)); }},
      {"tvx_dlgs_about", "no arguments but the owner",
       [](SampleCall& c) -> R { return c.fn<decltype(tvx_dlgs_about)>()(c.owner()); }},
      {"tvx_dlgs_costbasis", "no arguments but the owner",
       [](SampleCall& c) -> R { return c.fn<decltype(tvx_dlgs_costbasis)>()(c.owner()); }},
      {"tvx_dlgs_help_context", "both arguments 0",
       [](SampleCall& c) -> R { return c.fn<decltype(tvx_dlgs_help_context)>()(0, 0); }},
      {"tvx_dlgs_help_context_app", "caption \"Demo\"",
       [](SampleCall& c) -> R { return c.fn<decltype(tvx_dlgs_help_context_app)>()("Demo"); }},
  };
  return rows;
}

}  // namespace demo
