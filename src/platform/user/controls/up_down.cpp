// The up-down control: range and position, and the steps the user asks for with arrows and keys.
#include "platform/user/controls/up_down.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "platform/user/builtin_classes.h"
#include "platform/user/controls/control_args.h"

namespace tvx {
namespace {

LRESULT create_up_down(HWND hwnd) {
  SetWindowExtra(hwnd, std::make_unique<UpDown>(hwnd));
  return TRUE;
}

// The width of the arrows beside a buddy when the control was made 0 wide.
constexpr int kDefaultWidth = 16;

// Buddies and the window procedures they had before the up-down control subclassed them.
struct Subclass {
  HWND up_down = nullptr;
  WNDPROC original = nullptr;
};
std::unordered_map<HWND, Subclass>& subclassed() {
  static std::unordered_map<HWND, Subclass> m;
  return m;
}

LRESULT BuddyProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto it = subclassed().find(hwnd);
  if (it == subclassed().end()) return DefWindowProc(hwnd, msg, wp, lp);
  // A copy, not the iterator: the step a key sets off can run handlers that change the map, and
  // the entry is erased below while the original procedure is still needed.
  Subclass sc = it->second;
  if (msg == WM_KEYDOWN) {
    if (UpDown* ud = GetWindowExtra<UpDown>(sc.up_down); ud && ud->buddy_key(wp)) return 0;
  }
  if (msg == WM_NCDESTROY) {
    // The entry goes with the window, as a later window could get the same handle and be taken for
    // subclassed.
    subclassed().erase(hwnd);
    SetWindowLongPtr(hwnd, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(sc.original));
  }
  return CallWindowProc(sc.original, hwnd, msg, wp, lp);
}

void subclass(HWND buddy, HWND up_down) {
  if (!buddy || !IsWindow(buddy)) return;
  auto& m = subclassed();
  // Already subclassed: only the owner changes. Reading the procedure again would store BuddyProc
  // as its own original, and CallWindowProc would then recurse without end.
  if (auto it = m.find(buddy); it != m.end()) {
    it->second.up_down = up_down;
    return;
  }
  auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtr(buddy, GWL_WNDPROC));
  m[buddy] = Subclass{up_down, original};
  SetWindowLongPtr(buddy, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(&BuddyProc));
}

void unsubclass(HWND buddy, HWND up_down) {
  auto& m = subclassed();
  auto it = m.find(buddy);
  // Another up-down control may have taken the buddy over since; then the entry belongs to that
  // one and stays.
  if (it == m.end() || it->second.up_down != up_down) return;
  if (IsWindow(buddy)) SetWindowLongPtr(buddy, GWL_WNDPROC, reinterpret_cast<std::intptr_t>(it->second.original));
  m.erase(it);
}

// A number as the buddy shows it: decimal with thousands separators, or hexadecimal.
std::string format_number(int value, int base, bool thousands) {
  char buf[32];
  if (base == 16) {
    std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(value));
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%d", value);
  std::string s = buf;
  if (!thousands) return s;
  std::size_t first = s[0] == '-' ? 1 : 0;
  // Works from the right, so the places still to come do not move: 1234567 becomes 1234,567 and
  // then 1,234,567. A sign is not counted as a digit, so -123 gets no comma.
  for (std::size_t i = s.size(); i > first + 3; i -= 3) s.insert(i - 3, ",");
  return s;
}

// Separators and spaces are dropped wherever they stand, so 1,234 reads as 1234. On failure *value
// is left as it was. In base 16 strtol takes the 0x prefix that format_number writes.
bool parse_number(std::string text, int base, int* value) {
  std::string digits;
  for (char c : text)
    if (c != ',' && c != ' ') digits += c;
  // strtol would stop at the terminator of an empty string and so pass the check below as 0.
  if (digits.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(digits.c_str(), &end, base);
  if (*end != '\0') return false;
  *value = static_cast<int>(v);
  return true;
}

}  // namespace

