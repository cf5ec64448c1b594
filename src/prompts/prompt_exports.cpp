// Confirmation and yes/no questions.
#include "platform/afx/export_guard.h"
#include "platform/afx/module_state.h"
#include "platform/user/message_box.h"
#include "prompts/confirm_dialog.h"
#include "tvxdlg32.h"

using namespace tvx;

extern "C" {

TVX_API int16_t tvx_dlgs_confirm(tvx_hwnd owner, const char* caption, const char* message) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(-1, [&] {
    CConfirm dialog(CWnd::FromHandle(owner), caption, message);
    return static_cast<int16_t>(dialog.DoModal());
  });
}

TVX_API int16_t tvx_dlgs_yes_or_no(tvx_hwnd, const char* caption, const char* message) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(-1, [&] {
    // The owner is not used: the box has no owner, so the host's window stays enabled.
    const int answer = MessageBox(nullptr, message ? message : "", caption, MB_YESNO);
    // No answer at all: the box could not be shown (no display), which is not a No.
    if (answer == 0) return static_cast<int16_t>(-1);
    return static_cast<int16_t>(answer == IDYES ? 1 : 0);
  });
}

}  // extern "C"
