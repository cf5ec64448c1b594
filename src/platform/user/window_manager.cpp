// Windows: the handle table, creation and destruction, relations, text, state, placement, focus.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/gdi/screen.h"
#include "platform/gdi/theme.h"
#include "platform/user/presenter.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/window_changes.h"
#include "platform/user/window_record.h"

namespace tvx {
namespace {

// A registered class: its name as registered (what GetClassName answers) and its procedure.
struct WindowClass {
  std::string name;
  WNDPROC proc = nullptr;
};

// Holds the state of all windows in the process. The windows map owns the records; top_levels,
// focus, active and capture are bare handles, which send_nc_destroy_and_free takes out before it
// frees the record they name.
struct WindowTable {
  std::unordered_map<std::uintptr_t, std::unique_ptr<WindowRecord>> windows;
  std::unordered_map<std::string, WindowClass> classes;  // by the name in lower case
  std::vector<HWND> top_levels;  // creation order
  // Handles run 0x10000, 0x10004, 0x10008 and are not given out twice, so a handle kept after its
  // window died finds no record instead of a newer window.
  std::uintptr_t next_handle = 0x10000;
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
};

WindowTable& table() {
  static WindowTable t;
  return t;
}

// The platform compares class names ignoring case ("LISTBOX" is "ListBox"), ASCII letters only.
std::string class_key(std::string_view name) {
  std::string k(name);
  for (char& c : k)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return k;
}

// The desktop is a handle of its own that is never in the table.
HWND const kDesktop = reinterpret_cast<HWND>(std::uintptr_t{0x10});

// Gives the live list that holds w, not a copy, so that remove_handle can edit it. The parent's
// record is used unchecked and must still exist, which is why teardown frees children before their
// parent.
std::vector<HWND>& siblings_of(WindowRecord& w) {
  if (w.parent) return FindWindowRecord(w.parent)->children;
  return table().top_levels;
}

void remove_handle(std::vector<HWND>& v, HWND h) { v.erase(std::remove(v.begin(), v.end(), h), v.end()); }

// Sends WM_DESTROY to a window before its children, and frees nothing itself. A handler may
// destroy windows on its own, so the record is looked up again after the message and the children
// are walked from a copy.
void send_destroy(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return;
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  w = FindWindowRecord(hwnd);
  if (!w) return;
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) send_destroy(c);
}

// The second teardown pass works from the leaves up: the children are freed first, and a window
// gets WM_NCDESTROY while its own record can still be found.
void send_nc_destroy_and_free(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return;
  std::vector<HWND> kids = w->children;
  for (HWND c : kids) send_nc_destroy_and_free(c);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  w = FindWindowRecord(hwnd);
  if (!w) return;
  auto& t = table();
  if (t.focus == hwnd) t.focus = nullptr;
  if (t.capture == hwnd) t.capture = nullptr;
  if (t.active == hwnd) t.active = nullptr;
  // This must come before the erase, because siblings_of reads the record that the erase frees.
  remove_handle(siblings_of(*w), hwnd);
  t.windows.erase(reinterpret_cast<std::uintptr_t>(hwnd));
}

}  // namespace

void KillTimersOf(HWND hwnd);  // message_queue.cpp
void RegisterBuiltInClasses();  // builtin_classes.cpp

// The pointer belongs to the table and lasts until the window is destroyed; making other windows
// does not move the record. A SendMessage may run a handler that destroys the window, so look the
// record up again after one.
WindowRecord* FindWindowRecord(HWND hwnd) {
  auto& w = table().windows;
  auto it = w.find(reinterpret_cast<std::uintptr_t>(hwnd));
  return it == w.end() ? nullptr : it->second.get();
}

// Takes ownership of extra and frees what the window held before. For an unknown handle extra is
// freed on return, so the caller must not keep a raw pointer to it.
void SetWindowExtra(HWND hwnd, std::unique_ptr<WindowExtra> extra) {
  if (WindowRecord* w = FindWindowRecord(hwnd)) w->extra = std::move(extra);
}

// The first registration wins: emplace leaves an existing entry alone, so "LISTBOX" after
// "ListBox" returns false and changes nothing.
bool RegisterClass(const char* class_name, WNDPROC proc) {
  if (!class_name || !proc) return false;
  return table().classes.emplace(class_key(class_name), WindowClass{class_name, proc}).second;
}