DWORD UpDown::style() const { return static_cast<DWORD>(GetWindowLongPtr(hwnd_, GWL_STYLE)); }

bool UpDown::horizontal() const { return (style() & UDS_HORZ) != 0; }

// The range may be inverted, as by default (100 down to 0), while std::clamp needs the lower bound
// first: 150 gives 100 and -5 gives 0.
int UpDown::clamp(int pos) const { return std::clamp(pos, std::min(min_, max_), std::max(min_, max_)); }

// ---- Range and position ----

LRESULT UpDown::set_range(LPARAM packed) {
  // The maximum is in the low word and the minimum in the high word.
  auto v = static_cast<std::uintptr_t>(packed);
  // The casts to short keep the sign: a high word of 0xFFF6 is a minimum of -10, not 65526.
  return set_range32(static_cast<WPARAM>(static_cast<std::intptr_t>(static_cast<short>(HIWORD(v)))),
                     static_cast<short>(LOWORD(v)));
}

LRESULT UpDown::get_range() const {
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(max_), static_cast<WORD>(min_)));
}

LRESULT UpDown::set_range32(WPARAM min, LPARAM max) {
  min_ = static_cast<int>(static_cast<std::intptr_t>(min));
  max_ = static_cast<int>(max);
  pos_ = clamp(pos_);
  InvalidateRect(hwnd_);
  return 0;
}

LRESULT UpDown::get_range32(WPARAM min_out, LPARAM max_out) const {
  if (min_out) *reinterpret_cast<int*>(min_out) = min_;
  if (max_out) *reinterpret_cast<int*>(max_out) = max_;
  return 0;
}

LRESULT UpDown::set_pos(LPARAM pos) {
  return set_pos32(static_cast<short>(LOWORD(static_cast<std::uintptr_t>(pos))));
}

// Goes through get_pos32, so the buddy's text is read afresh and can change pos_; the high word is
// 1 when that text could not be used.
LRESULT UpDown::get_pos() {
  BOOL error = FALSE;
  int pos = static_cast<int>(get_pos32(reinterpret_cast<LPARAM>(&error)));
  return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(pos), error ? 1 : 0));
}

LRESULT UpDown::set_pos32(LPARAM pos) {
  int old = pos_;
  pos_ = clamp(static_cast<int>(pos));
  if (pos_ != old) InvalidateRect(hwnd_);
  // Done even when pos_ is unchanged, since the buddy may hold other text, typed by the user for
  // instance.
  write_buddy();
  return old;
}

LRESULT UpDown::get_pos32(LPARAM error_out) {
  // The position follows the buddy's text; a buddy whose text is no number in the range flags
  // the answer, which is the position all the same. Without a buddy nothing is in error.
  BOOL error = FALSE;
  int value = 0;
  if (buddy_ && IsWindow(buddy_)) {
    error = read_buddy(&value) ? FALSE : TRUE;
    if (!error) pos_ = value;
  }
  if (error_out) *reinterpret_cast<BOOL*>(error_out) = error;
  return pos_;
}

LRESULT UpDown::set_buddy(WPARAM buddy) {
  HWND old = buddy_;
  if (old) unsubclass(old, hwnd_);
  buddy_ = reinterpret_cast<HWND>(buddy);
  if (buddy_ && !IsWindow(buddy_)) buddy_ = nullptr;
  if (buddy_) {
    subclass(buddy_, hwnd_);
    align_with_buddy();
    write_buddy();
  }
  return reinterpret_cast<LRESULT>(old);
}

LRESULT UpDown::set_base(WPARAM base) {
  // 0 is not a valid base, so it tells the caller of a refusal. Otherwise the former base is
  // returned and the buddy is written again: 255 turns into 0x00FF.
  if (base != 10 && base != 16) return 0;
  int old = base_;
  base_ = static_cast<int>(base);
  write_buddy();
  return old;
}

