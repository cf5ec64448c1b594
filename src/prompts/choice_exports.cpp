// Choices among a few fixed options: two or three in the host's words, an additional-components
// file, a standard-basis table, the ISBL/OSBL setting and the mapping commands.
#include "platform/afx/export_guard.h"
#include "platform/afx/module_state.h"
#include "prompts/choose_from3.h"
#include "prompts/choose_one.h"
#include "prompts/dev_add_comp.h"
#include "prompts/dlg_devel_std_basis.h"
#include "prompts/isbl_osbl_edit_dlg.h"
#include "prompts/mapbox.h"
#include "tvxdlg32.h"

using namespace tvx;

namespace {

// The option dialogs answer with the option checked on OK; the modal result is not looked at, so
// a cancelled dialog and one that could not be made both give 0.
int16_t ChosenOptionOf(COptionDialog& dialog) {
  dialog.DoModal();
  return static_cast<int16_t>(dialog.ChosenOption());
}

}  // namespace

extern "C" {

TVX_API int16_t tvx_dlgs_choose_from_three(tvx_hwnd owner, const char* caption, const char* first,
                                           const char* second, const char* third, int32_t initial) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    CChooseFrom3 dialog(CWnd::FromHandle(owner), caption, first, second, third, initial);
    return ChosenOptionOf(dialog);
  });
}

TVX_API int16_t tvx_dlgs_choose_one(tvx_hwnd owner, const char* caption, const char* first, const char* second,
                                    int32_t initial) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    CChooseOne dialog(CWnd::FromHandle(owner), caption, first, second, initial);
    return ChosenOptionOf(dialog);
  });
}

TVX_API int16_t tvx_dlgs_develop_new_exist(tvx_hwnd owner, const char* caption) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    CDevAddComp dialog(CWnd::FromHandle(owner), caption);
    return ChosenOptionOf(dialog);
  });
}

TVX_API int16_t tvx_dlgs_develop_std_basis(void) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  // This export has no guard value of its own; no exception may leave the library all the same,
  // and one that is caught gives 0, as Cancel does.
  return GuardedExport<int16_t>(0, [] {
    CDlgDevelStdBasis dialog;  // no parent: the owner is picked as for any dialog without one
    return dialog.DoModal() == IDCANCEL ? 0 : dialog.ChosenOption();
  });
}

TVX_API int16_t tvx_dlgs_ReportGroupBatLocEdit(tvx_hwnd owner, char* setting) {
  if (!setting) return 0;
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    CISBLOSBLEditDlg dialog(CWnd::FromHandle(owner), setting);
    if (dialog.DoModal() != IDOK) return 0;
    // Two bytes: the letter and its terminator.
    setting[0] = dialog.SettingText()[0];
    setting[1] = '\0';
    return 1;
  });
}

TVX_API int16_t tvx_dlgs_mapbox(tvx_hwnd owner) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    Cmapbox dialog(CWnd::FromHandle(owner));
    return static_cast<int16_t>(dialog.DoModal());
  });
}

}  // extern "C"