bool IsClassRegistered(std::string_view class_name) {
  return table().classes.count(class_key(class_name)) != 0;
}

// Gives the widths taken from each side of the window, as a RECT of four distances and not a
// rectangle. At scale 1.5 a border of 3 gives 4.5 + 0.5 = 5 pixels, and with a caption the top is
// 25 * 1.5 + 0.5, cut to 38.
RECT NonClientInsets(DWORD style, DWORD ex_style) {
  // Frame parts grow with the screen's scale, as the fonts do.
  const double scale = gdi::screen_scale();
  auto px = [scale](int n) { return static_cast<LONG>(n * scale + 0.5); };
  RECT r{};
  int border = 0;
  if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME) || (style & WS_THICKFRAME)) border = 3;
  else if (style & WS_BORDER) border = 1;
  if (ex_style & WS_EX_CLIENTEDGE) border += 2;
  if (ex_style & WS_EX_STATICEDGE) border += 1;
  r.left = r.right = r.bottom = px(border);
  // WS_CAPTION is made of two bits, border and dialog frame, so the whole value is compared; a
  // plain test for nonzero would give a window with only a border the room of a caption.
  r.top = px(border + (((style & WS_CAPTION) == WS_CAPTION) ? 22 : 0));
  if (style & WS_VSCROLL) r.right += gdi::theme::scaled(16);
  if (style & WS_HSCROLL) r.bottom += gdi::theme::scaled(16);
  return r;
}

