/*
 * Ties window handles to C++ objects and carries each message of a subclassed window from
 * AfxWndProc through RunMessage, WindowProc and OnWndMsg to a handler, or else to DefWindowProc.
 * The handle maps, the message now being handled and the UpdateData lockout are thread-local, so
 * an object is found only on the thread that attached it. SubclassWindow attaches first and then
 * swaps the window procedure; WM_NCDESTROY undoes both. The rest mostly forwards to the platform
 * functions with m_hWnd, and wraps a returned handle with FromHandle.
 */
#include "platform/afx/wnd.h"

#include <memory>
#include <unordered_map>

#include "platform/afx/app.h"
#include "platform/afx/data_exchange.h"
#include "platform/afx/exception.h"
#include "platform/afx/font.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/message_box.h"

namespace tvx {
namespace {

// Set once this thread's maps are gone (thread exit), so late destructors do not touch them.
thread_local bool t_maps_gone = false;

// Permanent entries are plain pointers to objects owned elsewhere, while temporary entries own
// their objects. The temporaries' handles are cleared before the members go, so that their
// destructors return at the first test and leave the windows alone.
struct HandleMaps {
  std::unordered_map<HWND, CWnd*> permanent;
  std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
  ~HandleMaps() {
    t_maps_gone = true;
    for (auto& entry : temporary) entry.second->m_hWnd = nullptr;
  }
};

// Made on the thread's first use. Null once the thread's maps have been destroyed, so callers test
// the result before using it.
HandleMaps* maps() {
  if (t_maps_gone) return nullptr;
  thread_local HandleMaps m;
  return &m;
}

// The arguments of the message in progress, kept so that Default() can pass them on without being
// given them.
struct CurrentMessage {
  UINT message = 0;
  WPARAM wp = 0;
  LPARAM lp = 0;
};
thread_local CurrentMessage t_current;

// While UpdateData runs on a window, notifications of its controls are not dispatched.
thread_local HWND t_lockout = nullptr;

// Restores a thread-local value on every way out of a scope.
template <class T>
class Restore {
 public:
  // Holds a reference to the slot, so the slot must outlive the scope. Nested uses unwind in
  // reverse order, each putting back the value it found.
  explicit Restore(T& slot) : slot_(slot), saved_(slot) {}
  ~Restore() { slot_ = saved_; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  T& slot_;
  T saved_;
};

WNDPROC afx_proc() { return &AfxWndProc; }

}  // namespace

// A view or temporary object leaves at the first test, because only a permanent object owns its
// window. Parts of derived classes are gone by now, so messages sent during the destruction reach
// CWnd's own versions of the virtual methods.
CWnd::~CWnd() {
  if (!m_hWnd || !IsPermanent()) return;
  // The window cannot outlive its object: its messages would reach a destroyed object.
  CWnd::DestroyWindow();
  // If the window is still attached after that, take the object out of the map and the message
  // path, or the handle would lead to a dead object.
  if (m_hWnd && IsPermanent()) UnsubclassWindow();
}

// The pointer is compared as well as the handle: a view of a window that has a permanent object
// holds the same handle but is not permanent itself.
bool CWnd::IsPermanent() const {
  HandleMaps* m = maps();
  if (!m || !m_hWnd) return false;
  auto it = m->permanent.find(m_hWnd);
  return it != m->permanent.end() && it->second == this;
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  HandleMaps* m = maps();
  if (!m || !hwnd) return nullptr;
  auto it = m->permanent.find(hwnd);
  return it == m->permanent.end() ? nullptr : it->second;
}

// The permanent object comes first, so a caller reaches the real derived object when there is one.
// Otherwise repeated calls return the same temporary until DeleteTempMap runs, which destroys it;
// do not keep or delete the pointer.
CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  if (CWnd* permanent = FromHandlePermanent(hwnd)) return permanent;
  HandleMaps* m = maps();
  if (!m) return nullptr;
  auto& slot = m->temporary[hwnd];
  if (!slot) slot = std::make_unique<CWnd>(hwnd);
  return slot.get();
}

void CWnd::DeleteTempMap() {
  HandleMaps* m = maps();
  if (!m) return;
  // The map is emptied before the objects die, at the end of this function. Clearing their handles
  // makes the destructors do nothing to the windows.
  auto released = std::move(m->temporary);
  m->temporary.clear();
  for (auto& entry : released) entry.second->m_hWnd = nullptr;
}

std::size_t CWnd::TemporaryObjectCount() {
  HandleMaps* m = maps();
  return m ? m->temporary.size() : 0;
}

// Refuses a null handle, an object that already holds a handle (a view included) and a window that
// already has a permanent object. This keeps the map one to one.
BOOL CWnd::Attach(HWND hwnd) {
  HandleMaps* m = maps();
  if (!m || !hwnd || m_hWnd || m->permanent.count(hwnd)) return FALSE;
  m_hWnd = hwnd;
  m->permanent[hwnd] = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hwnd = m_hWnd;
  // The test needs m_hWnd, so it comes before the handle is cleared. A view merely forgets its
  // handle; the map entry of the window's permanent object stays.
  if (IsPermanent()) maps()->permanent.erase(hwnd);
  m_hWnd = nullptr;
  return hwnd;
}

// Attach has to come before the procedure is swapped, or AfxWndProc would find no object for the
// first messages. PreSubclassWindow thus runs with m_hWnd set while messages still go to the old
// procedure.
BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!IsWindow(hwnd) || !Attach(hwnd)) return FALSE;
  PreSubclassWindow();
  m_pfnSuper = reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(afx_proc())));
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  HWND control = ::tvx::GetDlgItem(SafeHwnd(parent), static_cast<int>(id));
  return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  // The old procedure is put back only while AfxWndProc is still the installed one. If other code
  // has subclassed the window since, writing here would cut that code out of the chain.
  if (m_pfnSuper && reinterpret_cast<WNDPROC>(GetWindowLongPtr(m_hWnd, GWL_WNDPROC)) == afx_proc())
    SetWindowLongPtr(m_hWnd, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(m_pfnSuper));
  m_pfnSuper = nullptr;
  return Detach();
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  // Both facts are taken beforehand, because the destruction of a subclassed window runs
  // AfterLastMessage, which clears m_hWnd.
  HWND hwnd = m_hWnd;
  const bool permanent = IsPermanent();
  BOOL done = ::tvx::DestroyWindow(hwnd);
  // An attached window that was not subclassed never told the object of its end.
  if (permanent && m_hWnd == hwnd && !IsWindow(hwnd)) Detach();
  return done;
}

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  // A window can keep this procedure without having a permanent object; its messages then get the
  // platform's default handling.
  if (!wnd) return DefWindowProc(hwnd, message, wp, lp);
  return wnd->RunMessage(message, wp, lp);
}

