// The help exports and the help conventions of the dialogs.
#include "frame/context_help.h"

#include "frame/tracer_app.h"
#include "platform/afx/export_guard.h"
#include "platform/afx/module_state.h"
#include "platform/user/window_system.h"
#include "tvxdlg32.h"

namespace tvx {

void OpenHelpContents(HWND dialog) {
  const std::string caption = GetWindowText(dialog);
  tvx_dlgs_help_context_app(caption.c_str());
}

LRESULT AnswerHelpRequest(DWORD_PTR context) {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(context, HELP_CONTEXT);
  return TRUE;
}

LRESULT AnswerHelpRequestOnCostEstimatorPage(DWORD_PTR context) {
  CTracerDLL& app = TracerApp();
  const std::string saved = app.HelpFilePath();
  const std::string page = CostEstimatorHelpPagePath();
  if (page != app.HelpFilePath()) app.SetHelpFilePath(page);
  app.WinHelp(context, HELP_CONTEXT);
  if (app.HelpFilePath() != saved) app.SetHelpFilePath(saved);
  return TRUE;
}

}  // namespace tvx

using namespace tvx;

extern "C" {

// These exports have no guard of their own; no exception may leave the library all the same.
TVX_API int16_t tvx_dlgs_help_context(uintptr_t, uintptr_t) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  GuardedCall([] { TracerApp().WinHelp(0, HELP_FINDER); });
  return 1;
}

TVX_API int16_t tvx_dlgs_help_context_app(const char*) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  GuardedCall([] { TracerApp().WinHelp(0, HELP_FINDER); });
  return 1;
}

TVX_API void tvx_dlgs_help_context_get_data(uintptr_t* context, uint32_t* command) {
  if (context && command && *context == 0) *command = HELP_FINDER;
}

}  // extern "C"