RECT ClientAreaInWindow(const WindowRecord& w) {
  RECT in = NonClientInsets(w.style, w.ex_style);
  RECT r{in.left, in.top, w.rect.width() - in.right, w.rect.height() - in.bottom};
  // A window smaller than its insets gets an empty client area, not a negative one: width 4 with
  // insets of 3 gives left 3 and right 1, and right is raised to 3.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// Builds the record, links it into the table and into its parent's or the top-level list, and only
// then sends WM_NCCREATE and WM_CREATE, so that handlers can already use the handle. Returns
// nullptr for an unregistered class, for a child without a living parent, and when a handler
// refuses or destroys the window.
HWND CreateWindowEx(DWORD ex_style, const char* class_name, const char* text, DWORD style, int x, int y,
                    int width, int height, HWND parent, int id, void* param) {
  // This runs before the lookup so that the built-in class names are found without any setup by
  // the caller.
  RegisterBuiltInClasses();
  auto& t = table();
  if (!class_name) return nullptr;
  auto cls = t.classes.find(class_key(class_name));
  if (cls == t.classes.end()) return nullptr;
  WindowRecord* parent_rec = parent ? FindWindowRecord(parent) : nullptr;
  if ((style & WS_CHILD) && !parent_rec) return nullptr;
  // Without a display a window of the library cannot be created (a host's window still can).
  if (!(style & WS_CHILD) && std::string_view(class_name) != kHostClass && !presenter().can_show()) return nullptr;

  auto rec = std::make_unique<WindowRecord>();
  HWND hwnd = reinterpret_cast<HWND>(t.next_handle);
  t.next_handle += 4;
  rec->hwnd = hwnd;
  rec->class_name = cls->second.name;
  rec->proc = cls->second.proc;
  rec->style = style;
  rec->ex_style = ex_style;
  rec->id = (style & WS_CHILD) ? id : 0;
  rec->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  rec->text = text ? text : "";
  if (style & WS_CHILD) {
    rec->parent = parent;
    parent_rec->children.push_back(hwnd);
  } else {
    // A top-level window's owner is the top-level window of the handle given.
    rec->owner = parent ? GetAncestorTop(parent) : nullptr;
    t.top_levels.push_back(hwnd);
  }
  // The table owns the record from here on and rec is empty, so the code below goes by the handle.
  t.windows.emplace(reinterpret_cast<std::uintptr_t>(hwnd), std::move(rec));

  // Handlers see the arguments as the caller gave them: a width of -5 is 0 in the record but still
  // -5 in cx, and a top-level window's id is 0 in the record but passed on here.
  CREATESTRUCT cs;
  cs.lpCreateParams = param;
  cs.hwndParent = parent;
  cs.id = id;
  cs.x = x, cs.y = y, cs.cx = width, cs.cy = height;
  cs.style = style;
  cs.lpszName = text;
  cs.lpszClass = class_name;
  cs.dwExStyle = ex_style;
  // WM_NCCREATE refuses with 0 and WM_CREATE with -1. After the first refusal WM_CREATE is not
  // sent, but the window still goes through the normal teardown, which unlinks and frees it.
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
      SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  // A handler may have destroyed the window and still answered with success.
  if (!FindWindowRecord(hwnd)) return nullptr;
  if (!(style & WS_CHILD)) presenter().window_created(hwnd);
  if (style & WS_VISIBLE) {
    if (!(style & WS_CHILD)) presenter().window_shown(hwnd, true);
    InvalidateRect(hwnd);
  }
  return hwnd;
}

// Takes a window down in two passes: WM_DESTROY from the window downwards, then WM_NCDESTROY from
// the leaves upwards with the records freed. The presenter hears of a top-level window's end
// between the two, while its record can still be found.
BOOL DestroyWindow(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  // The flag stops a handler that calls DestroyWindow on the same window during teardown from
  // starting a second one; that call returns FALSE.
  if (!w || w->destroying) return FALSE;
  w->destroying = true;
  bool top = w->top_level();
  // Copied now because the record is gone by the time the owner is activated.
  HWND owner = w->owner;
  // Owned windows go first, as they cannot outlive their owner.
  if (top) {
    // Collected before any is destroyed, since each destruction removes an entry from top_levels
    // and would upset the loop over it.
    std::vector<HWND> owned;
    for (HWND h : table().top_levels)
      if (WindowRecord* o = FindWindowRecord(h); o && o->owner == hwnd) owned.push_back(h);
    for (HWND h : owned) DestroyWindow(h);
  }
  // Asked before the teardown, as IsChild climbs the parent links that the teardown removes.
  bool had_focus = table().focus && (table().focus == hwnd || IsChild(hwnd, table().focus));
  // Remembered because freeing the window clears active. Only a window that was active or held the
  // focus hands activation back to its owner.
  bool was_active = table().active == hwnd;
  if (top && IsWindowVisible(hwnd)) presenter().window_shown(hwnd, false);
  KillTimersOf(hwnd);
  for (HWND c : GetChildren(hwnd)) KillTimersOf(c);
  if (had_focus) table().focus = nullptr;
  send_destroy(hwnd);
  if (top) presenter().window_destroyed(hwnd);
  send_nc_destroy_and_free(hwnd);
  if (!top) {
    if (WindowRecord* p = FindWindowRecord(GetParent(hwnd))) InvalidateRect(p->hwnd);
  } else if (was_active || had_focus) {
    // The owner becomes active again, as when a dialog closes.
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
  }
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return FindWindowRecord(hwnd) != nullptr; }

std::intptr_t GetWindowLongPtr(HWND hwnd, int index) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<std::intptr_t>(w->proc);
    case GWL_ID: return w->id;
    case GWL_STYLE: return static_cast<std::intptr_t>(w->style);
    case GWL_EXSTYLE: return static_cast<std::intptr_t>(w->ex_style);
    case GWL_USERDATA: return w->user_data;
    // The index is a byte offset into slots of eight bytes, so offset 8 is slot 1.
    case DWL_MSGRESULT: case DWL_DLGPROC: case DWL_USER: return w->dialog_longs[index / 8];
    default: return 0;
  }
}

// Returns the value from before the change; 0 can also mean an unknown window or index.
std::intptr_t SetWindowLongPtr(HWND hwnd, int index, std::intptr_t value) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  std::intptr_t old = GetWindowLongPtr(hwnd, index);
  switch (index) {
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWL_ID: w->id = static_cast<int>(value); break;
    // The new bits are stored and the window redrawn, but no WM_SHOWWINDOW or WM_ENABLE is sent
    // and focus stays put; ShowWindow and EnableWindow do that work.
    case GWL_STYLE: w->style = static_cast<DWORD>(value); InvalidateRect(hwnd); break;
    case GWL_EXSTYLE: w->ex_style = static_cast<DWORD>(value); InvalidateRect(hwnd); break;
    case GWL_USERDATA: w->user_data = value; break;
    case DWL_MSGRESULT: case DWL_DLGPROC: case DWL_USER: w->dialog_longs[index / 8] = value; break;
    default: return 0;
  }
  return old;
}

