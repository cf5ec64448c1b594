// The project's properties and imports.
#include <cstring>

#include "platform/afx/export_guard.h"
#include "platform/afx/module_state.h"
#include "projects/edit_proj.h"
#include "projects/imports.h"
#include "tvxdlg32.h"

using namespace tvx;

extern "C" {

TVX_API int16_t tvx_dlgs_edit_project(tvx_hwnd parent, const char* projectName, const ProjectPropertyItem* items,
                                      int32_t count, int32_t importCount) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&]() -> int16_t {
    CEditProj dialog(CWnd::FromHandle(parent), projectName, items, count, importCount);
    if (dialog.DoModal() != IDOK) return 0;
    // The code's low 16 bits, as the result holds them.
    return static_cast<int16_t>(static_cast<uint16_t>(dialog.ChosenCode() & 0xFFFF));
  });
}

TVX_API int16_t tvx_dlgs_edit_imports(tvx_hwnd parent, const char* projectName, const ImportItem* items, int32_t count,
                                      char* selectedName) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&]() -> int16_t {
    CImports dialog(CWnd::FromHandle(parent), projectName, items, count);
    // A dialog that could not be made did not run: no action, and the host's buffer stays.
    if (dialog.DoModal() == -1) return 0;
    // The selected name is one of the host's own names, which its buffer holds by contract.
    if (selectedName) std::memcpy(selectedName, dialog.SelectedName().c_str(), dialog.SelectedName().size() + 1);
    return static_cast<int16_t>(dialog.Action());
  });
}

}  // extern "C"
