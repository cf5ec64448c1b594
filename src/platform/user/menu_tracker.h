// The menu loop of TrackPopupMenu: the open levels of one popup menu, the keyboard and mouse
// input that moves in them, and the choice or dismissal that ends the loop.
#pragma once
#include <string>
#include <vector>

#include "platform/user/menu.h"
#include "platform/user/menu_geometry.h"

namespace tvx {

class MenuTracker {
 public:
  MenuTracker(HMENU menu, UINT flags, HWND owner);
  ~MenuTracker();
  MenuTracker(const MenuTracker&) = delete;
  MenuTracker& operator=(const MenuTracker&) = delete;

  // The tracker whose loop runs, or nullptr.
  static MenuTracker* active();

  // Opens the menu at the point and runs the loop; the chosen command id, 0 when dismissed.
  UINT run(POINT at);

  std::vector<TrackedMenuLevel> state() const;
  MenuPathResult choose_path(const std::vector<std::string>& path);
  // Asks the menu to close, through the queue, as its window's close box would.
  void request_dismiss();

  // EndMenu: the loop ends as a dismissal does.
  void end() { finish(0); }

 private:
  struct Hit {
    int level = -1;
    int item = -1;
  };

  // A level's window at its place, scrolled by scroll pixels.
  bool open_level(HMENU menu, const RECT& rect, MenuGeometry geometry, int scroll = 0);
  // Where a submenu of the item would open, and how it is measured.
  RECT submenu_rect(size_t level, int item, const MenuGeometry& sub) const;
  // The screen rectangle of an item of an open level, where it stands now.
  RECT item_screen_rect(size_t level, size_t item) const;
  bool open_submenu(size_t level, int item, bool highlight_first);
  void close_after(size_t level);
  void close_all();
  bool levels_alive() const;

  void on_key_down(const MSG& m);
  void on_char(const MSG& m);
  void on_mouse(const MSG& m);
  void move_highlight(bool down);
  // Home, End, Page Up and Page Down: the first, the last, or the item a view further.
  void jump_highlight(UINT vk);
  void activate(size_t level, int item, bool by_keyboard);
  Hit hit(POINT screen) const;
  void hover(const Hit& h);
  void finish(UINT chosen);

  const struct MenuItem* item_at(size_t level, int item) const;
  RECT window_rect(size_t level) const;
  // The points a path's clicks go to: each level where it is, or will be once the click before
  // has opened it. refused: the last item is greyed or a submenu.
  // An item out of view is scrolled into view first (the open levels now, a submenu as it
  // opens), as the arrows would bring it.
  bool predict_path(const std::vector<std::string>& path, std::vector<POINT>* clicks, bool* refused);

  // Tells the owner of the highlighted item when it changed since it was last told.
  void tell_selection();
  bool notifies() const { return !(flags_ & TPM_NONOTIFY); }

  HMENU menu_;
  UINT flags_;
  HMENU told_menu_ = nullptr;  // the highlight the owner was last told of
  int told_item_ = -1;
  HWND owner_;
  std::vector<HWND> levels_;  // one window per open level, outermost first
  bool done_ = false;
  UINT chosen_ = 0;
  MenuTracker* previous_ = nullptr;
  // The submenus the path of choose_path will open, and the scroll each opens with.
  struct Pending {
    HMENU menu;
    int scroll;
  };
  std::vector<Pending> pending_;
};

}  // namespace tvx
