// The exports through which the host drives the application object.
#include <cstring>

#include "platform/user/host_messages.h"
#include "frame/tracer_app.h"
#include "platform/afx/export_guard.h"
#include "platform/afx/module_state.h"
#include "tvx/settings.h"
#include "tvxdlg32.h"

using namespace tvx;

extern "C" {

TVX_API void InitTracerDLL(intptr_t product) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  // No guard of its own; still, nothing thrown may reach the host.
  GuardedCall([product] {
    TvRegInitializeProduct(product, 0);
    TracerApp().SetHelpFilePath(GeneralHelpPagePath());
  });
}

TVX_API int32_t FilterDllMsg(tvx_msg* host_msg) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  if (!host_msg) return FALSE;
  return GuardedExport<int32_t>(FALSE, [host_msg] {
    // The host's record has no room for a key's character: it comes back with the message.
    MSG msg = TakeFromHost(*host_msg);
    return TracerApp().PreTranslateMessage(&msg);
  });
}

TVX_API void ProcessDllIdle(void) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  GuardedCall([] {
    for (LONG count = 0; TracerApp().OnIdle(count); ++count) {
    }
  });
}

}  // extern "C"
