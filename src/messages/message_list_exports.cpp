// The error list (modeless) and the scan and scaling message lists (modal).
#include <vector>

#include "messages/cap_errors.h"
#include "platform/afx/export_guard.h"
#include "platform/afx/module_state.h"
#include "tvxdlg32.h"

namespace tvx {

// The one open error list, visible or hidden; null when none is open.
CCapErrors* g_pCapErrors = nullptr;

namespace {

// Lists closed by the host while one of their own messages runs (the host closing one from its
// WM_EDIT_COMPONENT handler, say) are deleted from the host's loop once those messages are over.
// There may be more than one: a list opened and closed again inside the first one's message.
std::vector<CCapErrors*> g_closedWhileBusy;
std::uintptr_t g_deleteTimer = 0;

void DeleteClosedLists(HWND, UINT, std::uintptr_t, DWORD) {
  std::vector<CCapErrors*> done;
  std::erase_if(g_closedWhileBusy, [&done](CCapErrors* list) {
    if (list->IsHandlingMessage()) return false;  // next tick
    done.push_back(list);
    return true;
  });
  if (g_closedWhileBusy.empty()) {
    KillTimer(nullptr, g_deleteTimer);
    g_deleteTimer = 0;
  }
  for (CCapErrors* list : done) delete list;
}

int16_t ShowMessageList(tvx_hwnd parent, const char* path, const char* caption, const char* heading,
                        int32_t noContinue) {
  CCapErrors dialog(CWnd::FromHandle(parent), path, 1, caption, heading, noContinue);
  return dialog.DoModal() == IDOK ? 1 : 0;
}

}  // namespace
}  // namespace tvx

using namespace tvx;

extern "C" {

TVX_API int16_t tvx_dlgs_show_errors(tvx_hwnd parent, const char* path) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&]() -> int16_t {
    if (g_pCapErrors) return 0;
    CWnd* owner = CWnd::FromHandle(parent);
    g_pCapErrors = new CCapErrors(owner, path, 0, "", "", 0);
    if (!g_pCapErrors->Create(CCapErrors::IDD, owner)) {
      // No window could be made: nothing is open.
      delete g_pCapErrors;
      g_pCapErrors = nullptr;
      return 0;
    }
    g_pCapErrors->m_edit.SetSel(0, 0);
    g_pCapErrors->m_edit.SendMessage(EM_SCROLLCARET);
    return 1;
  });
}

TVX_API int16_t tvx_dlgs_close_errors(uintptr_t) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, []() -> int16_t {
    if (!g_pCapErrors) return 0;
    CCapErrors* list = g_pCapErrors;
    if (list->IsHandlingMessage()) {
      // Called from inside the list's own message: hidden now, deleted once the message is over.
      list->ShowWindow(SW_HIDE);
      g_closedWhileBusy.push_back(list);
      if (!g_deleteTimer) g_deleteTimer = SetTimer(nullptr, 0, 10, &DeleteClosedLists);
    } else {
      delete list;
    }
    g_pCapErrors = nullptr;
    return 1;
  });
}

TVX_API int16_t tvx_dlgs_errors_enable_edit(uintptr_t, int32_t enable) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [enable]() -> int16_t {
    if (!g_pCapErrors) return 0;
    if (!g_pCapErrors->IsMessageList() && g_pCapErrors->m_hWnd)
      ::tvx::EnableWindow(GetDlgItem(g_pCapErrors->m_hWnd, 1002), enable ? TRUE : FALSE);
    return 1;
  });
}

TVX_API int16_t tvx_dlgs_show_scan_errors(tvx_hwnd parent, const char* path, int32_t noContinue) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    return ShowMessageList(parent, path, "Scan Messages", "The following messages were reported during the scan :",
                           noContinue);
  });
}

TVX_API int16_t tvx_dlgs_show_scale_errors(tvx_hwnd parent, const char* path) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  return GuardedExport<int16_t>(0, [&] {
    return ShowMessageList(parent, path, "Scale Errors",
                           "The following messages were reported during the scaling :", 0);
  });
}

}  // extern "C"