std::string GetClassName(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  return w ? w->class_name : std::string();
}

HWND GetParent(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return nullptr;
  // One name covers two relations: a child answers its parent, a top-level window its owner, which
  // may be nullptr.
  return w->top_level() ? w->owner : w->parent;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return nullptr;
  if (relation == GW_OWNER) return w->top_level() ? w->owner : nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  // The list contains hwnd itself, so it is not empty and front and back are valid. New windows
  // are appended, which makes the next window the one made later.
  std::vector<HWND>& s = siblings_of(*w);
  auto it = std::find(s.begin(), s.end(), hwnd);
  switch (relation) {
    case GW_HWNDFIRST: return s.front();
    case GW_HWNDLAST: return s.back();
    case GW_HWNDNEXT: return (it + 1 == s.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == s.begin()) ? nullptr : *(it - 1);
    default: return nullptr;
  }
}

HWND GetAncestorTop(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  while (w && !w->top_level()) w = FindWindowRecord(w->parent);
  return w ? w->hwnd : nullptr;
}

// Searches direct children only, and of several with the same id the first in the list wins.
HWND GetDlgItem(HWND dialog, int id) {
  WindowRecord* w = FindWindowRecord(dialog);
  if (!w) return nullptr;
  for (HWND c : w->children)
    if (FindWindowRecord(c)->id == id) return c;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  return w ? w->id : 0;
}

// True at any depth below parent, but not for parent itself. The climb ends at a top-level window,
// so an owned dialog is not a child of its owner.
bool IsChild(HWND parent, HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  while (w && !w->top_level()) {
    if (w->parent == parent) return true;
    w = FindWindowRecord(w->parent);
  }
  return false;
}

// Returns a copy, so a caller can walk it while handlers make or destroy children; a handle in it
// may be dead by the time it is reached.
std::vector<HWND> GetChildren(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  return w ? w->children : std::vector<HWND>{};
}

std::vector<HWND> GetTopLevelWindows() { return table().top_levels; }

BOOL SetWindowText(HWND hwnd, std::string_view text) {
  // A string_view need not end in a NUL, while WM_SETTEXT carries a plain char pointer, so the
  // text is copied to get one.
  std::string copy(text);
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy.c_str())) ? TRUE : FALSE;
}

BOOL SetWindowText(HWND hwnd, const std::string& text) {
  // A text with a NUL inside is cut there, as the copy above would be.
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) ? TRUE : FALSE;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

// Asks by message, so that a window procedure may answer with text it keeps itself. For a length
// of 5 the buffer has 6 bytes to hold the NUL, and the count that comes back is held between 0 and
// 5 before the string is cut to it.
std::string GetWindowText(HWND hwnd) {
  int n = GetWindowTextLength(hwnd);
  if (n <= 0) return {};
  std::string s(static_cast<size_t>(n) + 1, '\0');
  LRESULT got = SendMessage(hwnd, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data()));
  s.resize(static_cast<size_t>(std::clamp<LRESULT>(got, 0, n)));
  return s;
}

