#include "export_table.h"

#include "call_values.h"
#include "tvx/host.h"
#include "tvxdlg32.h"

namespace tvxdlg {
namespace {

// The export's own type, from its declaration in tvxdlg32.h (decltype names no symbol, so a
// row links even before its export exists; the address comes from the library at run time).
template <class F>
F* as(void* function) {
  // F is a plain function type such as decltype(tvx_dlgs_confirm), so the result is a pointer the
  // compiler checks argument by argument. The cast itself checks nothing: the address must be
  // non-null and must belong to the export whose declaration is named, or the call is undefined.
  return reinterpret_cast<F*>(function);
}

using R = std::optional<std::int64_t>;

// The host's loop while the modeless error list is open, as a host application runs it: every
// message through FilterDllMsg, then dispatched; the idle work after each. It ends when nothing
// more can come: the list was closed (hidden) and no window of the library waits for input.
void RunHostLoopWhileTheListLives() {
  // Zeroed at the start, so no field is indeterminate if the first call returns without filling
  // it.
  tvx_msg msg{};
  // The loop has no condition of its own; the two breaks below are its only ways out.
  for (;;) {
    // One msg is reused for each round, so nothing may keep its address past the round.
    const int got = tvx_host_get_message(&msg, 1);
    // Zero and negative results both end the loop. Testing only for zero would dispatch a stale
    // msg again and again if the call kept reporting an error.
    if (got <= 0) break;
    // Both parts of the test are needed: a WM_NULL addressed to a window is an ordinary message
    // and still goes on to the filter and the dispatcher.
    if (msg.message == 0 /* WM_NULL: the wait gave up */ && !msg.hwnd) break;
    // A nonzero answer means the library has used the message up, so it must not be dispatched as
    // well, or it would be handled twice.
    if (!FilterDllMsg(&msg)) tvx_host_dispatch_message(&msg);
    // Runs for filtered messages too, since the filter only decides about the dispatch. The
    // message that ends the loop gets no idle work.
    ProcessDllIdle();
  }
}

const std::vector<ExportRow> kRows = {
    {"tvx_dlgs_GetVersionInfo", "1 when Version.txt was read, 0 otherwise (fields empty)",
     {{"record", ArgKind::version_record, "the installed version, seven fields"}},
     [](void* f, CallValues& v) -> R { return as<decltype(tvx_dlgs_GetVersionInfo)>(f)(v.buffer("record")); },
     false},

    {"tvx_dlgs_GetVisibleProgramName", "1 when the visible program name is not empty",
     {{"name", ArgKind::text_out, "the visible program name", 128}},
     [](void* f, CallValues& v) -> R { return as<decltype(tvx_dlgs_GetVisibleProgramName)>(f)(v.buffer("name")); },
     false},

    {"tvx_dlgs_about", "1 once the about box is closed, or when it cannot be shown",
     {{"parent", ArgKind::owner, "the host window (the box is not owned by it)"}},
     [](void* f, CallValues& v) -> R { return as<decltype(tvx_dlgs_about)>(f)(v.owner()); }},

    {"tvx_dlgs_costbasis", "1 once the cost basis dialog is closed, 0 when it cannot be shown",
     {{"parent", ArgKind::owner, "the owner window"}},
     [](void* f, CallValues& v) -> R { return as<decltype(tvx_dlgs_costbasis)>(f)(v.owner()); }},

    {"tvx_dlgs_confirm", "1 OK, 0 Cancel, -1 when the dialog cannot be created",
     {{"owner", ArgKind::owner, "the owner window"},
      {"caption", ArgKind::text_in, "the dialog's caption", 0, nullptr, ""},
      {"message", ArgKind::text_in, "the question", 0, nullptr, ""}},
     [](void* f, CallValues& v) -> R {
       // The owner accessor takes no name, so rows are free to call that argument owner, parent or
       // hwndOwner, but a row can have only one of them. C++ does not fix the order in which call
       // arguments are evaluated, so no accessor may rely on another having run first.
       return as<decltype(tvx_dlgs_confirm)>(f)(v.owner(), v.text("caption"), v.text("message"));
     }},

    {"tvx_dlgs_yes_or_no", "1 Yes, 0 No",
     {{"owner", ArgKind::owner, "taken and not used"},
      {"caption", ArgKind::text_in, "the message box's caption", 0, nullptr, ""},
      {"message", ArgKind::text_in, "the question", 0, nullptr, ""}},
     [](void* f, CallValues& v) -> R {
       // The owner is passed although the export ignores it, because leaving it out would no
       // longer match the declaration and would shift the caption and the message.
       return as<decltype(tvx_dlgs_yes_or_no)>(f)(v.owner(), v.text("caption"), v.text("message"));
     }},

    {"tvx_dlgs_choose_one", "1 or 2 for the option checked on OK, 0 otherwise",
     {{"owner", ArgKind::owner, "the owner window"},
      {"caption", ArgKind::text_in, "the dialog's caption", 0, nullptr, ""},
      {"first", ArgKind::text_in, "the first option's text", 0, nullptr, ""},
      {"second", ArgKind::text_in, "the second option's text", 0, nullptr, ""},
      {"initial", ArgKind::int32_in, "0 starts on the second option, anything else on the first", 0, nullptr, "1"}},
     [](void* f, CallValues& v) -> R {
       // The starting option and the result are coded differently: the second option is 0 in
       // initial but 2 in the result. Feeding a result of 2 back as initial would therefore start
       // on the first option.
       return as<decltype(tvx_dlgs_choose_one)>(f)(v.owner(), v.text("caption"), v.text("first"), v.text("second"),
                                                   v.int32("initial"));
     }},

    {"tvx_dlgs_choose_from_three", "1, 2 or 3 for the option checked on OK, 0 otherwise",
     {{"owner", ArgKind::owner, "the owner window"},
      {"caption", ArgKind::text_in, "the dialog's caption", 0, nullptr, ""},
      {"first", ArgKind::text_in, "the first option's text", 0, nullptr, ""},
      {"second", ArgKind::text_in, "the second option's text", 0, nullptr, ""},
      {"third", ArgKind::text_in, "the third option's text", 0, nullptr, ""},
      {"initial", ArgKind::int32_in, "2 or 3 starts on that option, anything else on the first", 0, nullptr, "1"}},
     [](void* f, CallValues& v) -> R {
       // Here initial uses the same codes as the result, so a result of 2 or 3 can be passed back
       // to start on that option. A result of 0, from a cancelled dialog, starts on the first.
       return as<decltype(tvx_dlgs_choose_from_three)>(f)(v.owner(), v.text("caption"), v.text("first"),
                                                          v.text("second"), v.text("third"), v.int32("initial"));
     }},

    {"tvx_dlgs_develop_new_exist", "1 edit an existing file, 2 create a new one, 0 otherwise",
     {{"owner", ArgKind::owner, "the owner window"},
      {"caption", ArgKind::text_in, "the dialog's caption (empty: \"Develop\")", 0, nullptr, ""}},
     [](void* f, CallValues& v) -> R {
       // An omitted caption arrives as the empty default, which is also the value that selects the
       // export's own caption.
       return as<decltype(tvx_dlgs_develop_new_exist)>(f)(v.owner(), v.text("caption"));
     }},

    {"tvx_dlgs_develop_std_basis", "1 to 5 for the option chosen, 0 when cancelled",
     {},
     [](void* f, CallValues&) -> R { return as<decltype(tvx_dlgs_develop_std_basis)>(f)(); }},

    {"tvx_dlgs_ReportGroupBatLocEdit", "1 on OK with \"I\" or \"O\" in setting, 0 otherwise",
     {{"owner", ArgKind::owner, "the owner window"},
      {"setting", ArgKind::text_inout, "\"I\", \"i\" or empty starts on ISBL, anything else on OSBL", 2}},
     [](void* f, CallValues& v) -> R {
       // One buffer carries the setting both ways. Its 2 bytes hold a single letter and the
       // terminating NUL, so a longer setting would need a larger fixed_size in the row.
       return as<decltype(tvx_dlgs_ReportGroupBatLocEdit)>(f)(v.owner(), v.buffer("setting"));
     }},

    {"tvx_dlgs_mapbox", "the code of the button pressed (4 to 0), -1 when the dialog cannot be created",
     {{"owner", ArgKind::owner, "the owner window"}},
     [](void* f, CallValues& v) -> R { return as<decltype(tvx_dlgs_mapbox)>(f)(v.owner()); }},

    {"tvx_dlgs_get_value", "1 on OK with the text in value, 0 otherwise",
     {{"owner", ArgKind::owner, "the owner window"},
      {"limit", ArgKind::int32_in, "the most bytes the entry takes", 0, nullptr, "255"},
      {"caption", ArgKind::text_in, "the dialog's caption", 0, nullptr, ""},
      {"prompt", ArgKind::text_in, "the text above the entry", 0, nullptr, ""},
      {"value", ArgKind::text_out, "the text entered", 0, "limit", nullptr, 1}},
     [](void* f, CallValues& v) -> R {
       // The limit is used twice: it goes to the export and, through size_arg, it sizes the value
       // buffer. It counts text bytes only, so size_extra adds one for the NUL: the default of 255
       // gives a buffer of 256 bytes. Without that extra byte an entry of full length would have
       // no room for its terminator.
       return as<decltype(tvx_dlgs_get_value)>(f)(v.owner(), v.int32("limit"), v.text("caption"), v.text("prompt"),
                                                  v.buffer("value"));
     }},

    {"tvx_dlgs_get_cd_drive", "1 with the drive in drive, 0 when cancelled",
     {{"owner", ArgKind::owner, "the owner window"},
      {"drive", ArgKind::text_out, "the CD's drive, as stored or entered", 255},
      {"ask", ArgKind::int32_in, "nonzero asks even when a drive is stored", 0, nullptr, "0"}},
     [](void* f, CallValues& v) -> R {
       // The drive buffer comes before ask in the parameter list. Its size is fixed in the row and
       // is not passed, so the export must be content with those 255 bytes.
       return as<decltype(tvx_dlgs_get_cd_drive)>(f)(v.owner(), v.buffer("drive"), v.int32("ask"));
     }},

    {"tvx_dlgs_get_password", "1 on OK with the password, 0 otherwise",
     {{"owner", ArgKind::owner, "the owner window"},
      {"password", ArgKind::secret_out, "the password entered (shown masked)", TVX_PASSWORD_SIZE}},
     [](void* f, CallValues& v) -> R {
       // The buffer receives the password as entered; the masking belongs to the argument's kind
       // and applies when the value is printed. Both the row and the export's callers take the
       // size from TVX_PASSWORD_SIZE, so a change there reaches this buffer too.
       return as<decltype(tvx_dlgs_get_password)>(f)(v.owner(), v.buffer("password"));
     }},

    {"tvx_dlgs_change_password", "1 with the new password when the change was completed, 0 otherwise",
     {{"owner", ArgKind::owner, "the owner window"},
      {"current", ArgKind::text_in, "the password the old-password entry must match", 0, nullptr, ""},
      {"password", ArgKind::secret_out, "the new password (shown masked)", TVX_PASSWORD_SIZE}},
     [](void* f, CallValues& v) -> R {
       // The current password goes in as ordinary text and the new one comes back in a separate
       // buffer, so the value given for comparison is not overwritten. With the empty default, the
       // old-password entry has to be empty to match.
       return as<decltype(tvx_dlgs_change_password)>(f)(v.owner(), v.text("current"), v.buffer("password"));
     }},

    {"tvx_dlgs_Remarks_Edit", "1 on OK with the wrapped text in remarks, 0 otherwise",
     {{"owner", ArgKind::owner, "the owner window"},
      {"remarks", ArgKind::text_inout, "the remarks, lines separated by LF (size bytes)", 0, "size"},
      {"size", ArgKind::size_in, "the size of remarks in bytes", 0, nullptr, "4096"}},
     [](void* f, CallValues& v) -> R {
       // Unlike the limit of tvx_dlgs_get_value, size covers the whole buffer, so size_extra stays
       // 0: the default of 4096 gives a buffer of exactly 4096 bytes, and the same number is
       // passed on. The two must agree, since size is all the export learns about the room it has.
       return as<decltype(tvx_dlgs_Remarks_Edit)>(f)(v.owner(), v.buffer("remarks"), v.int32("size"));
     }},

    {"tvx_dlgs_dropdown_select", "1 with the chosen item's text in chosenText, 0 when none",
     {{"hwndOwner", ArgKind::owner, "the owner window"},
      {"reserved", ArgKind::pointer_in, "kept with the menu and not used", 0, nullptr, "0"},
      {"items", ArgKind::text_in, "the marked-up item list, lines separated by LF", 0, nullptr, ""},
      // No item text is longer than items, and no command-line argument is longer than 128 KiB.
      {"chosenText", ArgKind::text_out, "the chosen item's text", 128 * 1024},
      {"x", ArgKind::int32_in, "the menu's left edge on the screen", 0, nullptr, "0"},
      {"y", ArgKind::int32_in, "the menu's top edge on the screen", 0, nullptr, "0"}},
     [](void* f, CallValues& v) -> R {
       // The reserved value is fetched at pointer width, so it is not cut to 32 bits on a 64-bit
       // build. The export is not told how large chosenText is, which is why the row bounds it by
       // the longest possible items text, 128 * 1024 = 131072 bytes.
       return as<decltype(tvx_dlgs_dropdown_select)>(f)(v.owner(), v.pointer_sized("reserved"), v.text("items"),
                                                        v.buffer("chosenText"), v.int32("x"), v.int32("y"));
     }},

    {"tvx_dlgs_filedlg", "1 when a file was chosen (its path in path), 0 otherwise",
     {{"parent", ArgKind::owner, "the owner window"},
      {"open", ArgKind::int32_in, "nonzero: an Open dialog; 0: Save As", 0, nullptr, "1"},
      {"defaultExtension", ArgKind::text_in, "the extension added to a name typed without one", 0, nullptr, ""},
      {"initialName", ArgKind::text_in, "the name shown first (with a folder: the folder opened first)", 0, nullptr, ""},
      {"path", ArgKind::text_out, "the chosen file's full path", 260}},
     [](void* f, CallValues& v) -> R {
       // The number in open picks the dialog, and its default of 1 gives the Open dialog. The name
       // shown first and the chosen path are separate arguments, so initialName still holds what
       // was given after the call.
       return as<decltype(tvx_dlgs_filedlg)>(f)(v.owner(), v.int32("open"), v.text("defaultExtension"),
                                                v.text("initialName"), v.buffer("path"));
     }},

    {"tvx_dlgs_saveas_descr", "1 on OK with the new name (recorded in the kind's catalogue), 0 otherwise",
     {{"parent", ArgKind::owner, "the owner window"},
      {"currentFiles", ArgKind::text_in, "the names in use, one a line", 0, nullptr, ""},
      {"name", ArgKind::text_out, "the new file's name (at most 8 bytes)", 9},
      {"caption", ArgKind::text_in, "the caption (empty: the kind's)", 0, nullptr, ""},
      {"kind", ArgKind::int32_in, "the reference file kind, 1 to 10", 0, nullptr, "1"}},
     [](void* f, CallValues& v) -> R {
       // The name buffer has 9 bytes for at most 8 bytes of text and the NUL. It stands between
       // two input texts in the parameter list, so the order here matters more than the similar
       // names suggest.
       return as<decltype(tvx_dlgs_saveas_descr)>(f)(v.owner(), v.text("currentFiles"), v.buffer("name"),
                                                     v.text("caption"), v.int32("kind"));
     }},

    {"tvx_dlgs_DevOptions_Duplicate", "1 on OK with the new name and its description, 0 otherwise",
     {{"parent", ArgKind::owner, "the owner window"},
      {"currentFiles", ArgKind::text_in, "the names in use, one a line", 0, nullptr, ""},
      {"name", ArgKind::text_out, "the new file's name (at most 100 bytes)", 101},
      {"description", ArgKind::text_out, "its description (at most 200 bytes)", 201},
      {"caption", ArgKind::text_in, "the caption (empty: the kind's)", 0, nullptr, ""},
      {"kind", ArgKind::int32_in, "the reference file kind, 1 to 10 or 17 to 23", 0, nullptr, "1"}},
     [](void* f, CallValues& v) -> R {
       // Two buffers are filled by one call, each one byte larger than its longest text: 101 for a
       // name of 100 bytes and 201 for a description of 200. Raising either limit in the dialog
       // means raising the size in the row with it.
       return as<decltype(tvx_dlgs_DevOptions_Duplicate)>(f)(v.owner(), v.text("currentFiles"), v.buffer("name"),
                                                             v.buffer("description"), v.text("caption"), v.int32("kind"));
     }},

    {"tvx_dlgs_edit_project", "the code of the property to edit, 0 for Close (or Esc)",
     {{"parent", ArgKind::owner, "the owner window"},
      {"projectName", ArgKind::text_in, "the project's name (in the caption)", 0, nullptr, ""},
      {"items", ArgKind::property_items, "the properties, CODE=TEXT;CODE=TEXT;...", 0, nullptr, ""},
      {"count", ArgKind::count_of, "the number of items (default: as many as given)", 0, "items"},
      {"importCount", ArgKind::int32_in, "the number of imports (row of code 14)", 0, nullptr, "0"}},
     [](void* f, CallValues& v) -> R {
       // The array and its length travel as two arguments. Unless count is given, it follows the
       // array: items of 2=A;3=B make it 2. The importCount is independent of both and is not
       // derived from the items.
       return as<decltype(tvx_dlgs_edit_project)>(f)(v.owner(), v.text("projectName"), v.property_items("items"),
                                                     v.int32("count"), v.int32("importCount"));
     }},

    {"tvx_dlgs_edit_imports", "0 Close, 1 Add, 2 Delete, -1 Esc; selectedName: the import selected",
     {{"parent", ArgKind::owner, "the owner window"},
      {"projectName", ArgKind::text_in, "the project's name (in the caption)", 0, nullptr, ""},
      {"items", ArgKind::import_items, "the imports, NAME=DESCRIPTION;NAME=...", 0, nullptr, ""},
      {"count", ArgKind::count_of, "the number of items (default: as many as given)", 0, "items"},
      {"selectedName", ArgKind::text_out, "the name of the import selected at the end", 128 * 1024}},
     [](void* f, CallValues& v) -> R {
       // As in the row above, count follows the items by default. The selected name comes back
       // whatever button closed the dialog, so the result tells what to do and selectedName tells
       // to which import.
       return as<decltype(tvx_dlgs_edit_imports)>(f)(v.owner(), v.text("projectName"), v.import_items("items"),
                                                     v.int32("count"), v.buffer("selectedName"));
     }},

    {"tvx_dlgs_eval_process", "1 on OK with the item name, the report name and the scope set, 0 otherwise",
     {{"parent", ArgKind::owner, "the owner window"},
      {"itemName", ArgKind::text_inout, "the host's item (empty: none); empty after OK for all items", 1024},
      {"reportName", ArgKind::text_inout, "the report file's name", 1024},
      {"scope", ArgKind::scope_record, "INPUT1,INPUT2: the scope record's first two fields", 0, nullptr, "0,0"}},
     [](void* f, CallValues& v) -> R {
       // Both names are edited in place in buffers of 1024 bytes, NUL included. The scope is a
       // record passed in and out: the text gives its first two fields, 0,0 by default, and the
       // export writes the user's choice into the same record.
       return as<decltype(tvx_dlgs_eval_process)>(f)(v.owner(), v.buffer("itemName"), v.buffer("reportName"),
                                                     v.scope("scope"));
     }},

    {"tvx_dlgs_item_report", "1 on OK with the item name and the report name set, 0 otherwise",
     {{"parent", ArgKind::owner, "the owner window"},
      {"itemName", ArgKind::text_inout, "the host's item (empty: none); empty after OK for all items", 1024},
      {"reportName", ArgKind::text_inout, "the report file's name", 1024}},
     [](void* f, CallValues& v) -> R {
       // An empty itemName means different things before and after the call: going in, the host
       // has no item; after OK, all items were chosen. The result has to be looked at first,
       // because an empty name after a cancel says nothing about the choice.
       return as<decltype(tvx_dlgs_item_report)>(f)(v.owner(), v.buffer("itemName"), v.buffer("reportName"));
     }},

    // ---- Areas and components ----
    {"tvx_dlgs_area_info", "1 on OK with the area's values, 0 when cancelled",
     {{"owner", ArgKind::owner, "the owner window"},
      {"name", ArgKind::text_inout, "the area's name; empty for a new area", 26, nullptr, ""},
      {"types", ArgKind::text_in, "the area types offered, separated by LF", 0, nullptr, ""},
      {"type", ArgKind::text_inout, "the selected type (the first listed type it begins)", 26, nullptr, ""},
      {"length", ArgKind::text_inout, "the length", 128, nullptr, ""},
      {"width", ArgKind::text_inout, "the width", 128, nullptr, ""},
      {"height", ArgKind::text_inout, "the height (none for GRADE, PAD, FLOOR, MODULE)", 128, nullptr, ""},
      {"units", ArgKind::text_in, "the unit shown beside each dimension", 0, nullptr, ""},
      {"nameEditable", ArgKind::int32_in, "nonzero lets an existing area's name be changed", 0, nullptr, "0"}},
     [](void* f, CallValues& v) -> R {
       // Five of the texts are edited in place, while types and units only go in. The names types
       // (the list offered) and type (the one selected) differ by a single letter, so a slip here
       // would look up the wrong argument. The 26-byte buffers hold 25 bytes and the NUL.
       return as<decltype(tvx_dlgs_area_info)>(f)(v.owner(), v.buffer("name"), v.text("types"), v.buffer("type"),
                                                  v.buffer("length"), v.buffer("width"), v.buffer("height"),
                                                  v.text("units"), v.int32("nameEditable"));
     }},

    {"tvx_dlgs_areaname", "1 with the new area's name, 0 when cancelled",
     {{"owner", ArgKind::owner, "the owner window"},
      {"name", ArgKind::text_out, "the name entered", 26}},
     [](void* f, CallValues& v) -> R { return as<decltype(tvx_dlgs_areaname)>(f)(v.owner(), v.buffer("name")); }},

    {"tvx_dlgs_show_list_merge", "1 on OK with the marked items in selected, 0 otherwise",
     {{"owner", ArgKind::owner, "the owner window"},
      {"caption1", ArgKind::tv_string_in, "mode 37: the other project's name", 0, nullptr, ""},
      {"caption2", ArgKind::tv_string_in, "mode 37: the other project's file", 0, nullptr, ""},
      {"items", ArgKind::str_list_in, "the names; an item with value 1 starts marked", 0, nullptr, "[]"},
      {"selected", ArgKind::str_list_out, "the marked names, each with value 0"},
      {"mode", ArgKind::int32_in, "27, 32, 33 select, 34, 35, 36 drop specifications; 37 areas to merge", 0,
       nullptr, "37"}},
     [](void* f, CallValues& v) -> R {
       // The marked names go to a list of their own, so items keeps its names and starting marks.
       // The values change meaning on the way: 1 in items marks a name at the start, while each
       // name in selected carries 0, whether or not it was marked before.
       return as<decltype(tvx_dlgs_show_list_merge)>(f)(v.owner(), v.tv_string("caption1"), v.tv_string("caption2"),
                                                        v.str_list("items"), v.str_list("selected"), v.int32("mode"));
     }},

    {"tvx_dlgs_comp_name", "1 on OK with the trimmed description and the user tag, 0 when cancelled",
     {{"owner", ArgKind::owner, "the owner window"},
      {"description", ArgKind::text_inout, "the item description", 26, nullptr, ""},
      {"itemCode", ArgKind::text_in, "the item code (kept in a hidden label)", 0, nullptr, ""},
      {"internalName", ArgKind::text_in, "the internal name (kept in a hidden label)", 0, nullptr, ""},
      {"userTag", ArgKind::text_inout, "the user tag number", 13, nullptr, ""}},
     [](void* f, CallValues& v) -> R {
       // Only the description and the user tag can come back changed, in buffers for 25 and 12
       // bytes of text plus the NUL. The item code and the internal name are input only.
       return as<decltype(tvx_dlgs_comp_name)>(f)(v.owner(), v.buffer("description"), v.text("itemCode"),
                                                  v.text("internalName"), v.buffer("userTag"));
     }},

    {"tvx_dlgs_drop_comp", "1 on OK with the trimmed description, the user tag and the area, 0 otherwise",
     {{"owner", ArgKind::owner, "the owner window"},
      {"componentType", ArgKind::text_in, "the component's type (shown read-only)", 0, nullptr, ""},
      {"description", ArgKind::text_inout, "the item description", 26, nullptr, ""},
      {"userTag", ArgKind::text_inout, "the user tag number", 13, nullptr, ""},
      {"areas", ArgKind::str_list_in, "the area names offered (values not used)", 0, nullptr, "[]"},
      // No area name is longer than a command-line argument (128 KiB).
      {"areaName", ArgKind::text_inout, "the area chosen; empty: the first", 128 * 1024 + 1, nullptr, ""}},
     [](void* f, CallValues& v) -> R {
       // The export copies one of the offered names into areaName without knowing the buffer's
       // size, so the buffer must fit the longest name the areas list can hold. The extra byte in
       // 128 * 1024 + 1 leaves room for the NUL.
       return as<decltype(tvx_dlgs_drop_comp)>(f)(v.owner(), v.text("componentType"), v.buffer("description"),
                                                  v.buffer("userTag"), v.str_list("areas"), v.buffer("areaName"));
     }},

    {"tvx_dlgs_select_coa", "the chosen category's code (0 to 299), -1 when cancelled",
     {{"owner", ArgKind::owner, "the owner window"},
      {"subject", ArgKind::text_in, "the item the category is chosen for (shown in the caption)", 0, nullptr, ""}},
     [](void* f, CallValues& v) -> R { return as<decltype(tvx_dlgs_select_coa)>(f)(v.owner(), v.text("subject")); }},
    {"tvx_dlgs_show_errors",
     "1 when the error list opened (tvxdlg then runs the host's loop until it is closed, and closes it), "
     "0 when one is open already",
     {{"parent", ArgKind::owner, "the host window that hears WM_EDIT_COMPONENT"},
      {"path", ArgKind::text_in, "the message file to show", 0, nullptr, ""}},
     [](void* f, CallValues& v) -> R {
       // Kept in a variable because the call only opens the list and returns at once; the list
       // still needs its messages handled and its closing before the result can be handed back.
       const int16_t opened = as<decltype(tvx_dlgs_show_errors)>(f)(v.owner(), v.text("path"));
       // Without this loop the list would be closed again before it could be used. It is skipped
       // when no new list was opened, since there is then nothing of this call's to wait for.
       if (opened == 1) RunHostLoopWhileTheListLives();
       // Runs after the loop in every case, because a list the user closed is only hidden and the
       // loop can also end while it is still shown. It is called by name, as f is the address of
       // tvx_dlgs_show_errors alone.
       tvx_dlgs_close_errors(0);
       // Reports the result of the opening; the closing call's own result is dropped, so it cannot
       // turn a 0 into a 1.
       return opened;
     }},

    {"tvx_dlgs_close_errors", "1 when an error list was open and is closed, 0 when none was",
     {{"unused", ArgKind::pointer_in, "not used", 0, nullptr, "0"}},
     [](void* f, CallValues& v) -> R { return as<decltype(tvx_dlgs_close_errors)>(f)(v.pointer_sized("unused")); },
     false},

    {"tvx_dlgs_errors_enable_edit", "1 when an error list is open, 0 when none is",
     {{"unused", ArgKind::pointer_in, "not used", 0, nullptr, "0"},
      {"enable", ArgKind::int32_in, "nonzero enables the list's (hidden) Continue button, 0 disables it", 0, nullptr,
       "1"}},
     [](void* f, CallValues& v) -> R {
       // The ignored first parameter is passed at pointer width to keep enable in second place.
       // With its default of 1, a bare call enables the button.
       return as<decltype(tvx_dlgs_errors_enable_edit)>(f)(v.pointer_sized("unused"), v.int32("enable"));
     },
     false},

    {"tvx_dlgs_show_scan_errors", "1 Continue, 0 Stop, Esc or the close box",
     {{"parent", ArgKind::owner, "the owner window, which hears WM_EDIT_COMPONENT"},
      {"path", ArgKind::text_in, "the message file to show", 0, nullptr, ""},
      {"noContinue", ArgKind::int32_in, "nonzero disables Continue", 0, nullptr, "0"}},
     [](void* f, CallValues& v) -> R {
       // The flag is negative: the default of 0 leaves Continue available, and a nonzero value
       // leaves Stop, Esc and the close box, which all return 0.
       return as<decltype(tvx_dlgs_show_scan_errors)>(f)(v.owner(), v.text("path"), v.int32("noContinue"));
     }},

    {"tvx_dlgs_show_scale_errors", "1 Continue, 0 Stop, Esc or the close box",
     {{"parent", ArgKind::owner, "the owner window, which hears WM_EDIT_COMPONENT"},
      {"path", ArgKind::text_in, "the message file to show", 0, nullptr, ""}},
     [](void* f, CallValues& v) -> R { return as<decltype(tvx_dlgs_show_scale_errors)>(f)(v.owner(), v.text("path")); }},

    {"tvx_dlgs_edit_repasst", "1 OK, 0 otherwise (also when a report list is null)",
     {{"hwndParent", ArgKind::owner, "the owner window"},
      {"reportFileList", ArgKind::list_inout, "item 0: the report file", 0, nullptr, "[]"},
      {"reportTemplateList", ArgKind::list_inout, "item 0: the report's template file", 0, nullptr, "[]"},
      {"templateFileList", ArgKind::list_inout, "the known template files (null: none)", 0, nullptr, "[]"},
      {"dataFile", ArgKind::text_in, "the data file that receives the lists", 0, nullptr, ""}},
     [](void* f, CallValues& v) -> R {
       // The three lists go in and out, so the export's changes can be printed afterwards. An
       // absent list and an empty one are different inputs: the text null gives no list, which
       // makes the result 0 for either report list, while the default [] gives a list without
       // items.
       return as<decltype(tvx_dlgs_edit_repasst)>(f)(v.owner(), v.list("reportFileList"), v.list("reportTemplateList"),
                                                     v.list("templateFileList"), v.text("dataFile"));
     }},

    {"tvx_dlgs_help_context", "1",
     {{"unused1", ArgKind::pointer_in, "not used", 0, nullptr, "0"},
      {"unused2", ArgKind::pointer_in, "not used", 0, nullptr, "0"}},
     [](void* f, CallValues& v) -> R {
       // Neither value has any effect, but both must be passed to match the declaration.
       return as<decltype(tvx_dlgs_help_context)>(f)(v.pointer_sized("unused1"), v.pointer_sized("unused2"));
     },
     false},

    {"tvx_dlgs_help_context_app", "1",
     {{"caption", ArgKind::text_in, "the asking dialog's caption (not used)", 0, nullptr, ""}},
     [](void* f, CallValues& v) -> R { return as<decltype(tvx_dlgs_help_context_app)>(f)(v.text("caption")); },
     false},

    {"tvx_dlgs_help_context_get_data", "none; command becomes 11 when context is 0",
     {{"context", ArgKind::pointer_inout, "the context number", 0, nullptr, "0"},
      {"command", ArgKind::uint32_inout, "the help command", 0, nullptr, "0"}},
     [](void* f, CallValues& v) -> R {
       // The cells are storage inside the CallValues, and the export writes through their
       // addresses. With both defaults of 0, context is 0, so command reads 11 after the call.
       as<decltype(tvx_dlgs_help_context_get_data)>(f)(v.pointer_sized_cell("context"), v.uint32_cell("command"));
       // An empty optional keeps "no result" apart from a result of 0, which several other rows
       // use for a cancel. The outcome is in the two cells instead.
       return std::nullopt;
     },
     false},
};

}  // namespace

// Hands out the table itself, not a copy; it is constant and lives until the program ends, so
// references into it stay valid.
const std::vector<ExportRow>& ExportTable() { return kRows; }

// Needs the exact spelling, upper and lower case included. The pointer refers into the constant
// table, so the caller may keep it and must not delete it.
const ExportRow* FindExport(const std::string& name) {
  // Compares the characters, not the pointers, because name is a std::string. The scan takes the
  // first match, so a second row with the same name would never be found.
  for (const ExportRow& r : kRows)
    if (name == r.name) return &r;
  // Null is an ordinary answer: InitTracerDLL, FilterDllMsg and ProcessDllIdle are exports of the
  // interface but have no row here.
  return nullptr;
}

}  // namespace tvxdlg
