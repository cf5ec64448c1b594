/*
 * Runs the tab control: window_proc attaches a TabControl to the window and hands it the TCM_*
 * messages and the user's input. The labels and the selected index are the main state; tab
 * positions are not stored but measured from the labels and the window's font when asked for.
 * Clicks and arrow keys go through user_select, which involves the parent, while TCM_SETCURSEL
 * sets the index directly.
 */
#include "platform/user/controls/tab_control.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/user/font_metrics.h"
#include "common/code_page.h"

namespace tvx {
namespace {

constexpr int kTabPadding = 8;  // pixels on each side of a label

// The halves are read as signed shorts, so a point left of or above the client area stays
// negative.
POINT point_of(LPARAM lp) {
  auto v = static_cast<std::uintptr_t>(lp);
  return POINT{static_cast<short>(LOWORD(v)), static_cast<short>(HIWORD(v))};
}

HFONT font_of(HWND hwnd) { return reinterpret_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0)); }

}  // namespace

TabControl* TabControl::of(HWND hwnd) { return GetWindowExtra<TabControl>(hwnd); }

LRESULT TabControl::window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) SetWindowExtra(hwnd, std::make_unique<TabControl>());
  TabControl* t = of(hwnd);
  if (!t) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(t->labels_.size());
    case TCM_INSERTITEM: return t->insert_item(hwnd, wp, lp);
    case TCM_GETITEM: return t->get_item(wp, lp);
    case TCM_DELETEALLITEMS: return t->delete_all(hwnd);
    case TCM_GETITEMRECT: return t->get_item_rect(hwnd, wp, lp);
    case TCM_GETCURSEL: return t->selected_;
    case TCM_SETCURSEL: return t->set_cur_sel(hwnd, wp);
    case TCM_HITTEST: return t->hit_test(hwnd, lp);
    case WM_LBUTTONDOWN: return t->on_button_down(hwnd, lp);
    case WM_KEYDOWN: return t->on_key_down(hwnd, wp);
    case WM_SETFOCUS: return t->on_focus(hwnd, true);
    case WM_KILLFOCUS: return t->on_focus(hwnd, false);
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_CREATE: return t->on_create(hwnd);
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

LRESULT TabControl::on_create(HWND hwnd) {
  // A common control asks its parent which form its notifications take, as the platform's do.
  if (HWND parent = GetParent(hwnd)) SendMessage(parent, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(hwnd), NF_QUERY);
  // The parent may destroy the window while it answers; -1 from WM_CREATE makes the creation fail.
  return IsWindow(hwnd) ? 0 : -1;
}

// Adds up the widths of the tabs before this one. With labels 30 and 40 pixels wide, tab 0 spans 0
// to 46 and tab 1 spans 46 to 102.
RECT TabControl::tab_rect(HWND hwnd, int index) const {
  if (index < 0 || index >= static_cast<int>(labels_.size())) return RECT{};
  RECT client{};
  GetClientRect(hwnd, &client);
  HFONT font = font_of(hwnd);
  int x = 0;
  // Needs no end test: index was checked above, so the loop returns when it reaches it.
  for (int i = 0;; ++i) {
    int width = TextWidth(font, labels_[static_cast<std::size_t>(i)]) + 2 * kTabPadding;
    if (i == index) return RECT{x, 0, x + width, client.bottom};
    x += width;
  }
}

// Each tab_rect call measures from the first tab again, so the cost grows with the square of the
// number of tabs.
int TabControl::tab_at(HWND hwnd, POINT client) const {
  for (int i = 0; i < static_cast<int>(labels_.size()); ++i)
    if (tab_rect(hwnd, i).contains(client)) return i;
  return -1;
}