bool UpDown::read_buddy(int* value) const {
  if (!buddy_ || !IsWindow(buddy_)) return false;
  int v = 0;
  if (!parse_number(GetWindowText(buddy_), base_, &v)) return false;
  // A number outside the range is refused, not pulled to the bound, so pos_ keeps its value.
  if (v != clamp(v)) return false;
  *value = v;
  return true;
}

void UpDown::write_buddy() const {
  if (!(style() & UDS_SETBUDDYINT) || !buddy_ || !IsWindow(buddy_)) return;
  const std::string text = format_number(pos_, base_, !(style() & UDS_NOTHOUSANDS));
  // Written only when it differs, as the buddy's change notice would otherwise come for nothing.
  if (GetWindowText(buddy_) != text) SetWindowText(buddy_, text);
}

void UpDown::align_with_buddy() {
  const DWORD s = style();
  // Both windows are moved in the coordinates of one parent, so they have to be siblings.
  if (!(s & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT)) || !buddy_ || GetParent(buddy_) != GetParent(hwnd_)) return;
  RECT b{}, me{};
  GetWindowRect(buddy_, &b);
  GetWindowRect(hwnd_, &me);
  HWND parent = GetParent(hwnd_);
  POINT tl{b.left, b.top};
  if (parent) ScreenToClient(parent, &tl);
  const int width = me.width() > 0 ? me.width() : kDefaultWidth;
  // A buddy 100 wide and arrows made 0 wide end as 84 and 16; a buddy narrower than the arrows
  // shrinks to 0, not below.
  const int buddy_width = std::max(0, b.width() - width);
  // The buddy gives up the arrows' width on their side; the arrows take its height.
  if (s & UDS_ALIGNRIGHT) {
    MoveWindow(buddy_, tl.x, tl.y, buddy_width, b.height());
    MoveWindow(hwnd_, tl.x + buddy_width, tl.y, width, b.height());
  } else {
    MoveWindow(buddy_, tl.x + width, tl.y, buddy_width, b.height());
    MoveWindow(hwnd_, tl.x, tl.y, width, b.height());
  }
}

LRESULT UpDown::on_create(const CREATESTRUCT* cs) {
  // A common control asks its parent which form its notifications take, as the platform's do.
  if (HWND parent = GetParent(hwnd_)) SendMessage(parent, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(hwnd_), NF_QUERY);
  if (!IsWindow(hwnd_)) return -1;
  // UDS_AUTOBUDDY: the window made just before this one is the buddy.
  if (cs && (cs->style & UDS_AUTOBUDDY))
    if (HWND prev = GetWindow(hwnd_, GW_HWNDPREV)) set_buddy(reinterpret_cast<WPARAM>(prev));
  return 0;
}

LRESULT UpDown::on_destroy() {
  if (buddy_) unsubclass(buddy_, hwnd_);
  buddy_ = nullptr;
  return 0;
}

// Up and Down step in both layouts, Left and Right only in a horizontal one. True means the key is
// used up, even when the parent refused the step or the position is at its limit, so the caller
// does not pass it on.
bool UpDown::buddy_key(WPARAM vk) {
  if (!(style() & UDS_ARROWKEYS)) return false;
  bool horz = horizontal();
  Part part = Part::none;
  if (vk == VK_UP || (horz && vk == VK_RIGHT)) part = Part::up;
  else if (vk == VK_DOWN || (horz && vk == VK_LEFT)) part = Part::down;
  if (part == Part::none) return false;
  step(part);
  return true;
}

// ---- Steps ----

