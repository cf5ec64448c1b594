// The class library's module state: which application object and resources the running code
// belongs to. AFX_MAINTAIN_STATE2 switches to a module state for a scope and restores the previous
// one on every way out, exceptions included.
#pragma once

namespace tvx {

class CWinApp;

struct AFX_MODULE_STATE {
  const char* m_lpszModuleName = "";
  CWinApp* m_pCurrentWinApp = nullptr;  // the module's application object, set by its constructor
};

// The library's own module state (there is one library in the process).
AFX_MODULE_STATE* AfxGetStaticModuleState();
// The module state in force on this thread; the library's own until something switches.
AFX_MODULE_STATE* AfxGetModuleState();
// Makes state the current one on this thread (null: the library's own) and returns the previous one.
AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state);

class AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : previous_(AfxSetModuleState(state)) {}
  ~AFX_MAINTAIN_STATE2() { AfxSetModuleState(previous_); }
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  AFX_MODULE_STATE* previous_;
};

}  // namespace tvx
