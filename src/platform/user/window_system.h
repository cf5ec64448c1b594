// The window system's calls: windows, messages, the queue, focus, timers, placement.
// Named and behaving as the Windows calls the dialogs are written against; one UI thread.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"
#include "platform/user/messages.h"

namespace tvx {
namespace gdi { class Font; }
using HFONT = const gdi::Font*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, std::uintptr_t, DWORD);

struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt{};
  // Keyboard messages: the character the key produces (code-page bytes packed, first byte lowest),
  // which TranslateMessage turns into WM_CHAR. 0 for keys that produce none.
  DWORD lPrivate = 0;
};

struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HWND hwndParent = nullptr;
  int id = 0;
  int cy = 0, cx = 0, y = 0, x = 0;
  DWORD style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

struct NMHDR {
  HWND hwndFrom = nullptr;
  std::uintptr_t idFrom = 0;
  UINT code = 0;
};

struct WINDOWPOS {
  HWND hwnd = nullptr;
  HWND hwndInsertAfter = nullptr;
  int x = 0, y = 0, cx = 0, cy = 0;  // in the parent's client coordinates
  UINT flags = 0;                    // SWP_*
};

struct NCCALCSIZE_PARAMS {
  RECT rgrc[3];  // the new window rectangle in, the new client rectangle out; the old ones
  WINDOWPOS* lppos = nullptr;
};

struct STYLESTRUCT {
  DWORD styleOld = 0;
  DWORD styleNew = 0;
};

struct NMUPDOWN {
  NMHDR hdr;
  int iPos = 0;
  int iDelta = 0;
};

struct HELPINFO {
  UINT cbSize = sizeof(HELPINFO);
  int iContextType = 1;  // HELPINFO_WINDOW
  int iCtrlId = 0;
  HWND hItemHandle = nullptr;
  std::uintptr_t dwContextId = 0;
  POINT MousePos{};
};

// Window classes. Each class has one window procedure; the built-in control classes
// ("Button", "Edit", "Static", "ListBox", "ComboBox", "msctls_updown32", "#32770") register
// themselves before the first window is made.
bool RegisterClass(const char* class_name, WNDPROC proc);
bool IsClassRegistered(std::string_view class_name);

HWND CreateWindowEx(DWORD ex_style, const char* class_name, const char* text, DWORD style, int x, int y,
                    int width, int height, HWND parent, int id, void* param = nullptr);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp = 0, LPARAM lp = 0);
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp = 0, LPARAM lp = 0);
void PostQuitMessage(int code);
BOOL GetMessage(MSG* msg, HWND filter = nullptr, UINT min = 0, UINT max = 0);
BOOL PeekMessage(MSG* msg, HWND filter, UINT min, UINT max, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Runs posted messages already in the queue, then returns (timers and input are not waited for).
void PumpPendingMessages();

std::intptr_t GetWindowLongPtr(HWND hwnd, int index);
std::intptr_t SetWindowLongPtr(HWND hwnd, int index, std::intptr_t value);
std::string GetClassName(HWND hwnd);

// Relations.
HWND GetParent(HWND hwnd);  // the parent of a child, the owner of a top-level window
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetAncestorTop(HWND hwnd);  // the top-level window that holds hwnd (hwnd itself if top-level)
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
bool IsChild(HWND parent, HWND hwnd);
// Children in creation order (which is also z-order and tab order).
std::vector<HWND> GetChildren(HWND hwnd);
// Top-level windows in creation order.
std::vector<HWND> GetTopLevelWindows();

// Text.
BOOL SetWindowText(HWND hwnd, std::string_view text);
// The same for a text that ends in its NUL already: it is handed over without a copy.
BOOL SetWindowText(HWND hwnd, const std::string& text);
BOOL SetWindowText(HWND hwnd, const char* text);
std::string GetWindowText(HWND hwnd);
int GetWindowTextLength(HWND hwnd);
BOOL SetDlgItemText(HWND dialog, int id, std::string_view text);
std::string GetDlgItemText(HWND dialog, int id);

// State.
BOOL EnableWindow(HWND hwnd, BOOL enable);  // returns whether the window was disabled before
BOOL IsWindowEnabled(HWND hwnd);
BOOL ShowWindow(HWND hwnd, int cmd);  // returns whether the window was visible before
BOOL IsWindowVisible(HWND hwnd);  // the window and all its parents have WS_VISIBLE

// Placement. Child rectangles are relative to the parent's client area; top-level ones to the screen.
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint = TRUE);
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags);
BOOL GetWindowRect(HWND hwnd, RECT* rect);  // screen coordinates
BOOL GetClientRect(HWND hwnd, RECT* rect);  // (0, 0, width, height) of the client area
BOOL ClientToScreen(HWND hwnd, POINT* pt);
BOOL ScreenToClient(HWND hwnd, POINT* pt);
HWND GetDesktopWindow();
// Top-level windows' frame: the rectangle of the client area inside the window rectangle.
RECT NonClientInsets(DWORD style, DWORD ex_style);
HWND WindowFromPoint(POINT screen);
HWND ChildWindowFromPoint(HWND parent, POINT client);

// Focus and activation.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();
short GetKeyState(int vk);  // high bit set while the key is down, as the queue has seen it

// Timers: WM_TIMER is generated when the queue has nothing else to deliver.
std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT elapse_ms, TIMERPROC proc = nullptr);
BOOL KillTimer(HWND hwnd, std::uintptr_t id);

// Painting requests go to the presenter, which redraws what it shows.
BOOL InvalidateRect(HWND hwnd, const RECT* rect = nullptr, BOOL erase = TRUE);
BOOL UpdateWindow(HWND hwnd);

// Notifications from a control to its parent: the one place where WM_COMMAND is built.
LRESULT NotifyParent(HWND control, UINT code);
// WM_NOTIFY from a control to its parent with a header (and the record that begins with it).
LRESULT NotifyParentEx(HWND control, NMHDR* header);

// Sound.
BOOL MessageBeep(UINT type);

}  // namespace tvx