bool UpDown::step(Part part) {
  // A copy of the handle, because the parent's handlers and the buddy's text change can destroy
  // this window and the object with it; after each such call IsWindow(self) is asked before a
  // member is touched.
  HWND self = hwnd_;
  // The buddy's text is the position the step starts from.
  if (int v = 0; (style() & UDS_SETBUDDYINT) && read_buddy(&v)) pos_ = v;
  NMUPDOWN nm;
  nm.hdr.code = UDN_DELTAPOS;
  nm.iPos = pos_;
  // The up arrow moves towards the maximum, which lies below the minimum in an inverted range.
  nm.iDelta = (part == Part::up) == (max_ >= min_) ? 1 : -1;
  // Non-zero is the parent's refusal. The result still says only whether the window lives, so a
  // held arrow goes on asking.
  if (NotifyParentEx(self, &nm.hdr) != 0) return IsWindow(self);
  if (!IsWindow(self)) return false;
  int lo = std::min(min_, max_), hi = std::max(min_, max_);
  bool wrap = (style() & UDS_WRAP) != 0;
  // iDelta is read back from the structure, so the parent can have changed it: at 98 in a range of
  // 0 to 100 a delta of 5 gives 103, which ends at 100, or at 0 with UDS_WRAP.
  int target = pos_ + nm.iDelta;
  if (target > hi) target = wrap ? lo : hi;
  else if (target < lo) target = wrap ? hi : lo;
  if (target == pos_) return true;
  pos_ = target;
  InvalidateRect(self);
  write_buddy();
  if (!IsWindow(self)) return false;
  if (HWND parent = GetParent(self)) {
    // Only 16 bits of the position fit here; a parent with a wider range has to ask with
    // UDM_GETPOS32.
    WPARAM wp = MAKELONG(SB_THUMBPOSITION, static_cast<WORD>(pos_));
    SendMessage(parent, horizontal() ? WM_HSCROLL : WM_VSCROLL, wp, reinterpret_cast<LPARAM>(self));
  }
  return IsWindow(self);
}

RECT UpDown::part_rect(Part part) const {
  RECT c{};
  GetClientRect(hwnd_, &c);
  if (part == Part::none) return RECT{};
  if (horizontal())
    return part == Part::up ? RECT{c.width() / 2, 0, c.right, c.bottom} : RECT{0, 0, c.width() / 2, c.bottom};
  return part == Part::up ? RECT{0, 0, c.right, c.height() / 2} : RECT{0, c.height() / 2, c.right, c.bottom};
}

UpDown::Part UpDown::part_at(POINT client) const {
  if (part_rect(Part::up).contains(client)) return Part::up;
  if (part_rect(Part::down).contains(client)) return Part::down;
  return Part::none;
}

void UpDown::end_press() {
  if (pressed_ == Part::none) return;
  // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED, which calls this method again;
  // that call then returns at the top.
  pressed_ = Part::none;
  over_pressed_ = false;
  KillTimer(hwnd_, kRepeatTimer);
  if (GetCapture() == hwnd_) ReleaseCapture();
  InvalidateRect(hwnd_);
}

// ---- The window's own messages ----