int GetWindowTextLength(HWND hwnd) { return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetDlgItemText(HWND dialog, int id, std::string_view text) {
  HWND c = GetDlgItem(dialog, id);
  return c ? SetWindowText(c, text) : FALSE;
}

std::string GetDlgItemText(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  return c ? GetWindowText(c) : std::string();
}

// Returns whether the window was disabled before the call, not whether the call succeeded; an
// unknown window also gives FALSE.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  BOOL was_disabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  // Nothing changes, so no message is sent. Comparing with !enable lets any nonzero enable count
  // as TRUE.
  if (was_disabled == !enable) return was_disabled;
  if (enable) w->style &= ~WS_DISABLED;
  else w->style |= WS_DISABLED;
  if (!enable && (table().focus == hwnd)) SendMessage(hwnd, WM_KILLFOCUS, 0, 0), table().focus = nullptr;
  // A disabled window takes no mouse input, nor do the windows inside it: a list box that holds
  // the capture while a message box disables its dialog gives it up.
  if (!enable && table().capture && (table().capture == hwnd || IsChild(hwnd, table().capture))) ReleaseCapture();
  SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
  InvalidateRect(hwnd);
  return was_disabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

// Returns whether the window's own WS_VISIBLE bit was set before. WM_SHOWWINDOW goes out before
// the bit changes, so its handler still sees the old state.
BOOL ShowWindow(HWND hwnd, int cmd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  BOOL was = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  bool show = cmd != SW_HIDE;
  // SW_SHOWNA and tool windows appear without taking activation from the window in use.
  bool activates = show && cmd != SW_SHOWNA && w->top_level() && !(w->ex_style & WS_EX_TOOLWINDOW);
  if (show == static_cast<bool>(was)) {
    // Showing a top-level window that is already shown still activates it.
    if (activates) SetActiveWindow(hwnd);
    return was;
  }
  SendMessage(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
  if (!(w = FindWindowRecord(hwnd))) return was;
  if (show) w->style |= WS_VISIBLE;
  else w->style &= ~WS_VISIBLE;
  if (!show && table().focus && (table().focus == hwnd || IsChild(hwnd, table().focus))) {
    // A hidden window cannot keep the focus, nor can one inside it. The field is cleared before
    // the message, so a handler that calls GetFocus gets nullptr.
    HWND old = table().focus;
    table().focus = nullptr;
    SendMessage(old, WM_KILLFOCUS, 0, 0);
  }
  if (w->top_level()) {
    presenter().window_shown(hwnd, show);
    if (activates) SetActiveWindow(hwnd);
  } else {
    InvalidateRect(w->parent);
  }
  InvalidateRect(hwnd);
  return was;
}

// A window counts as visible only when it and each parent up to the top-level window have
// WS_VISIBLE; a hidden owner makes no difference.
BOOL IsWindowVisible(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  for (; w; w = w->top_level() ? nullptr : FindWindowRecord(w->parent))
    if (!(w->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

void SendMoveAndSize(HWND hwnd, const WINDOWPOS& pos) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return;
  if (!(pos.flags & SWP_NOMOVE)) {
    // WM_MOVE names where the client area now begins, in the same coordinates as the rectangle.
    RECT c = ClientAreaInWindow(*w);
    // Each coordinate is cut to 16 bits, so a left of -5 travels as 0xFFFB and the receiver must
    // read the halves as signed.
    SendMessage(hwnd, WM_MOVE, 0,
                static_cast<LPARAM>(MAKELONG(static_cast<WORD>(w->rect.left + c.left), static_cast<WORD>(w->rect.top + c.top))));
  }
  // The WM_MOVE handler may have destroyed the window, hence the second check.
  if (!(pos.flags & SWP_NOSIZE) && IsWindow(hwnd)) {
    RECT c;
    GetClientRect(hwnd, &c);
    SendMessage(hwnd, WM_SIZE, 0, static_cast<LPARAM>(MAKELONG(static_cast<WORD>(c.right), static_cast<WORD>(c.bottom))));
  }
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | (repaint ? 0 : SWP_NOREDRAW));
}

// Asks the window, works out the rectangle, announces the new size, stores it, tells the window,
// then tells the presenter. The value of after is only carried in the messages; the sibling lists
// keep their order.
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  // Asked first, as the platform asks: the window may change where it goes.
  WINDOWPOS pos{hwnd, after, x, y, cx, cy, flags};
  SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  if (!(w = FindWindowRecord(hwnd))) return FALSE;
  RECT r = w->rect;
  // A move keeps the size, and a resize then keeps the new corner: (10, 10, 110, 60) moved to (20,
  // 30) is (20, 30, 120, 80), and sized to 50 by 40 it becomes (20, 30, 70, 70).
  if (!(pos.flags & SWP_NOMOVE)) r = RECT{pos.x, pos.y, pos.x + r.width(), pos.y + r.height()};
  if (!(pos.flags & SWP_NOSIZE)) r.right = r.left + std::max(pos.cx, 0), r.bottom = r.top + std::max(pos.cy, 0);
  bool moved = r.left != w->rect.left || r.top != w->rect.top;
  bool sized = r.width() != w->rect.width() || r.height() != w->rect.height();
  if (moved || sized) {
    // The three rectangles are the new window, the old window and the old client area. They are
    // not read back, so r is stored as worked out above.
    NCCALCSIZE_PARAMS calc{{r, w->rect, ClientAreaInWindow(*w)}, &pos};
    SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&calc));
    if (!(w = FindWindowRecord(hwnd))) return FALSE;
  }
  // The parent shows where the child used to be, so it needs redrawing as well.
  if (w->parent && (moved || sized)) InvalidateRect(w->parent);
  w->rect = r;
  // Told afterwards; what did not change is marked so, and DefWindowProc sends WM_MOVE and
  // WM_SIZE for what did.
  WINDOWPOS done{hwnd, after, r.left, r.top, r.width(), r.height(),
                 pos.flags | (moved ? 0u : SWP_NOMOVE) | (sized ? 0u : SWP_NOSIZE)};
  SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  // The move has already taken place, so a window destroyed by its handler here still gives TRUE,
  // unlike the earlier checks.
  if (!(w = FindWindowRecord(hwnd))) return TRUE;
  if (w->top_level() && (moved || sized)) presenter().window_moved(hwnd);
  // Showing, hiding and redrawing follow the caller's flags, not the copy that a
  // WM_WINDOWPOSCHANGING handler may have edited.
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  if (!(flags & SWP_NOREDRAW)) InvalidateRect(hwnd);
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  if (!rect) return FALSE;
  if (hwnd == kDesktop) {
    *rect = presenter().desktop_rect();
    return TRUE;
  }
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  RECT r = w->rect;
  if (!w->top_level()) {
    // A child's rectangle is kept relative to its parent's client area, so the screen position of
    // that area's (0, 0) is the offset to add.
    POINT origin{0, 0};
    ClientToScreen(w->parent, &origin);
    r = RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
  }
  *rect = r;
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  if (!rect) return FALSE;
  if (hwnd == kDesktop) {
    RECT d = presenter().desktop_rect();
    *rect = RECT{0, 0, d.width(), d.height()};
    return TRUE;
  }
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  RECT c = ClientAreaInWindow(*w);
  *rect = RECT{0, 0, c.width(), c.height()};
  return TRUE;
}

