// The gallery's rows: one per dialog, with the sample inputs it is shown with. A new dialog is one
// more row.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "gallery/category_sample.h"
#include "gallery/gallery.h"
#include "gallery/message_list_samples.h"
#include "gallery/sample_dialog.h"
#include "tvx/lists.h"
#include "tvx/settings.h"
#include "tvxdlg32.h"

namespace tvx::gallery {
namespace {

// An output buffer with sample text in it, as a host passes one.
template <std::size_t N>
char* buffer(char (&b)[N], const char* text) {
  // N comes from the array's type, so b must be a real array and not a pointer. At most N - 1
  // bytes are copied over zeros, so the last byte stays NUL and longer text is cut: a char[4]
  // takes three characters.
  std::memset(b, 0, N);
  std::strncpy(b, text, N - 1);
  return b;
}

// Its entry copies this into a 1024-byte buffer, so text beyond 1023 bytes would be cut from the
// picture.
constexpr const char* kRemarks =
    "Design basis: the exchanger E-101 cools the reactor effluent from 180 C to 45 C against cooling "
    "water supplied at 30 C, with a fouling allowance on both sides.\n"
    "Materials: shell in carbon steel, tubes in stainless steel 316L.\n"
    "Quoted by the vendor in March; freight and erection are not included.";

// The dropdown entry's script relies on this order: its five Down keys must land on Export, the
// sixth line. Adding or removing a line above Export means checking that count.
constexpr const char* kMenuItems = "Open\nSave[CHECK:YES]\nAutosave[CHECK:NO]\n*\nClose[ENABLE:NO]\n#Export\nText file\n"
                                   "Spreadsheet\n@Report template\nProperties";

// A list of names for the area and component dialogs; value 1 starts an item marked.
CStrList names(std::initializer_list<const char*> texts, unsigned long long value = 0) {
  // Every item gets the same value, so a list that mixes marked and unmarked items needs a further
  // AddItem, as the merge entry does for its last area.
  CStrList list;
  for (const char* t : texts) list.AddItem(t, value);
  return list;
}

// The reporting assistant over the installation's templates (those that exist, so that no
// message interrupts the picture) with a report file beside them. Closed, it writes nothing.
void ShowReportAssistant() {
  // Zeroed, so that dir reads as empty if the call below stores nothing; the directory scan is
  // then skipped.
  char dir[512] = {};
  TVXRegGetInstallDir("TemplatesDir", dir, sizeof dir);
  std::vector<std::string> found;
  std::error_code error;
  // With an error code, a directory that cannot be opened gives an empty range instead of an
  // exception, and the dialog is shown without templates.
  if (*dir)
    for (const auto& e : std::filesystem::directory_iterator(dir, error))
      if (e.path().extension() == ".tra" && e.is_regular_file(error)) found.push_back(e.path().string());
  // Directory order is unspecified; sorting keeps the list, and the template taken as found[0],
  // the same from run to run.
  std::sort(found.begin(), found.end());
  tvx_list2_handle reports = list2_create(), report_templates = list2_create(), templates = list2_create();
  // The report is only a path, and nothing here creates the file. Without a templates directory it
  // becomes /home/user/plant/Plant.ics.
  list2_append_to_end(reports, (std::string(*dir ? dir : "/home/user/plant") + "/Plant.ics").c_str(), 0);
  // One template for the one report: the first one found, or an empty string, so that both lists
  // hold one item either way.
  list2_append_to_end(report_templates, found.empty() ? "" : found[0].c_str(), 0);
  for (const std::string& t : found) list2_append_to_end(templates, t.c_str(), 0);
  tvx_dlgs_edit_repasst(nullptr, reports, report_templates, templates, "");
  // The lists are released only here, after the dialog call that uses them has returned.
  list2_delete(reports);
  list2_delete(report_templates);
  list2_delete(templates);
}

}  // namespace

// The table is built on the first call and the same one is returned from then on. Its string_view
// members point at string literals, so they stay valid. The lambdas capture nothing, which lets
// them convert to the plain function pointer show; each therefore keeps its buffers as locals,
// which last until the dialog call returns.
const std::vector<GalleryEntry>& GalleryEntries() {
  // Id and name together make the file name, so each pair must be unique. The id msgbox occurs
  // three times, as yes-or-no, error and selection-limit; a repeated pair would replace the
  // earlier picture.
  static const std::vector<GalleryEntry> entries = {
      {"119", "confirm", "", "close\n",
       [] { tvx_dlgs_confirm(nullptr, "Delete Component", "Delete the component P-101 and every item placed under it?"); }},
      {"msgbox", "yes-or-no", "", "msgbox No\n",
       [] { tvx_dlgs_yes_or_no(nullptr, "Save Project", "The project has changed. Save the changes before closing?"); }},
      {"153", "choose-from-three", "", "close\n",
       [] {
         tvx_dlgs_choose_from_three(nullptr, "Report Scope", "The selected item only", "Every item of the area",
                                    "Every item of the project", 2);
       }},
      {"132", "choose-one", "", "close\n",
       [] { tvx_dlgs_choose_one(nullptr, "Units of Measure", "Metric units", "Imperial units", 1); }},
      {"159", "develop-new-exist", "", "close\n", [] { tvx_dlgs_develop_new_exist(nullptr, ""); }},
      {"157", "develop-std-basis", "", "close\n", [] { tvx_dlgs_develop_std_basis(); }},
      {"3012", "isbl-osbl", "", "close\n",
       [] {
         char setting[4];
         tvx_dlgs_ReportGroupBatLocEdit(nullptr, buffer(setting, "O"));
       }},
      // The mapping box has no close box: Esc is its Cancel command.
      {"111", "mapbox", "", "key Esc\n", [] { tvx_dlgs_mapbox(nullptr); }},
      {"120", "get-value", "type 1059 \"150.5\"\n", "close\n",
       [] {
         // The buffer starts empty; the 150.5 in the picture is typed by the script before the
         // snapshot.
         char value[32];
         tvx_dlgs_get_value(nullptr, 20, "Design Pressure", "Design pressure (psig):", buffer(value, ""));
       }},
      {"107", "cd-drive", "type 1009 \"r\"\n", "close\n",
       [] {
         char drive[256];
         tvx_dlgs_get_cd_drive(nullptr, buffer(drive, ""), 1);
       }},
      {"msgbox", "error", "type 1009 \"7\"\nclick 1044\n", "msgbox OK\nclose\n",
       [] {
         // Same call as the cd-drive entry, but the script goes on to click 1044 and the snapshot
         // is taken with a message box up. The closing lines answer that box first and then close
         // the dialog beneath it.
         char drive[256];
         tvx_dlgs_get_cd_drive(nullptr, buffer(drive, ""), 1);
       }},
      {"142", "get-password", "type 1107 \"secret\"\n", "close\n",
       [] {
         // Sized by the library's own constant, so the buffer follows if that changes.
         char password[TVX_PASSWORD_SIZE];
         tvx_dlgs_get_password(nullptr, buffer(password, ""));
       }},
      {"1300", "change-password", "type 1301 \"old\"\ntype 1303 \"newer\"\n", "close\n",
       [] {
         // The script types the same "old" that is passed as the second argument; change the two
         // together.
         char password[TVX_PASSWORD_SIZE];
         tvx_dlgs_change_password(nullptr, "old", buffer(password, ""));
       }},
      {"3001", "remarks", "", "close\n",
       [] {
         char remarks[1024];
         // sizeof gives the full 1024 here because remarks is an array in this scope.
         tvx_dlgs_Remarks_Edit(nullptr, buffer(remarks, kRemarks), sizeof remarks);
       }},
      // The submenu opened from the keyboard: down to "Export", then right.
      {"menu", "dropdown-select", "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Right\n", "menu dismiss\n",
       [] {
         char chosen[256];
         tvx_dlgs_dropdown_select(nullptr, 0, kMenuItems, buffer(chosen, ""), 240, 160);
       }},
      // Project and file dialogs.
      {"chooser", "file-open", "", "file cancel\n",
       [] {
         char path[260];
         tvx_dlgs_filedlg(nullptr, 1, "tra", "Summary.tra", buffer(path, ""));
       }},
      {"141", "saveas-descr", "type 1106 \"MAP3\"\ntype 1105 \"Component map of the second train\"\n", "close\n",
       [] {
         // Nine bytes hold eight characters and the NUL. The script types MAP3, which is not among
         // the names passed in the list.
         char name[9];
         tvx_dlgs_saveas_descr(nullptr, "MAP1\nMAP2\n", buffer(name, ""), "", 1);
       }},
      {"1301", "devoptions-duplicate", "type 1106 \"DESIGN 2\"\n", "close\n",
       [] {
         // Room for 100 and 200 characters, each with its NUL.
         char name[101], description[201];
         tvx_dlgs_DevOptions_Duplicate(nullptr, "DES1", buffer(name, ""), buffer(description, ""), "", 5);
       }},
      {"116", "edit-project", "key Down\n", "close\n",
       [] {
         // The 14 in the call is the number of rows here and must change with them. The rows are
         // not in number order, and the last one has a null text.
         static const ProjectPropertyItem items[] = {
             {1, "pilot"}, {2, "Metric"},  {3, "std1"},  {6, "metric"}, {7, "map1"},
             {8, "dc2"},   {4, "Steady state"}, {5, "pilot.rep"}, {9, "inv1"}, {10, "raw1"},
             {11, "prod1"}, {12, "util1"}, {13, "opc1"}, {14, nullptr},
         };
         tvx_dlgs_edit_project(nullptr, "Pilot Plant", items, 14, 2);
       }},
      {"136", "edit-imports", "", "close\n",
       [] {
         // The 3 in the call is the row count. The rows cover a description with a line feed in
         // it, one on a single line and a null one.
         static const ImportItem items[] = {
             {"Reactor", "Reactor section, from the simulator run of May\nFeed rate as designed"},
             {"Column", "Distillation column C-201"},
             {"Utilities", nullptr},
         };
         char selected[32];
         tvx_dlgs_edit_imports(nullptr, "Pilot Plant", items, 3, buffer(selected, ""));
       }},
      {"161", "eval-process", "", "close\n",
       [] {
         char item[32], report[32];
         // Value-initialised, so the dialog starts from zeros and not from whatever the stack
         // held.
         EvalScopeRecord scope{};
         tvx_dlgs_eval_process(nullptr, buffer(item, "P-101"), buffer(report, "EVAL1"), &scope);
       }},
      {"134", "item-report", "", "close\n",
       [] {
         char item[32], report[32];
         tvx_dlgs_item_report(nullptr, buffer(item, "P-101"), buffer(report, "ITEMS"));
       }},
      // Areas and components.
      {"137", "area-info", "", "close\n",
       [] {
         // The starting type, UNIT, is also the first line of the type list passed in the call.
         char name[26], type[26], length[128], width[128], height[128];
         tvx_dlgs_area_info(nullptr, buffer(name, "U-100"), "UNIT\nBUILDING\nGRADE\nPAD\nFLOOR\nMODULE",
                            buffer(type, "UNIT"), buffer(length, "120"), buffer(width, "80"), buffer(height, "30"),
                            "ft", 1);
       }},
      {"110", "areaname", "type 1006 \"U-300 Utilities\"\n", "close\n",
       [] {
         char name[26];
         tvx_dlgs_areaname(nullptr, buffer(name, ""));
       }},
      {"3013", "show-list-merge", "select 1190 item 2\n", "close\n",
       [] {
         CStrList items = names({"U-100 Reaction", "U-200 Separation", "U-300 Utilities", "U-400 Storage",
                                 "U-500 Offsites"});
         CStrList selected;
         // Added on its own because names gives one value to its whole list: the first five areas
         // start unmarked and this one marked.
         items.AddItem("U-600 Flare", 1);
         tvx_dlgs_show_list_merge(nullptr, CtvString("Plant B"), CtvString("plantb.prj"), &items, &selected, 37);
       }},
      {"msgbox", "selection-limit", "click 1\n", "msgbox OK\nclose\n",
       [] {
         // Twelve items, none marked. Clicking 1 brings up the message box that the snapshot
         // shows; afterwards the box is answered with OK before the list is closed.
         CStrList items = names({"CS01", "CS02", "CS03", "CS04", "CS05", "CS06", "CS07", "CS08", "CS09", "CS10",
                                 "CS11", "CS12"});
         CStrList selected;
         tvx_dlgs_show_list_merge(nullptr, CtvString(), CtvString(), &items, &selected, 35);
       }},
      {"148", "comp-name", "", "close\n",
       [] {
         // These hold 25 and 12 characters besides the NUL.
         char description[26], tag[13];
         tvx_dlgs_comp_name(nullptr, buffer(description, "Reactor feed pump"), "C-210", "PUMP_CENT",
                            buffer(tag, "P-101A"));
       }},
      {"154", "drop-comp", "click 1145\n", "key Esc\nclose\n",
       [] {
         char description[26], tag[13], area[32];
         // Passed by address, so the list has to outlive the call. The area buffer starts with the
         // text of its second item.
         CStrList areas = names({"U-100 Reaction", "U-200 Separation", "U-300 Utilities"});
         tvx_dlgs_drop_comp(nullptr, "Centrifugal pump", buffer(description, "Reflux pump"), buffer(tag, "P-205"),
                            &areas, buffer(area, "U-200 Separation"));
       }},
      {"133", "select-coa", "select 1085 item 13\n", "close\n", ShowCategorySample},
      // The message lists: the error list with its caret on a message, the scan list, the scaling list.
      {"135", "capital-cost-errors", "click 1091\nkey Down\nkey Down\nkey Down\n", "click 1003\n", ShowErrorListSample},
      {"135", "scan-messages", "", "click 1003\n", ShowScanMessagesSample},
      {"135", "scale-errors", "", "click 1003\n", ShowScaleErrorsSample},
      {"151", "report-assistant-files", "", "close\n", ShowReportAssistant},
      {"152", "report-assistant-templates", "key Ctrl+Tab\n", "close\n", ShowReportAssistant},
      {"about", "about-box", "", "close\n", [] { tvx_dlgs_about(nullptr); }},
      {"3007", "cost-basis", "", "close\n", [] { tvx_dlgs_costbasis(nullptr); }},
      {"sample", "controls", "", "close\n", ShowControlsSample},
      {"sample", "combo-box-open", "click 1019\n", "key Esc\nclose\n", ShowControlsSample},
      {"sample", "property-sheet", "", "close\n", ShowPropertySheetSample},
  };
  // Two functions serve two rows each, ShowReportAssistant and ShowControlsSample; only the
  // scripts make their pictures differ, by switching the page or opening the combo box before the
  // snapshot.
  return entries;
}

}  // namespace tvx::gallery