// A handler may send further messages, which come through here again. Restoring the outer message
// afterwards lets the outer handler still call Default() and pass on its own arguments.
LRESULT CWnd::RunMessage(UINT message, WPARAM wp, LPARAM lp) {
  Restore<CurrentMessage> keep(t_current);
  t_current = CurrentMessage{message, wp, lp};
  LRESULT result = WindowProc(message, wp, lp);
  // This waits until WindowProc has returned, since the handlers of the last message still need
  // m_hWnd and m_pfnSuper. After it only the local result is used, so no member is read once
  // PostNcDestroy has run.
  if (message == WM_NCDESTROY) AfterLastMessage();
  return result;
}

// Unsubclassing first means that an override of PostNcDestroy sees a null m_hWnd.
void CWnd::AfterLastMessage() {
  UnsubclassWindow();
  PostNcDestroy();
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wp, LPARAM lp) {
  LRESULT result = 0;
  // A handler that does not set the result answers 0. When OnWndMsg returns FALSE, whatever it
  // stored is replaced by the default answer.
  if (!OnWndMsg(message, wp, lp, &result)) result = DefWindowProc(message, wp, lp);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wp, LPARAM lp) {
  // An object that was attached but not subclassed has no earlier procedure and falls through to
  // the platform's default.
  if (m_pfnSuper) return CallWindowProc(m_pfnSuper, m_hWnd, message, wp, lp);
  return ::tvx::DefWindowProc(m_hWnd, message, wp, lp);
}

LRESULT CWnd::Default() { return DefWindowProc(t_current.message, t_current.wp, t_current.lp); }

BOOL CWnd::OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result) {
  switch (message) {
    case WM_COMMAND: return OnCommand(wp, lp);
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lp);
      // OnNotify reads the header without a test of its own, so a null header has to be stopped
      // here.
      return (header && header->hwndFrom) ? OnNotify(wp, lp, result) : FALSE;
    }
    default: return CallMessageMap(message, 0, 0, wp, lp, result) ? TRUE : FALSE;
  }
}

// The low word is the id and the high word the notification code: wp 0x000103E9 gives id 1001 and
// code 1. Menu and accelerator commands carry lp 0 and so get through even during UpdateData.
BOOL CWnd::OnCommand(WPARAM wp, LPARAM lp) {
  const UINT id = LOWORD(wp);
  const UINT code = HIWORD(wp);
  // A control's notification while UpdateData fills or reads the controls is not acted on.
  if (lp != 0 && t_lockout == m_hWnd && m_hWnd) return TRUE;
  return OnCmdMsg(id, code);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lp, LRESULT* result) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lp);
  return CallMessageMap(WM_NOTIFY, static_cast<UINT>(header->idFrom), header->code, 0, lp, result) ? TRUE : FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
  if (!msg) return FALSE;
  for (HWND h = msg->hwnd; h; h = ::tvx::GetParent(h)) {
    // FromHandlePermanent keeps the walk from filling the temporary map. The stop window is
    // offered the message before the loop ends; a null stop, or one not in the chain, lets the
    // walk go to the top.
    if (CWnd* wnd = FromHandlePermanent(h); wnd && wnd->PreTranslateMessage(msg)) return TRUE;
    if (h == stop) break;
  }
  return FALSE;
}