// Screen position of a window's client origin.
static bool client_origin(HWND hwnd, POINT* out) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return false;
  RECT c = ClientAreaInWindow(*w);
  // A child at (10, 20) with a border of 1 has its client area at (11, 21) in its parent; a
  // parent's client origin of (100, 200) then makes it (111, 221). The recursion ends at the
  // top-level window, whose rectangle is in screen coordinates.
  POINT p{w->rect.left + c.left, w->rect.top + c.top};
  if (!w->top_level()) {
    POINT parent_origin;
    if (!client_origin(w->parent, &parent_origin)) return false;
    p.x += parent_origin.x, p.y += parent_origin.y;
  }
  *out = p;
  return true;
}

BOOL ClientToScreen(HWND hwnd, POINT* pt) {
  POINT o;
  // When the window is unknown the point is left as it was.
  if (!pt || !client_origin(hwnd, &o)) return FALSE;
  pt->x += o.x, pt->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* pt) {
  POINT o;
  if (!pt || !client_origin(hwnd, &o)) return FALSE;
  pt->x -= o.x, pt->y -= o.y;
  return TRUE;
}

HWND GetDesktopWindow() { return kDesktop; }

// Looks one level down only. When no child is hit it returns parent, even for a point outside it,
// so nullptr means that parent is unknown.
HWND ChildWindowFromPoint(HWND parent, POINT client) {
  WindowRecord* w = FindWindowRecord(parent);
  if (!w) return nullptr;
  // Later children lie on top; hidden ones are not hit; a group box lets clicks through.
  for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
    WindowRecord* c = FindWindowRecord(*it);
    if (!(c->style & WS_VISIBLE) || !c->rect.contains(client)) continue;
    // The record holds the class name as registered, so this exact comparison works however the
    // creator spelled it.
    if (c->class_name == "Button" && (c->style & BS_TYPEMASK) == BS_GROUPBOX) continue;
    return c->hwnd;
  }
  return parent;
}

