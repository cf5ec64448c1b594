/*
 * Supplies the interface's export names as plain strings, without referring to the functions, so
 * the list needs none of them to link. A name here may lack a row in the export table, so a lookup
 * there can return null.
 */
#include "interface_exports.h"

namespace tvxdlg {

// The order of the names is the order in which callers see them, so a new export goes at its place
// in the header's order.
std::span<const char* const> InterfaceExports() {
  // Kept in step with include/tvxdlg32.h (tests/automation/tvxdlg_test.cpp compares them).
  static const char* const kNames[] = {
    "InitTracerDLL",
    "FilterDllMsg",
    "ProcessDllIdle",
    "tvx_dlgs_help_context",
    "tvx_dlgs_help_context_app",
    "tvx_dlgs_help_context_get_data",
    "tvx_dlgs_confirm",
    "tvx_dlgs_yes_or_no",
    "tvx_dlgs_choose_one",
    "tvx_dlgs_choose_from_three",
    "tvx_dlgs_develop_new_exist",
    "tvx_dlgs_develop_std_basis",
    "tvx_dlgs_ReportGroupBatLocEdit",
    "tvx_dlgs_mapbox",
    "tvx_dlgs_get_value",
    "tvx_dlgs_get_cd_drive",
    "tvx_dlgs_get_password",
    "tvx_dlgs_change_password",
    "tvx_dlgs_Remarks_Edit",
    "tvx_dlgs_dropdown_select",
    "tvx_dlgs_show_errors",
    "tvx_dlgs_close_errors",
    "tvx_dlgs_errors_enable_edit",
    "tvx_dlgs_show_scan_errors",
    "tvx_dlgs_show_scale_errors",
    "tvx_dlgs_filedlg",
    "tvx_dlgs_saveas_descr",
    "tvx_dlgs_DevOptions_Duplicate",
    "tvx_dlgs_edit_project",
    "tvx_dlgs_edit_imports",
    "tvx_dlgs_eval_process",
    "tvx_dlgs_item_report",
    "tvx_dlgs_area_info",
    "tvx_dlgs_areaname",
    "tvx_dlgs_show_list_merge",
    "tvx_dlgs_comp_name",
    "tvx_dlgs_drop_comp",
    "tvx_dlgs_select_coa",
    "tvx_dlgs_edit_repasst",
    "tvx_dlgs_GetVersionInfo",
    "tvx_dlgs_GetVisibleProgramName",
    "tvx_dlgs_about",
    "tvx_dlgs_costbasis",
  };
  // The array is static, so the span stays valid after the return; its length comes from the
  // array's type.
  return kNames;
}

}  // namespace tvxdlg
