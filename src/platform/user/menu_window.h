// The popup menu window class ("#32768"): one window per open level of a tracked menu. It shows
// its menu's items and which one is highlighted; the menu loop (menu_tracker.h) drives it.
#pragma once
#include "platform/user/menu.h"
#include "platform/user/window_record.h"

namespace tvx {

class MenuWindow : public WindowExtra {
 public:
  // Makes and shows the window of one level (without activating it). nullptr on failure.
  static HWND Create(HMENU menu, const RECT& window_rect);
  static MenuWindow* of(HWND hwnd);

  HMENU menu() const { return menu_; }
  int highlighted() const { return highlighted_; }  // item index, -1 for none
  void set_highlighted(HWND hwnd, int index);
  // The close box or a presenter asked the window to close: the menu loop dismisses the menu.
  bool close_requested() const { return close_requested_; }

  LRESULT on_close();
  LRESULT on_sys_command(HWND hwnd, WPARAM wp, LPARAM lp);

 private:
  HMENU menu_ = nullptr;
  int highlighted_ = -1;
  bool close_requested_ = false;
};

}  // namespace tvx