HWND CWnd::GetSafeOwner(CWnd* parent) {
  HWND owner = SafeHwnd(parent);
  if (!owner) owner = SafeHwnd(AfxGetMainWnd());
  if (!owner) owner = ::tvx::GetActiveWindow();
  // A popup window is owned by a top-level window, never by a child.
  return owner ? GetAncestorTop(owner) : nullptr;
}

// ---- Messages and text -------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wp, LPARAM lp) const { return ::tvx::SendMessage(m_hWnd, message, wp, lp); }
BOOL CWnd::PostMessage(UINT message, WPARAM wp, LPARAM lp) const { return ::tvx::PostMessage(m_hWnd, message, wp, lp); }

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wp, LPARAM lp) const {
  return ::tvx::SendDlgItemMessage(m_hWnd, id, message, wp, lp);
}

void CWnd::SetWindowText(std::string_view text) { ::tvx::SetWindowText(m_hWnd, text); }
void CWnd::GetWindowText(CString& text) const { text = ::tvx::GetWindowText(m_hWnd); }
CString CWnd::GetWindowText() const { return ::tvx::GetWindowText(m_hWnd); }

int CWnd::GetWindowText(char* buffer, int size) const {
  // Here the buffer is left untouched, without even a NUL.
  if (!buffer || size <= 0) return 0;
  return static_cast<int>(::tvx::SendMessage(m_hWnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int CWnd::GetWindowTextLength() const { return ::tvx::GetWindowTextLength(m_hWnd); }
void CWnd::SetDlgItemText(int id, std::string_view text) { ::tvx::SetDlgItemText(m_hWnd, id, text); }

int CWnd::GetDlgItemText(int id, CString& text) const {
  text = ::tvx::GetDlgItemText(m_hWnd, id);
  return static_cast<int>(text.size());
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL is_signed) { ::tvx::SetDlgItemInt(m_hWnd, id, value, is_signed); }

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL is_signed) const {
  return ::tvx::GetDlgItemInt(m_hWnd, id, translated, is_signed);
}

// ---- Relations ---------------------------------------------------------------------------------

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::tvx::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::tvx::GetDlgCtrlID(m_hWnd); }
// Like the other methods that return FromHandle, this can give a temporary object, good until the
// next DeleteTempMap.
CWnd* CWnd::GetParent() const { return FromHandle(::tvx::GetParent(m_hWnd)); }
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(GetAncestorTop(m_hWnd)); }

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const {
  return FromHandle(::tvx::GetNextDlgTabItem(m_hWnd, SafeHwnd(control), previous));
}

// ---- State and placement -----------------------------------------------------------------------

