// The reporting assistant's export.
#include "platform/afx/export_guard.h"
#include "platform/afx/module_state.h"
#include "reporting/report_assistant_sheet.h"
#include "tvxdlg32.h"

using namespace tvx;

extern "C" {

// Returns 1 only when the sheet is closed with OK. Both report lists are required, and 0 comes
// back without them; a null templateFileList just leaves the template page empty and its list
// unstored.
TVX_API int16_t tvx_dlgs_edit_repasst(tvx_hwnd hwndParent, tvx_list2_handle reportFileList,
                                      tvx_list2_handle reportTemplateList, tvx_list2_handle templateFileList,
                                      const char* dataFile) {
  // Makes this module's state current until return, so that dialog resources are looked up here.
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&]() -> int16_t {
    if (!reportFileList || !reportTemplateList) return 0;
    CReportAssistantSheet sheet(CWnd::FromHandle(hwndParent));
    sheet.m_filesPage.SetLists(reportFileList, reportTemplateList);
    sheet.m_filesPage.SetDataFile(dataFile);
    sheet.m_templatePage.SetTemplateFileList(templateFileList);
    sheet.m_templatePage.SetDataFile(dataFile);
    return sheet.DoModal() == IDOK ? 1 : 0;
  });
}

}  // extern "C"
