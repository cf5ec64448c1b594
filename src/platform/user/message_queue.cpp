// The thread's message queue: posted messages, WM_QUIT, timers, and the wait for input.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>

#include "platform/user/menu.h"
#include "platform/user/presenter.h"
#include "platform/user/window_record.h"
#include "common/code_page.h"

namespace tvx {
namespace {

using Clock = std::chrono::steady_clock;

struct Timer {
  HWND hwnd;
  std::uintptr_t id;
  std::chrono::milliseconds interval;
  Clock::time_point due;
  TIMERPROC proc;
};

// A posted message; keyboard input is addressed when it is taken, to the window that has the
// focus then, as the platform's keyboard queue does.
struct Posted {
  MSG msg;
  bool to_focus = false;
};

struct Queue {
  std::deque<Posted> posted;
  std::vector<Timer> timers;
  bool quit = false;
  int quit_code = 0;
  std::uintptr_t next_timer_id = 1;
  unsigned char keys[256] = {};
  Clock::time_point start = Clock::now();
  int fruitless_waits = 0;
};

Queue& queue() {
  thread_local Queue q;
  return q;
}

DWORD now_ms() {
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - queue().start).count());
}

bool matches(const MSG& m, HWND filter, UINT min, UINT max) {
  if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd)) return false;
  if (min == 0 && max == 0) return true;
  return m.message >= min && m.message <= max;
}

void note_key_state(const MSG& m) {
  if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) queue().keys[m.wParam & 0xFF] = 1;
  if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) queue().keys[m.wParam & 0xFF] = 0;
}

// The next message to deliver, without waiting: posted first, then quit, then a due timer.
HWND focus_target() {
  HWND f = GetFocus();
  if (f && IsWindow(f)) return f;
  HWND a = GetActiveWindow();
  return (a && IsWindow(a)) ? a : nullptr;
}

bool take_ready(MSG* out, HWND filter, UINT min, UINT max, bool remove) {
  Queue& q = queue();
  for (auto it = q.posted.begin(); it != q.posted.end();) {
    if (it->to_focus) {
      it->msg.hwnd = focus_target();
      if (!it->msg.hwnd) {  // nothing of the library can take the key any more
        it = q.posted.erase(it);
        continue;
      }
    }
    if (!matches(it->msg, filter, min, max)) {
      ++it;
      continue;
    }
    *out = it->msg;
    if (remove) {
      q.posted.erase(it);
      note_key_state(*out);
    }
    return true;
  }
  if (q.quit && !filter) {
    *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0, now_ms(), {}, 0};
    if (remove) q.quit = false;
    return true;
  }
  auto now = Clock::now();
  for (Timer& t : q.timers) {
    if (t.due > now) continue;
    MSG m{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), now_ms(), {}, 0};
    if (!matches(m, filter, min, max)) continue;
    *out = m;
    if (remove) t.due = now + t.interval;
    return true;
  }
  return false;
}

std::optional<Clock::time_point> next_timer_due() {
  std::optional<Clock::time_point> due;
  for (const Timer& t : queue().timers)
    if (!due || t.due < *due) due = t.due;
  return due;
}

// After this many waits in a row that brought nothing while no input can come, the library's
// windows are destroyed so that no loop waits forever.
constexpr int kMaxFruitlessWaits = 3;

void give_up_waiting() {
  for (HWND h : GetTopLevelWindows())
    if (WindowRecord* w = FindWindowRecord(h); w && !w->is_host) DestroyWindow(h);
}

}  // namespace

void KillTimersOf(HWND hwnd) {
  auto& t = queue().timers;
  t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd; }), t.end());
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (hwnd && !IsWindow(hwnd)) return FALSE;
  queue().posted.push_back(Posted{MSG{hwnd, msg, wp, lp, now_ms(), {}, 0}});
  return TRUE;
}

BOOL PostInputMessage(const MSG& msg) {
  if (msg.hwnd && !IsWindow(msg.hwnd)) return FALSE;
  MSG m = msg;
  m.time = now_ms();
  queue().posted.push_back(Posted{m});
  return TRUE;
}

BOOL PostKeyboardInput(const MSG& msg) {
  MSG m = msg;
  m.hwnd = nullptr;
  m.time = now_ms();
  queue().posted.push_back(Posted{m, true});
  return TRUE;
}

void PostQuitMessage(int code) {
  queue().quit = true;
  queue().quit_code = code;
}

BOOL PeekMessage(MSG* msg, HWND filter, UINT min, UINT max, UINT remove) {
  MSG m;
  if (!take_ready(&m, filter, min, max, (remove & PM_REMOVE) != 0)) {
    // As on Windows, a peek gives the presenter a chance to deliver input that has arrived.
    if (remove & PM_NOYIELD) return FALSE;
    presenter().wait_input(Clock::now());
    if (!take_ready(&m, filter, min, max, (remove & PM_REMOVE) != 0)) return FALSE;
  }
  if (msg) *msg = m;
  return TRUE;
}

