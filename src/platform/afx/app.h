// CWinApp: the application object. One per module: its constructor makes it the library's
// module state's application (AfxGetApp). It names the application (the default caption of
// message boxes), owns the help-file path, answers help requests, filters the host's messages for
// the library's modeless windows and does the idle work.
#pragma once
#include "platform/afx/cmd_target.h"
#include "platform/user/window_system.h"

namespace tvx {

class CWnd;

class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(const char* app_name = nullptr);
  ~CWinApp() override;

  virtual BOOL InitInstance();  // TRUE
  virtual int ExitInstance();   // 0
  // Help for a context (data) with a help command. This class has no help system of its own:
  // the library's application object overrides it.
  virtual void WinHelp(DWORD_PTR data, UINT command = HELP_CONTEXT);
  // Idle work, called with a count that starts at 0 and rises while it answers TRUE (more to do).
  // Count 0 asks for another call; from count 1 on the temporary window and font objects are
  // released and the answer is FALSE.
  virtual BOOL OnIdle(LONG count);
  // A message of the host's loop: offered to the library's windows that it is addressed to (and
  // their parents), so that a modeless dialog gets its keyboard handling. FALSE for a window the
  // library did not make, and for thread messages.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // ID_HELP: asks the active window for help (WM_COMMANDHELP); when nothing answers, the
  // contents (WinHelp(0, HELP_FINDER)).
  void OnHelp();

  const MessageMap* GetMessageMap() const override;

  const char* m_pszAppName = nullptr;    // owned, freed with free()
  char* m_pszHelpFilePath = nullptr;     // owned, a heap string freed with free()
  CWnd* m_pMainWnd = nullptr;            // not owned
};

CWinApp* AfxGetApp();
// The application's name, nullptr without an application.
const char* AfxGetAppName();
CWnd* AfxGetMainWnd();
// A message box owned by the application's main window (or the active window), captioned with
// the application's name.
int AfxMessageBox(const char* text, UINT type = 0 /* MB_OK */, UINT help_id = 0);

}  // namespace tvx
