// The popup menu window class ("#32768"): one window per open level of a tracked menu. It shows
// its menu's items and which one is highlighted; the menu loop (menu_tracker.h) drives it.
//
// A menu taller than the desktop shows part of its items between two scroll arrows, as the
// platform's menus do: the pointer resting on an arrow (or a click on it) scrolls a line at a
// time, and the keyboard's moves bring the highlighted item into view.
#pragma once
#include "platform/user/menu.h"
#include "platform/user/menu_geometry.h"
#include "platform/user/window_record.h"

namespace tvx {

class MenuWindow : public WindowExtra {
 public:
  // What lies at a point of the client area besides an item (item_at gives an index >= 0).
  static constexpr int kNothing = -1;
  static constexpr int kArrowUp = -2;
  static constexpr int kArrowDown = -3;

  // Makes and shows the window of one level (without activating it), scrolled by scroll pixels.
  // nullptr on failure.
  static HWND Create(HMENU menu, const RECT& window_rect, MenuGeometry geometry, int scroll = 0);
  static MenuWindow* of(HWND hwnd);

  HMENU menu() const { return menu_; }
  const MenuGeometry& geometry() const { return geometry_; }
  int highlighted() const { return highlighted_; }  // item index, -1 for none
  // reveal: scrolls the item into view (a move by the keyboard).
  void set_highlighted(HWND hwnd, int index, bool reveal = false);

  // Scrolling: whether the items are taller than the view, and by how many pixels they are
  // scrolled up.
  bool scrolls() const { return scrolls_; }
  int scroll() const { return scroll_; }
  // The band of the client area that shows items (between the arrows when there are any).
  RECT view() const;
  // Item i in client coordinates, where it stands now (possibly outside the view).
  RECT item_rect(std::size_t i) const;
  // The item at a client point, or kArrowUp, kArrowDown, kNothing.
  int item_at(POINT client) const;
  // Scrolls a line up (direction < 0) or down; false when already at that end.
  bool scroll_line(HWND hwnd, int direction);
  // Scrolls item i fully into view.
  void reveal(HWND hwnd, std::size_t i);
  // The scroll at which item i of a menu whose view is view_height high is in view, starting
  // from scroll (the least movement): used for a window that is not open yet as well.
  static int scroll_revealing(const MenuGeometry& g, int view_height, int scroll, std::size_t i);
  // The view's height for a window whose client area is client_height high.
  static int view_height_for(const MenuGeometry& g, int client_height);
  // The arrow the pointer rests on (kArrowUp, kArrowDown, or kNothing): it scrolls a line at each
  // tick of a timer while it rests there.
  void set_arrow_hover(HWND hwnd, int arrow);

  // The close box or a presenter asked the window to close: the menu loop dismisses the menu.
  bool close_requested() const { return close_requested_; }

  LRESULT on_close();
  LRESULT on_sys_command(HWND hwnd, WPARAM wp, LPARAM lp);
  LRESULT on_timer(HWND hwnd, WPARAM id);

 private:
  void scroll_to(HWND hwnd, int scroll);
  int max_scroll() const;

  HMENU menu_ = nullptr;
  MenuGeometry geometry_;
  int client_height_ = 0;
  bool scrolls_ = false;
  int scroll_ = 0;
  int arrow_hover_ = kNothing;
  int highlighted_ = -1;
  bool close_requested_ = false;
};

}  // namespace tvx