BOOL CWnd::EnableWindow(BOOL enable) { return ::tvx::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::tvx::IsWindowEnabled(m_hWnd); }
BOOL CWnd::ShowWindow(int command) { return ::tvx::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::tvx::IsWindowVisible(m_hWnd); }
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongPtr(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongPtr(m_hWnd, GWL_EXSTYLE)); }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags) {
  DWORD style = GetStyle();
  // Removal comes first, so a bit in both masks ends up set: style 0110, remove 0010, add 0011
  // gives 0111.
  DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  SetWindowLongPtr(m_hWnd, GWL_STYLE, static_cast<std::intptr_t>(changed));
  // With the size, move, order and activation flags added, only the caller's extra flags, such as
  // SWP_FRAMECHANGED, have an effect.
  if (flags) ::tvx::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

void CWnd::Invalidate(BOOL erase) { InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::UpdateWindow() { ::tvx::UpdateWindow(m_hWnd); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::tvx::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint) {
  if (rect) MoveWindow(rect->left, rect->top, rect->width(), rect->height(), repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* after, int x, int y, int cx, int cy, UINT flags) {
  return ::tvx::SetWindowPos(m_hWnd, SafeHwnd(after), x, y, cx, cy, flags);
}

void CWnd::GetWindowRect(RECT* rect) const { ::tvx::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(RECT* rect) const { ::tvx::GetClientRect(m_hWnd, rect); }
void CWnd::ClientToScreen(POINT* point) const { ::tvx::ClientToScreen(m_hWnd, point); }
void CWnd::ScreenToClient(POINT* point) const { ::tvx::ScreenToClient(m_hWnd, point); }

// Shifts all four edges by the screen position of the client origin: with the origin at (100, 50),
// the rectangle 10, 10, 30, 20 becomes 110, 60, 130, 70.
void CWnd::ClientToScreen(RECT* rect) const {
  if (!rect) return;
  POINT origin{0, 0};
  ::tvx::ClientToScreen(m_hWnd, &origin);
  *rect = RECT{rect->left + origin.x, rect->top + origin.y, rect->right + origin.x, rect->bottom + origin.y};
}

void CWnd::ScreenToClient(RECT* rect) const {
  if (!rect) return;
  POINT origin{0, 0};
  ::tvx::ClientToScreen(m_hWnd, &origin);
  *rect = RECT{rect->left - origin.x, rect->top - origin.y, rect->right - origin.x, rect->bottom - origin.y};
}

void CWnd::CenterWindow(CWnd* alternate_owner) {
  RECT me{};
  GetWindowRect(&me);
  const int w = me.width(), h = me.height();
  // A child is placed in its parent's client coordinates, so no origin is added: a client width of
  // 400 and a window width of 100 give x 150.
  if (GetStyle() & WS_CHILD) {
    RECT client{};
    ::tvx::GetClientRect(::tvx::GetParent(m_hWnd), &client);
    ::tvx::SetWindowPos(m_hWnd, nullptr, (client.width() - w) / 2, (client.height() - h) / 2, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  RECT desktop{};
  ::tvx::GetWindowRect(GetDesktopWindow(), &desktop);
  HWND owner = alternate_owner ? alternate_owner->m_hWnd : ::tvx::GetWindow(m_hWnd, GW_OWNER);
  RECT area = desktop;
  // A hidden owner is passed over and the desktop area stays in use.
  if (owner && ::tvx::IsWindowVisible(owner)) ::tvx::GetWindowRect(owner, &area);
  int x = area.left + (area.width() - w) / 2;
  int y = area.top + (area.height() - h) / 2;
  // An owner at left 900 with width 200 and a window 400 wide give x 800; on a desktop ending at
  // 1024 that becomes 624.
  if (x + w > desktop.right) x = desktop.right - w;
  if (y + h > desktop.bottom) y = desktop.bottom - h;
  // The left and top limits come last, so a window larger than the desktop keeps its top left
  // corner in view.
  if (x < desktop.left) x = desktop.left;
  if (y < desktop.top) y = desktop.top;
  ::tvx::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- Focus, fonts, timers ----------------------------------------------------------------------

CWnd* CWnd::SetFocus() { return FromHandle(::tvx::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::tvx::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::tvx::SetActiveWindow(m_hWnd)); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::tvx::GetActiveWindow()); }

void CWnd::SetFont(CFont* font, BOOL redraw) {
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw ? 1 : 0);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse_ms, TIMERPROC proc) { return ::tvx::SetTimer(m_hWnd, id, elapse_ms, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::tvx::KillTimer(m_hWnd, id); }

// ---- Dialog controls ---------------------------------------------------------------------------

void CWnd::CheckRadioButton(int first_id, int last_id, int check_id) {
  ::tvx::CheckRadioButton(m_hWnd, first_id, last_id, check_id);
}

int CWnd::GetCheckedRadioButton(int first_id, int last_id) const {
  return ::tvx::GetCheckedRadioButton(m_hWnd, first_id, last_id);
}

void CWnd::CheckDlgButton(int id, UINT check) { ::tvx::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::tvx::IsDlgButtonChecked(m_hWnd, id); }

int CWnd::MessageBox(const char* text, const char* caption, UINT type) const {
  return ::tvx::MessageBox(m_hWnd, text ? text : "", caption ? caption : AfxGetAppName(), type);
}

// ---- Help and data exchange --------------------------------------------------------------------

void CWnd::WinHelp(DWORD_PTR data, UINT command) {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(data, command);
}

void CWnd::OnHelp() {
  if (!SendMessage(WM_COMMANDHELP, 0, 0)) SendMessage(WM_COMMAND, static_cast<WPARAM>(ID_DEFAULT_HELP), 0);
}

BOOL CWnd::UpdateData(BOOL save_and_validate) {
  CDataExchange dx(this, save_and_validate);
  // Put back on each way out, also by exception, and to the outer window's handle when one
  // UpdateData runs inside another.
  Restore<HWND> keep(t_lockout);
  t_lockout = m_hWnd;
  try {
    // A failed exchange ends in a thrown CUserException pointer, which the handler below must
    // release. Exceptions of other types pass through to the caller.
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    // The user has been told what is wrong; the data stay where they were.
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

}  // namespace tvx
