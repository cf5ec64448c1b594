// CWnd: a C++ object over a window handle, as the class library has it.
//
// Three kinds of object:
// - Permanent objects: attached (Attach, SubclassWindow, a dialog's creation). The object is found
//   from the handle; a subclassed window's messages go through the object's message map first,
//   then to the window procedure it had before (DefWindowProc).
// - Temporary objects: FromHandle() of a window that has no permanent object makes one and keeps
//   it in a per-thread map until the application's idle processing releases it (DeleteTempMap).
//   A temporary object answers calls but never sees the window's messages.
// - Views: CWnd(hwnd) (and the control wrappers' view constructors) call the window without being
//   attached; DlgItem<CButton>(id) gives one for a dialog's control.
// A permanent object that still has its window when it is destroyed destroys the window.
#pragma once
#include <string>
#include <string_view>

#include "platform/afx/cmd_target.h"
#include "platform/afx/cstring_util.h"

namespace tvx {

class CDataExchange;
class CFont;

class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  explicit CWnd(HWND view) : m_hWnd(view) {}
  ~CWnd() override;

  HWND m_hWnd = nullptr;
  operator HWND() const { return m_hWnd; }
  HWND GetSafeHwnd() const { return m_hWnd; }
  // The handle of a window object that may be null.
  static HWND SafeHwnd(const CWnd* wnd) { return wnd ? wnd->m_hWnd : nullptr; }

  // Handle maps.
  static CWnd* FromHandle(HWND hwnd);           // nullptr for nullptr
  static CWnd* FromHandlePermanent(HWND hwnd);  // nullptr when the window has no permanent object
  static void DeleteTempMap();                  // releases this thread's temporary objects
  static std::size_t TemporaryObjectCount();    // how many are waiting to be released

  // Attaching. Attach makes the object permanent without taking the window's messages;
  // SubclassWindow also routes the messages through the object (FALSE when the window already
  // has a permanent object or is not a window).
  BOOL Attach(HWND hwnd);
  HWND Detach();
  BOOL SubclassWindow(HWND hwnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  HWND UnsubclassWindow();
  virtual BOOL DestroyWindow();

  // Messages.
  LRESULT SendMessage(UINT message, WPARAM wp = 0, LPARAM lp = 0) const;
  BOOL PostMessage(UINT message, WPARAM wp = 0, LPARAM lp = 0) const;
  LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wp = 0, LPARAM lp = 0) const;

  // Text.
  void SetWindowText(std::string_view text);
  void GetWindowText(CString& text) const;
  CString GetWindowText() const;
  int GetWindowText(char* buffer, int size) const;  // copies at most size - 1 bytes and a NUL
  int GetWindowTextLength() const;
  void SetDlgItemText(int id, std::string_view text);
  int GetDlgItemText(int id, CString& text) const;
  void SetDlgItemInt(int id, UINT value, BOOL is_signed = TRUE);
  UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL is_signed = TRUE) const;

  // Relations.
  CWnd* GetDlgItem(int id) const;
  // A view of the child control with this id, as a wrapper class (CButton, CEdit, ...).
  template <class Control>
  Control DlgItem(int id) const {
    return Control(::tvx::GetDlgItem(m_hWnd, id));
  }
  int GetDlgCtrlID() const;
  CWnd* GetParent() const;
  CWnd* GetTopLevelParent() const;
  CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;

  // State.
  BOOL EnableWindow(BOOL enable = TRUE);
  BOOL IsWindowEnabled() const;
  BOOL ShowWindow(int command);
  BOOL IsWindowVisible() const;
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
  void Invalidate(BOOL erase = TRUE);
  void UpdateWindow();

  // Placement.
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
  BOOL SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags);
  void GetWindowRect(RECT* rect) const;
  void GetClientRect(RECT* rect) const;
  void ClientToScreen(POINT* point) const;
  void ClientToScreen(RECT* rect) const;
  void ScreenToClient(POINT* point) const;
  void ScreenToClient(RECT* rect) const;
  // A child window in its parent's client area; a top-level window over its owner when the owner
  // is visible, else over the desktop; kept on the desktop either way.
  void CenterWindow(CWnd* alternate_owner = nullptr);

  // Focus.
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();

  // Fonts, timers.
  void SetFont(CFont* font, BOOL redraw = TRUE);
  CFont* GetFont() const;
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse_ms, TIMERPROC proc = nullptr);
  BOOL KillTimer(UINT_PTR id);

  // Dialog controls (for any window that holds them).
  void CheckRadioButton(int first_id, int last_id, int check_id);
  // The first checked button from first_id to last_id, 0 when none is checked.
  int GetCheckedRadioButton(int first_id, int last_id) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;

  // A message box owned by this window; a null caption is the application's name.
  int MessageBox(const char* text, const char* caption = nullptr, UINT type = 0 /* MB_OK */) const;

  // Help: WinHelp hands the request to the application object; OnHelp asks this window for help
  // with WM_COMMANDHELP and, when nothing answers, sends the default help command.
  virtual void WinHelp(DWORD_PTR data, UINT command = 1 /* HELP_CONTEXT */);
  void OnHelp();

  // Data exchange between controls and members: DoDataExchange through a CDataExchange.
  // UpdateData(TRUE) reads and validates (FALSE after a failed validation, the user having been
  // told), UpdateData(FALSE) fills the controls.
  BOOL UpdateData(BOOL save_and_validate = TRUE);
  virtual void DoDataExchange(CDataExchange* dx) {}

  // Message handling. WindowProc runs the message map (OnWndMsg), else DefWindowProc, which
  // gives the message to the window procedure the window had before it was subclassed.
  virtual LRESULT WindowProc(UINT message, WPARAM wp, LPARAM lp);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wp, LPARAM lp);
  virtual BOOL OnCommand(WPARAM wp, LPARAM lp);
  virtual BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result);
  // Called for messages of the host's loop (and of modal loops) before they are dispatched; TRUE
  // when this window handled the message.
  virtual BOOL PreTranslateMessage(MSG* msg) { return FALSE; }
  // Offers msg to the permanent objects of its window and that window's parents (and owners),
  // nearest first, until one handles it; stop ends the walk after that window.
  static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
  // The message being handled now, given to DefWindowProc.
  LRESULT Default();

 protected:
  BOOL OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result);
  virtual void PreSubclassWindow() {}
  // After the window's last message (WM_NCDESTROY); the object is detached already.
  virtual void PostNcDestroy() {}
  // The window a modal window made for parent should be owned by: the parent's top-level window,
  // else the application's main window, else the active window.
  static HWND GetSafeOwner(CWnd* parent);

  WNDPROC m_pfnSuper = nullptr;  // the window procedure before subclassing

 private:
  friend LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp);
  LRESULT RunMessage(UINT message, WPARAM wp, LPARAM lp);
  void AfterLastMessage();
  bool IsPermanent() const;
};

// The window procedure of subclassed windows: routes to the permanent object.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp);

}  // namespace tvx
