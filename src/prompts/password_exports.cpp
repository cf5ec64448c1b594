// Passwords: asked for, or changed after the current one is given. The library keeps none: the
// dialogs wipe what was typed when they end, and the copy into the host's buffer is bounded by
// TVX_PASSWORD_SIZE.
#include "platform/afx/export_guard.h"
#include "platform/afx/module_state.h"
#include "prompts/pwd_change.h"
#include "prompts/pwd_enter.h"
#include "services/c_buffer.h"
#include "tvxdlg32.h"

using namespace tvx;

namespace {

// 0 is Cancel; -1 is a dialog that could not be made, which is no answer either (and never an
// empty password reported as entered).
bool answered(INT_PTR modal_result) { return modal_result != 0 && modal_result != -1; }

}  // namespace

extern "C" {

TVX_API int16_t tvx_dlgs_get_password(tvx_hwnd owner, char* password) {
  if (!password) return 0;
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    CPWDEnter dialog(CWnd::FromHandle(owner));
    if (!answered(dialog.DoModal())) return 0;
    buffers::copy_cut(dialog.EnteredPassword().view(), password, TVX_PASSWORD_SIZE);
    return 1;
  });
}

TVX_API int16_t tvx_dlgs_change_password(tvx_hwnd owner, const char* current, char* password) {
  if (!password) return 0;
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    CPWDChange dialog(CWnd::FromHandle(owner), current);
    if (!answered(dialog.DoModal())) return 0;
    buffers::copy_cut(dialog.NewPassword().view(), password, TVX_PASSWORD_SIZE);
    return 1;
  });
}

}  // extern "C"