HWND WindowFromPoint(POINT screen) {
  auto& tops = table().top_levels;
  // Later windows are tried first, as they are taken to lie on top; host windows are passed over.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    WindowRecord* w = FindWindowRecord(*it);
    if (!w || w->is_host || !(w->style & WS_VISIBLE) || !w->rect.contains(screen)) continue;
    HWND hit = w->hwnd;
    // Goes down one level per turn, turning the screen point into the client coordinates of the
    // current window, until ChildWindowFromPoint answers that window itself.
    for (;;) {
      POINT p = screen;
      ScreenToClient(hit, &p);
      HWND child = ChildWindowFromPoint(hit, p);
      // A disabled control is not hit: the click goes to the window under it.
      if (child == hit || !IsWindowEnabled(child)) break;
      hit = child;
    }
    return hit;
  }
  return nullptr;
}

HWND SetFocus(HWND hwnd) {
  auto& t = table();
  HWND old = t.focus;
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  if (hwnd == old) return old;
  if (hwnd) {
    HWND top = GetAncestorTop(hwnd);
    // The top-level window is activated before the focus moves, so its WM_ACTIVATE handler runs
    // first and may itself set a focus; that is why the focus is read again below.
    if (top != t.active) SetActiveWindow(top);
    // Activation may have moved the focus already (a dialog gives its control the focus back).
    HWND now = t.focus;
    if (!IsWindow(hwnd) || hwnd == now) return old;
    old = now;
  }
  // Stored before the messages so that handlers see the new focus. If the WM_KILLFOCUS handler
  // moves it elsewhere, the test below drops the outdated WM_SETFOCUS.
  t.focus = hwnd;
  if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && IsWindow(hwnd) && t.focus == hwnd) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return table().focus; }
HWND GetActiveWindow() { return table().active; }

HWND SetActiveWindow(HWND hwnd) {
  auto& t = table();
  HWND old = t.active;
  if (hwnd == old) return old;
  if (hwnd && !IsWindow(hwnd)) return nullptr;
  t.active = hwnd;
  if (old && IsWindow(old)) SendMessage(old, WM_ACTIVATE, 0, reinterpret_cast<LPARAM>(hwnd));
  // The old window's handler may have activated another window or destroyed this one. Freeing a
  // window clears active, so the comparison covers both cases.
  if (hwnd && t.active == hwnd) SendMessage(hwnd, WM_ACTIVATE, 1, reinterpret_cast<LPARAM>(old));
  return old;
}

HWND SetCapture(HWND hwnd) {
  HWND old = table().capture;
  // An unknown handle or nullptr ends the capture. The previous holder gets no message here;
  // ReleaseCapture is what sends WM_CAPTURECHANGED.
  table().capture = IsWindow(hwnd) ? hwnd : nullptr;
  return old;
}

BOOL ReleaseCapture() {
  HWND old = table().capture;
  // Cleared before the message, so a handler that calls ReleaseCapture again finds no holder and
  // the calls do not loop.
  table().capture = nullptr;
  if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return table().capture; }

// The rectangle and the flag are ignored: the whole window is marked, first with the presenter and
// then with the change listener.
BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
  if (!IsWindow(hwnd)) return FALSE;
  presenter().invalidate(hwnd);
  NotifyWindowChanged(hwnd);
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  if (!IsWindow(hwnd)) return FALSE;
  presenter().flush(GetAncestorTop(hwnd));
  return TRUE;
}

LRESULT NotifyParent(HWND control, UINT code) {
  WindowRecord* w = FindWindowRecord(control);
  if (!w || w->top_level()) return 0;
  // The id goes in the low word and the code in the high one: id 5 with code 2 gives 0x00020005.
  WPARAM wp = MAKELONG(static_cast<WORD>(w->id), static_cast<WORD>(code));
  return SendMessage(w->parent, WM_COMMAND, wp, reinterpret_cast<LPARAM>(control));
}

// Fills in the sender's handle and id; the caller must set the notification code beforehand.
// Returns the parent's answer, or 0 when there is no parent to ask.
LRESULT NotifyParentEx(HWND control, NMHDR* header) {
  WindowRecord* w = FindWindowRecord(control);
  if (!w || w->top_level() || !header) return 0;
  header->hwndFrom = control;
  header->idFrom = static_cast<std::uintptr_t>(w->id);
  return SendMessage(w->parent, WM_NOTIFY, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(header));
}

BOOL MessageBeep(UINT type) {
  presenter().beep(type);
  return TRUE;
}

}  // namespace tvx
