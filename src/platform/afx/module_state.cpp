/*
 * Keeps the current module state in a thread-local pointer and falls back to one static state
 * while it is null; each switch returns the state it replaced.
 */
#include "platform/afx/module_state.h"

namespace tvx {
namespace {

thread_local AFX_MODULE_STATE* t_current = nullptr;

}  // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() {
  static AFX_MODULE_STATE state{"tvxdlg32", nullptr};
  return &state;
}

AFX_MODULE_STATE* AfxGetModuleState() { return t_current ? t_current : AfxGetStaticModuleState(); }

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state) {
  AFX_MODULE_STATE* previous = AfxGetModuleState();
  t_current = state ? state : AfxGetStaticModuleState();
  return previous;
}

}  // namespace tvx
