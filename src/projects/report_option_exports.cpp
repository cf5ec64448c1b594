// The options of an evaluation and of an item report.
#include <cstring>

#include "platform/afx/export_guard.h"
#include "platform/afx/module_state.h"
#include "projects/eval_process_min.h"
#include "projects/item_report.h"
#include "tvxdlg32.h"

using namespace tvx;

namespace {

// The buffers hold what the host put in or what comes back, whichever is longer (by contract);
// a null buffer is not written.
void copy_back(const CString& text, char* buffer) {
  if (buffer) std::memcpy(buffer, text.c_str(), text.size() + 1);
}

}  // namespace

extern "C" {

TVX_API int16_t tvx_dlgs_eval_process(tvx_hwnd parent, char* itemName, char* reportName, EvalScopeRecord* scope) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&]() -> int16_t {
    CEvalProcessMin dialog(CWnd::FromHandle(parent), itemName, reportName, scope);
    if (dialog.DoModal() != IDOK) return 0;
    copy_back(dialog.ItemName(), itemName);
    copy_back(dialog.ReportName(), reportName);
    if (scope) dialog.CopyScopeTo(*scope);
    return 1;
  });
}

TVX_API int16_t tvx_dlgs_item_report(tvx_hwnd parent, char* itemName, char* reportName) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&]() -> int16_t {
    CItemReport dialog(CWnd::FromHandle(parent), itemName, reportName);
    if (dialog.DoModal() != IDOK) return 0;
    copy_back(dialog.ItemName(), itemName);
    copy_back(dialog.ReportName(), reportName);
    return 1;
  });
}

}  // extern "C"
