// The general file chooser and the naming of new reference files.
#include <cstring>

#include "platform/afx/export_guard.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/module_state.h"
#include "projects/dev_options_duplicate.h"
#include "projects/save_as_descr.h"
#include "services/c_buffer.h"
#include "tvx/settings.h"
#include "tvxdlg32.h"

using namespace tvx;

namespace {

constexpr int kPathSize = 260;
constexpr int kSaveAsNameSize = 9;
constexpr int kDuplicateNameSize = 101;
constexpr int kDuplicateDescriptionSize = 201;

}  // namespace

extern "C" {

TVX_API int16_t tvx_dlgs_filedlg(tvx_hwnd parent, int32_t open, const char* defaultExtension, const char* initialName,
                                 char* path) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&]() -> int16_t {
    if (!path) return 0;
    CFileDialog chooser(open != 0, defaultExtension, initialName, OFN_NOCHANGEDIR, nullptr, CWnd::FromHandle(parent));
    // A name without a folder opens in the installation's working directory, where the suite
    // keeps its files; a folder that does not exist opens in its nearest existing parent.
    chooser.m_ofn.lpstrInitialDir = settings::install_dir("WorkingDir");
    // The chosen path must fit the caller's buffer with its terminator.
    chooser.m_ofn.nMaxFile = kPathSize;
    if (chooser.DoModal() != IDOK) return 0;
    const CString chosen = chooser.GetPathName();
    if (chosen.empty() || chosen.size() >= static_cast<std::size_t>(kPathSize)) return 0;
    buffers::copy_cut(chosen, path, kPathSize);
    return 1;
  });
}

TVX_API int16_t tvx_dlgs_saveas_descr(tvx_hwnd parent, const char* currentFiles, char* name, const char* caption,
                                      int32_t kind) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&]() -> int16_t {
    // Without a buffer for the name nothing could be handed back: no dialog, nothing recorded.
    if (!name) return 0;
    CSaveAsDescr dialog(CWnd::FromHandle(parent), currentFiles, caption, kind);
    if (dialog.DoModal() != IDOK) return 0;
    buffers::copy_cut(dialog.Name(), name, kSaveAsNameSize);
    return 1;
  });
}

TVX_API int16_t tvx_dlgs_DevOptions_Duplicate(tvx_hwnd parent, const char* currentFiles, char* name,
                                              char* description, const char* caption, int32_t kind) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&]() -> int16_t {
    if (!name || !description) return 0;
    CDevOptions_Duplicate dialog(CWnd::FromHandle(parent), currentFiles, caption, kind);
    if (dialog.DoModal() != IDOK) return 0;
    buffers::copy_cut(dialog.Name(), name, kDuplicateNameSize);
    buffers::copy_cut(dialog.Description(), description, kDuplicateDescriptionSize);
    return 1;
  });
}

}  // extern "C"
