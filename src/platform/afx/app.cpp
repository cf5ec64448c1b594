/*
 * Registers the application object in the static module state when it is built and withdraws it
 * when it is destroyed. The free functions look the object up through AfxGetModuleState at the
 * time of the call, so they answer nullptr when there is none. Idle work, message filtering and
 * help build on the window and font classes.
 */
#include "platform/afx/app.h"

#include <cstdlib>
#include <cstring>

#include "platform/afx/font.h"
#include "platform/afx/module_state.h"
#include "platform/afx/wnd.h"
#include "platform/gdi/font_catalog.h"
#include "platform/user/message_box.h"

namespace tvx {

CWinApp::CWinApp(const char* app_name) {
  // A private copy, so the caller's string need not outlive the object; strdup allocates with
  // malloc, hence free() in the destructor.
  if (app_name) m_pszAppName = strdup(app_name);
  AfxGetStaticModuleState()->m_pCurrentWinApp = this;
}

CWinApp::~CWinApp() {
  AFX_MODULE_STATE* state = AfxGetStaticModuleState();
  // A later application object may have taken the entry over, and it must stay registered.
  if (state->m_pCurrentWinApp == this) state->m_pCurrentWinApp = nullptr;
  std::free(m_pszHelpFilePath);
  std::free(const_cast<char*>(m_pszAppName));
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }
void CWinApp::WinHelp(DWORD_PTR, UINT) {}

BOOL CWinApp::OnIdle(LONG count) {
  if (count <= 0) return TRUE;
  // Pointers to temporary window or font objects must not be kept across idle time.
  CWnd::DeleteTempMap();
  CFont::DeleteTempMap();
  gdi::FontCatalog::save_matches();  // after the modeless window's first frame
  return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg) {
  if (!msg || !msg->hwnd) return FALSE;
  return CWnd::WalkPreTranslateTree(nullptr, msg);
}

void CWinApp::OnHelp() {
  HWND active = GetActiveWindow();
  if (active && SendMessage(active, WM_COMMANDHELP, 0, 0)) return;
  WinHelp(0, HELP_FINDER);
}

const MessageMap* CWinApp::GetMessageMap() const {
  // Applications bind ID_HELP to OnHelp in their own maps.
  static const MessageMap map(CCmdTarget::GetMessageMap(), {});
  return &map;
}

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

const char* AfxGetAppName() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pszAppName : nullptr;
}

CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pMainWnd : nullptr;
}

int AfxMessageBox(const char* text, UINT type, UINT) {
  CWnd* main = AfxGetMainWnd();
  HWND owner = main ? main->m_hWnd : GetActiveWindow();
  return MessageBox(owner, text ? text : "", AfxGetAppName(), type);
}

}  // namespace tvx