BOOL GetMessage(MSG* msg, HWND filter, UINT min, UINT max) {
  MSG m;
  for (;;) {
    if (take_ready(&m, filter, min, max, true)) break;
    Queue& q = queue();
    bool input_can_come = presenter().wait_input(next_timer_due());
    if (take_ready(&m, filter, min, max, true)) break;
    if (input_can_come || next_timer_due()) {
      q.fruitless_waits = 0;
      continue;
    }
    if (++q.fruitless_waits >= kMaxFruitlessWaits) {
      q.fruitless_waits = 0;
      give_up_waiting();
      m = MSG{nullptr, WM_NULL, 0, 0, now_ms(), {}, 0};
      break;
    }
  }
  queue().fruitless_waits = 0;
  if (msg) *msg = m;
  return m.message == WM_QUIT ? FALSE : TRUE;
}

void PumpPendingMessages() {
  MSG m;
  while (take_ready(&m, nullptr, 0, 0, true)) {
    if (m.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  UINT char_msg = msg->message == WM_KEYDOWN ? WM_CHAR : msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : 0;
  WPARAM typed = msg->lPrivate;
  // Ctrl with a letter types its control character (Ctrl+X is 24), as the keyboard's layout does.
  bool ctrl_letter = msg->message == WM_KEYDOWN && msg->wParam >= 'A' && msg->wParam <= 'Z' &&
                     GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0;
  if (typed == 0 && ctrl_letter) typed = msg->wParam - 'A' + 1;
  if (!char_msg || typed == 0 || (msg->hwnd && !IsWindow(msg->hwnd))) return FALSE;
  // The character comes next, before input that followed the key (its release, a modifier's
  // release), as posted messages come before input on Windows.
  queue().posted.push_front(Posted{MSG{msg->hwnd, char_msg, typed, msg->lParam, now_ms(), msg->pt, 0}});
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  if (!msg->hwnd) return 0;
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

short GetKeyState(int vk) { return queue().keys[vk & 0xFF] ? static_cast<short>(0x8000) : 0; }

std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, UINT elapse_ms, TIMERPROC proc) {
  if (hwnd && !IsWindow(hwnd)) return 0;
  Queue& q = queue();
  // A timer without a window keeps the id it was given when that names one of its kind, which it
  // then replaces; otherwise it gets a new id.
  if (!hwnd && std::none_of(q.timers.begin(), q.timers.end(), [id](const Timer& t) { return !t.hwnd && t.id == id; }))
    id = q.next_timer_id++;
  auto interval = std::chrono::milliseconds(std::max<UINT>(elapse_ms, 10));
  for (Timer& t : q.timers)
    if (t.hwnd == hwnd && t.id == id) {
      t.interval = interval, t.due = Clock::now() + interval, t.proc = proc;
      return id ? id : 1;
    }
  q.timers.push_back(Timer{hwnd, id, interval, Clock::now() + interval, proc});
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, std::uintptr_t id) {
  auto& t = queue().timers;
  auto it = std::find_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd && x.id == id; });
  if (it == t.end()) return FALSE;
  t.erase(it);
  return TRUE;
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, msg, wp, lp);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return proc ? proc(hwnd, msg, wp, lp) : DefWindowProc(hwnd, msg, wp, lp);
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: return TRUE;
    case WM_SETTEXT:
      w->text = lp ? reinterpret_cast<const char*>(lp) : "";
      if (w->top_level()) presenter().window_text_changed(hwnd);
      InvalidateRect(hwnd);
      return TRUE;
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_GETTEXT: {
      if (wp == 0 || !lp) return 0;
      return static_cast<LRESULT>(chars::copy_to_buffer(w->text, reinterpret_cast<char*>(lp), wp));
    }
    case WM_SETFONT:
      w->font = reinterpret_cast<HFONT>(wp);
      if (LOWORD(static_cast<std::uintptr_t>(lp))) InvalidateRect(hwnd);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_SETICON: {
      // Kept for WM_GETICON; the answer is the icon replaced.
      if (wp > ICON_BIG) return 0;
      std::intptr_t previous = w->icons[wp];
      w->icons[wp] = lp;
      return previous;
    }
    case WM_GETICON: return wp <= ICON_BIG ? w->icons[wp] : 0;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_WINDOWPOSCHANGED:
      if (lp) SendMoveAndSize(hwnd, *reinterpret_cast<const WINDOWPOS*>(lp));
      return 0;
    case WM_CANCELMODE:
      // Modes end: a menu loop, and the mouse held by this window.
      EndMenu();
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_SYSCOMMAND:
      if ((wp & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_KEYDOWN:
      // F1 asks the active window for help, as the class library's help filter does.
      if (wp == VK_F1) {
        HWND active = GetActiveWindow();
        if (active) SendMessage(active, WM_COMMANDHELP, 0, 0);
      }
      return 0;
    case WM_GETDLGCODE: return 0;
    case WM_MOUSEACTIVATE: return 1;
    case WM_ACTIVATE:
      // An activated window takes the focus, unless it is already inside it.
      if (LOWORD(static_cast<std::uintptr_t>(wp)) != 0 && GetActiveWindow() == hwnd) {
        HWND f = GetFocus();
        if (!f || (f != hwnd && !IsChild(hwnd, f))) SetFocus(hwnd);
      }
      return 0;
    default: return 0;
  }
}

}  // namespace tvx
