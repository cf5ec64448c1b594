// The popup menu window class.
#include "platform/user/menu_window.h"

#include <algorithm>
#include <memory>

#include "platform/user/builtin_classes.h"
#include "platform/user/menu_layout.h"

namespace tvx {
namespace {

// Each popup level keeps its scroll offset, highlight and close flag in a MenuWindow that is
// attached to its window at WM_NCCREATE and looked up again for later messages. Create fills in
// the menu and geometry once the window exists, then works out from the client height whether the
// items need scrolling. Items are measured in unscrolled menu pixels; view() and scroll_ convert
// these to client pixels for rectangles and back again for hit tests. After Create, the keyboard's
// reveal, the arrows and the timer all change the offset through scroll_to, which clamps it and
// repaints.
constexpr std::uintptr_t kScrollTimer = 1;
constexpr UINT kScrollTickMs = 60;  // a line at each tick while the pointer rests on an arrow

LRESULT MenuWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) SetWindowExtra(hwnd, std::make_unique<MenuWindow>());
  MenuWindow* w = MenuWindow::of(hwnd);
  // Messages sent before WM_NCCREATE find no MenuWindow yet.
  if (!w) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_CLOSE: return w->on_close();
    case WM_SYSCOMMAND: return w->on_sys_command(hwnd, wp, lp);
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_TIMER: return w->on_timer(hwnd, wp);
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

HWND MenuWindow::Create(HMENU menu, const RECT& r, MenuGeometry geometry, int scroll) {
  HWND hwnd = CreateWindowEx(kMenuWindowExStyle, kMenuClass, "", kMenuWindowStyle, r.left, r.top, r.width(),
                             r.height(), nullptr, 0);
  MenuWindow* w = of(hwnd);
  if (!w) return nullptr;
  w->menu_ = menu;
  w->geometry_ = std::move(geometry);
  RECT client{};
  GetClientRect(hwnd, &client);
  w->client_height_ = client.height();
  w->scrolls_ = w->geometry_.height() > w->client_height_;
  // max_scroll() reads geometry_ and client_height_, so both must be set before this clamp.
  w->scroll_ = std::clamp(scroll, 0, w->max_scroll());
  SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(MenuFont()), FALSE);
  ShowWindow(hwnd, SW_SHOWNA);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

MenuWindow* MenuWindow::of(HWND hwnd) { return GetWindowExtra<MenuWindow>(hwnd); }

void MenuWindow::set_highlighted(HWND hwnd, int index, bool reveal_it) {
  // Comes before the equality test, so an item that is already highlighted but scrolled away is
  // still brought back.
  if (reveal_it && index >= 0) reveal(hwnd, static_cast<std::size_t>(index));
  if (index == highlighted_) return;
  highlighted_ = index;
  InvalidateRect(hwnd);
}

// With 500 pixels of items, a client height of 300 and arrows 10 high, the view is 280 and
// max_scroll() is 220.
int MenuWindow::view_height_for(const MenuGeometry& g, int client_height) {
  return g.height() > client_height ? std::max(1, client_height - 2 * MenuScrollArrowHeight()) : client_height;
}

RECT MenuWindow::view() const {
  const int top = scrolls_ ? MenuScrollArrowHeight() : 0;
  return RECT{0, top, geometry_.width(), top + view_height_for(geometry_, client_height_)};
}

int MenuWindow::max_scroll() const {
  return std::max(0, geometry_.height() - view_height_for(geometry_, client_height_));
}

RECT MenuWindow::item_rect(std::size_t i) const {
  RECT r = geometry_.item(i);
  const int dy = view().top - scroll_;
  return RECT{r.left, r.top + dy, r.right, r.bottom + dy};
}

int MenuWindow::item_at(POINT p) const {
  const RECT v = view();
  if (p.x < 0 || p.x >= geometry_.width()) return kNothing;
  if (scrolls_ && p.y < v.top) return p.y >= 0 ? kArrowUp : kNothing;
  if (scrolls_ && p.y >= v.bottom) return p.y < v.bottom + MenuScrollArrowHeight() ? kArrowDown : kNothing;
  if (p.y < v.top || p.y >= v.bottom) return kNothing;
  // The inverse of item_rect: with the view at 10 and a scroll of 60, client y 50 is menu y 100.
  const int i = geometry_.item_at(p.y - v.top + scroll_);
  return i >= 0 ? i : kNothing;
}

void MenuWindow::scroll_to(HWND hwnd, int scroll) {
  scroll = std::clamp(scroll, 0, max_scroll());
  if (scroll == scroll_) return;
  scroll_ = scroll;
  InvalidateRect(hwnd);
}

bool MenuWindow::scroll_line(HWND hwnd, int direction) {
  if (!scrolls_) return false;
  const int before = scroll_;
  if (direction < 0) {
    // The item above the first one shown (or the rest of a half-shown first one) comes into view.
    int first = geometry_.item_at(scroll_);
    // With the scroll at 50 inside an item whose top is 40, this stops at 40; the next call finds
    // top equal to the scroll and takes the item before.
    int top = first >= 0 ? geometry_.item(static_cast<std::size_t>(first)).top : scroll_;
    if (top == scroll_ && first > 0) top = geometry_.item(static_cast<std::size_t>(first - 1)).top;
    scroll_to(hwnd, top);
  } else {
    // The item below the last one shown comes fully into view.
    const int bottom = scroll_ + view_height_for(geometry_, client_height_);
    // bottom is the first pixel below the view, so this finds the item cut off there or, if none
    // is, the next one.
    int last = geometry_.item_at(bottom);
    int target = last >= 0 ? geometry_.item(static_cast<std::size_t>(last)).bottom : geometry_.height();
    scroll_to(hwnd, target - view_height_for(geometry_, client_height_));
  }
  return scroll_ != before;
}

int MenuWindow::scroll_revealing(const MenuGeometry& g, int view_height, int scroll, std::size_t i) {
  // An index past the end leaves the scroll as it was, without clamping.
  if (i >= g.count()) return scroll;
  const RECT r = g.item(i);
  if (r.top < scroll) scroll = r.top;
  else if (r.bottom > scroll + view_height) scroll = r.bottom - view_height;
  return std::clamp(scroll, 0, std::max(0, g.height() - view_height));
}

void MenuWindow::reveal(HWND hwnd, std::size_t i) {
  if (!scrolls_) return;
  scroll_to(hwnd, scroll_revealing(geometry_, view_height_for(geometry_, client_height_), scroll_, i));
}

void MenuWindow::set_arrow_hover(HWND hwnd, int arrow) {
  // Pointer moves within the same arrow end here, so they neither scroll an extra line nor restart
  // the timer.
  if (arrow == arrow_hover_) return;
  arrow_hover_ = arrow;
  if (arrow == kNothing) {
    KillTimer(hwnd, kScrollTimer);
    return;
  }
  scroll_line(hwnd, arrow == kArrowUp ? -1 : 1);
  SetTimer(hwnd, kScrollTimer, kScrollTickMs);
}

LRESULT MenuWindow::on_timer(HWND hwnd, WPARAM id) {
  if (id != kScrollTimer) return 0;
  // At the end of the menu the hover is cleared along with the timer, so a later set_arrow_hover
  // for the same arrow is not taken as unchanged.
  if (arrow_hover_ == kNothing || !scroll_line(hwnd, arrow_hover_ == kArrowUp ? -1 : 1)) {
    KillTimer(hwnd, kScrollTimer);
    arrow_hover_ = kNothing;
  }
  return 0;
}

// Does not pass WM_CLOSE to DefWindowProc, which would destroy the window while the menu loop
// still holds its handle.
LRESULT MenuWindow::on_close() {
  close_requested_ = true;
  return 0;
}

LRESULT MenuWindow::on_sys_command(HWND hwnd, WPARAM wp, LPARAM lp) {
  // The low four bits of a WM_SYSCOMMAND wParam are used by the system, so they are masked off
  // before comparing.
  if ((wp & 0xFFF0) == SC_CLOSE) return on_close();
  return DefWindowProc(hwnd, WM_SYSCOMMAND, wp, lp);
}

void RegisterMenuClass() { RegisterClass(kMenuClass, MenuWindowProc); }

}  // namespace tvx