LRESULT TabControl::insert_item(HWND hwnd, WPARAM wp, LPARAM lp) {
  const auto* item = reinterpret_cast<const TCITEM*>(lp);
  if (!item) return -1;
  // A position past the end appends.
  std::size_t at = std::min(static_cast<std::size_t>(wp), labels_.size());
  labels_.insert(labels_.begin() + static_cast<std::ptrdiff_t>(at),
                 (item->mask & TCIF_TEXT) && item->pszText ? item->pszText : "");
  // Keeps the selection on the same tab: with tab 1 selected, an insert at 0 makes it 2. In an
  // empty control -1 stays below at, and the next line selects the first tab.
  if (selected_ >= static_cast<int>(at)) ++selected_;
  if (selected_ < 0) selected_ = 0;
  InvalidateRect(hwnd);
  return static_cast<LRESULT>(at);
}

// Only the text is filled in, and only if the mask asks for it and there is a buffer; the other
// fields are left as the caller set them.
LRESULT TabControl::get_item(WPARAM wp, LPARAM lp) const {
  auto* item = reinterpret_cast<TCITEM*>(lp);
  if (!item || wp >= labels_.size()) return FALSE;
  if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0) {
    const std::string& label = labels_[wp];
    chars::copy_to_buffer(label, item->pszText, static_cast<std::size_t>(item->cchTextMax));
  }
  return TRUE;
}

LRESULT TabControl::delete_all(HWND hwnd) {
  labels_.clear();
  selected_ = -1;
  InvalidateRect(hwnd);
  return TRUE;
}

LRESULT TabControl::get_item_rect(HWND hwnd, WPARAM wp, LPARAM lp) const {
  auto* out = reinterpret_cast<RECT*>(lp);
  if (!out || wp >= labels_.size()) return FALSE;
  *out = tab_rect(hwnd, static_cast<int>(wp));
  return TRUE;
}

LRESULT TabControl::set_cur_sel(HWND hwnd, WPARAM wp) {
  int previous = selected_;
  // wp is unsigned, so a -1 sent by the caller is a huge value here and is refused, leaving the
  // selection as it was.
  if (wp >= labels_.size()) return -1;
  if (selected_ != static_cast<int>(wp)) {
    selected_ = static_cast<int>(wp);
    InvalidateRect(hwnd);
  }
  return previous;
}

LRESULT TabControl::hit_test(HWND hwnd, LPARAM lp) const {
  auto* info = reinterpret_cast<TCHITTESTINFO*>(lp);
  if (!info) return -1;
  int index = tab_at(hwnd, info->pt);
  info->flags = index < 0 ? 1 /* TCHT_NOWHERE */ : 6 /* TCHT_ONITEM */;
  return index;
}

// The order matters: the parent is asked while selected_ still holds the old tab, and told once it
// holds the new one. Picking the tab already selected sends nothing.
bool TabControl::user_select(HWND hwnd, int index) {
  if (index < 0 || index >= static_cast<int>(labels_.size()) || index == selected_) return false;
  NMHDR asking{};
  asking.code = TCN_SELCHANGING;
  if (NotifyParentEx(hwnd, &asking)) return false;
  // The parent may have destroyed the window while it was asked, and this object belongs to the
  // window, so no member may be touched after that.
  if (!IsWindow(hwnd)) return false;
  selected_ = index;
  InvalidateRect(hwnd);
  NMHDR told{};
  told.code = TCN_SELCHANGE;
  NotifyParentEx(hwnd, &told);
  return true;
}

LRESULT TabControl::on_button_down(HWND hwnd, LPARAM lp) {
  int index = tab_at(hwnd, point_of(lp));
  // A click beyond the last tab neither takes the focus nor changes the selection.
  if (index < 0) return 0;
  SetFocus(hwnd);
  user_select(hwnd, index);
  return 0;
}

LRESULT TabControl::on_key_down(HWND hwnd, WPARAM wp) {
  // There is no wrapping at the ends: left of tab 0 gives -1 and right of the last gives the
  // count, and user_select refuses both.
  if (wp == VK_LEFT) user_select(hwnd, selected_ - 1);
  else if (wp == VK_RIGHT) user_select(hwnd, selected_ + 1);
  return 0;
}

LRESULT TabControl::on_focus(HWND hwnd, bool focused) {
  focused_ = focused;
  InvalidateRect(hwnd);
  return 0;
}

void RegisterTabControlClass() { RegisterClass(kTabControlClass, &TabControl::window_proc); }

}  // namespace tvx