LRESULT UpDown::on_get_dlg_code() const { return (style() & UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0; }

LRESULT UpDown::on_key_down(WPARAM vk) {
  if (buddy_key(vk)) return 0;
  return DefWindowProc(hwnd_, WM_KEYDOWN, vk, 0);
}

LRESULT UpDown::on_button_down(LPARAM point) {
  Part part = part_at(control_args::point(point));
  if (part == Part::none) return 0;
  HWND self = hwnd_;
  // A click gives the buddy the focus, as the platform does.
  if (buddy_ && IsWindow(buddy_) && GetFocus() != buddy_) {
    SetFocus(buddy_);
    if (!IsWindow(self)) return 0;
  }
  // Set before the step, whose handlers may end the press, by disabling the control for instance;
  // pressed_ is then none again and no timer is started.
  pressed_ = part;
  over_pressed_ = true;
  SetCapture(self);
  InvalidateRect(self);
  // Holding the arrow repeats the step, first after a pause.
  if (step(part) && pressed_ != Part::none) SetTimer(self, kRepeatTimer, kFirstRepeatMs);
  return 0;
}

LRESULT UpDown::on_mouse_move(LPARAM point) {
  if (pressed_ == Part::none) return 0;
  bool over = part_at(control_args::point(point)) == pressed_;
  if (over != over_pressed_) {
    over_pressed_ = over;
    InvalidateRect(hwnd_);
  }
  return 0;
}

LRESULT UpDown::on_button_up() {
  if (pressed_ == Part::none) return 0;
  HWND self = hwnd_;
  end_press();
  if (HWND parent = GetParent(self)) {
    WPARAM wp = MAKELONG(SB_ENDSCROLL, static_cast<WORD>(pos_));
    SendMessage(parent, horizontal() ? WM_HSCROLL : WM_VSCROLL, wp, reinterpret_cast<LPARAM>(self));
  }
  return 0;
}

LRESULT UpDown::on_timer(WPARAM id) {
  if (id != kRepeatTimer || pressed_ == Part::none) return 0;
  HWND self = hwnd_;
  // Off the arrow the step is skipped but the timer is set again, so repeating resumes when the
  // mouse returns. A false step means the window is gone.
  if (over_pressed_ && !step(pressed_)) return 0;
  // The same id, so this replaces the first wait of 400 ms with the 100 ms rhythm.
  if (IsWindow(self) && pressed_ != Part::none) SetTimer(self, kRepeatTimer, kRepeatMs);
  return 0;
}

LRESULT UpDown::on_capture_changed() {
  end_press();
  return 0;
}

LRESULT UpDown::on_set_focus() {
  has_focus_ = true;
  InvalidateRect(hwnd_);
  return 0;
}

LRESULT UpDown::on_kill_focus() {
  has_focus_ = false;
  InvalidateRect(hwnd_);
  return 0;
}

LRESULT UpDown::on_enable(WPARAM enabled) {
  // A press cannot go on in a disabled control: this stops the repeat timer and gives up the
  // capture.
  if (!enabled) end_press();
  InvalidateRect(hwnd_);
  return 0;
}

// ---- The window procedure ----

LRESULT UpDownProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The object is made here, so messages that come earlier find none and go to DefWindowProc.
  if (msg == WM_NCCREATE) return create_up_down(hwnd);
  UpDown* ud = GetWindowExtra<UpDown>(hwnd);
  if (!ud) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case UDM_SETRANGE: return ud->set_range(lp);
    case UDM_GETRANGE: return ud->get_range();
    case UDM_SETRANGE32: return ud->set_range32(wp, lp);
    case UDM_GETRANGE32: return ud->get_range32(wp, lp);
    case UDM_SETPOS: return ud->set_pos(lp);
    case UDM_GETPOS: return ud->get_pos();
    case UDM_SETPOS32: return ud->set_pos32(lp);
    case UDM_GETPOS32: return ud->get_pos32(lp);
    case UDM_SETBUDDY: return ud->set_buddy(wp);
    case UDM_GETBUDDY: return ud->get_buddy();
    case UDM_SETBASE: return ud->set_base(wp);
    case UDM_GETBASE: return ud->get_base();
    case WM_CREATE: return ud->on_create(reinterpret_cast<const CREATESTRUCT*>(lp));
    case WM_DESTROY: return ud->on_destroy();
    case WM_GETDLGCODE: return ud->on_get_dlg_code();
    case WM_KEYDOWN: return ud->on_key_down(wp);
    case WM_LBUTTONDOWN: return ud->on_button_down(lp);
    // The second press of a double click counts as a press of its own, so quick clicking steps
    // each time.
    case WM_LBUTTONDBLCLK: return ud->on_button_down(lp);
    case WM_MOUSEMOVE: return ud->on_mouse_move(lp);
    case WM_LBUTTONUP: return ud->on_button_up();
    case WM_TIMER: return ud->on_timer(wp);
    case WM_CAPTURECHANGED: return ud->on_capture_changed();
    case WM_SETFOCUS: return ud->on_set_focus();
    case WM_KILLFOCUS: return ud->on_kill_focus();
    case WM_ENABLE: return ud->on_enable(wp);
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

void RegisterUpDownClass() { RegisterClass(kUpDownClass, UpDownProc); }

}  // namespace tvx
