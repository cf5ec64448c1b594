// TrackPopupMenu's loop: the keyboard and the mouse belong to the menu until a choice or a
// dismissal; other messages are dispatched as usual.
#include "platform/user/menu_tracker.h"

#include "platform/user/controls/mnemonic.h"
#include "platform/user/input.h"
#include "platform/user/menu_items.h"
#include "platform/user/menu_layout.h"
#include "platform/user/menu_window.h"

namespace tvx {
namespace {

// The tracker whose loop runs, or null. It is returned by reference so that the constructor and
// destructor can assign it.
MenuTracker*& active_tracker() {
  static MenuTracker* t = nullptr;
  return t;
}

RECT desktop_rect() {
  RECT d;
  GetWindowRect(GetDesktopWindow(), &d);
  return d;
}

POINT centre(const RECT& r) { return POINT{r.left + r.width() / 2, r.top + r.height() / 2}; }

// An item "&Copy\tCtrl+C" answers to its full text, to "Copy\tCtrl+C" and to "Copy", but not to
// "&Copy": the accelerator is cut only from the text without its mark.
bool text_matches(const MenuItem& it, const std::string& name) {
  if (it.separator()) return false;
  if (it.text == name) return true;
  std::string shown = ParseMnemonic(it.text).display;
  return shown == name || shown.substr(0, shown.find('\t')) == name;
}

// With duplicate texts the first item wins.
int find_item(HMENU menu, const std::string& name) {
  const MenuHandle* m = FindMenu(menu);
  if (!m) return -1;
  for (size_t i = 0; i < m->items.size(); ++i)
    if (text_matches(m->items[i], name)) return static_cast<int>(i);
  return -1;
}

bool is_key_message(UINT msg) { return msg >= WM_KEYDOWN && msg <= WM_SYSCHAR; }
// Middle-button and wheel messages are numbered above this range, so the loop dispatches them like
// any other message.
bool is_mouse_message(UINT msg) { return msg >= WM_MOUSEMOVE && msg <= WM_RBUTTONDBLCLK; }

}  // namespace

// Construction makes this the active tracker, so the object must live exactly as long as its loop.
MenuTracker::MenuTracker(HMENU menu, UINT flags, HWND owner) : menu_(menu), flags_(flags), owner_(owner) {
  previous_ = active_tracker();
  active_tracker() = this;
}

// The windows close while this tracker is still the active one; only then is the earlier value put
// back.
MenuTracker::~MenuTracker() {
  close_all();
  active_tracker() = previous_;
}

MenuTracker* MenuTracker::active() { return active_tracker(); }

// Runs the whole life of the menu: tells the owner, measures and opens the first level, pumps
// messages until done_ is set or a level dies, then closes everything. Returns the chosen id, or 0
// for a dismissal or a menu that could not open.
UINT MenuTracker::run(POINT at) {
  // The owner hears of the loop in the platform's order; any of these may end it (EndMenu).
  if (notifies()) {
    SendMessage(owner_, WM_ENTERMENULOOP, TRUE, 0);
    // SendMessage runs the owner's handler before it returns, so done_ has to be tested again
    // before each further message.
    if (!done_) SendMessage(owner_, WM_INITMENU, reinterpret_cast<WPARAM>(menu_), 0);
    if (!done_) SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu_), 0);
    if (done_) {
      SendMessage(owner_, WM_EXITMENULOOP, TRUE, 0);
      return 0;
    }
  }
  // Looked up and measured only after the owner's handlers have run, since they may have added
  // items or destroyed the menu.
  const MenuHandle* handle = FindMenu(menu_);
  if (!handle) return 0;
  MenuGeometry geometry(*handle);
  const RECT where = PlacePopupMenu(MenuWindowSize(geometry, desktop_rect()), at, flags_, desktop_rect());
  if (!open_level(menu_, where, std::move(geometry))) return 0;
  // The menu takes the keyboard; when no window could receive keys it takes the focus itself.
  if (!GetFocus() && !GetActiveWindow()) SetFocus(levels_[0]);
  bool idle_told = false;
  while (!done_) {
    // Tested on every turn because a dispatched message can destroy or close a level, and the
    // handlers below use their windows without a null test.
    if (!levels_alive()) break;
    // A dispatched handler may have taken or released the capture. Without it, a press outside the
    // menu would go to the window there and not dismiss the menu.
    if (GetCapture() != levels_[0]) SetCapture(levels_[0]);
    // The queue ran empty: the owner hears the loop is idle, once until the next message.
    if (notifies() && !idle_told && !PeekMessage(nullptr, nullptr, 0, 0, PM_NOREMOVE)) {
      // Set before sending, and the loop starts over afterwards: the owner's handler may have
      // posted messages, ended the loop or closed a level.
      idle_told = true;
      SendMessage(owner_, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(levels_[0]));
      continue;
    }
    idle_told = false;
    MSG m;
    // GetMessage returns 0 for WM_QUIT. It is posted again so that the loop outside this one sees
    // it too, and the menu ends without a choice.
    if (!GetMessage(&m, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    // Key presses and characters are picked out first; the range test after them then swallows
    // what is left of the key messages, so the focused window never sees half a keystroke.
    if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) on_key_down(m);
    else if (m.message == WM_CHAR || m.message == WM_SYSCHAR) on_char(m);
    else if (is_key_message(m.message)) continue;  // key releases belong to the menu too
    else if (is_mouse_message(m.message)) on_mouse(m);
    else TranslateMessage(&m), DispatchMessage(&m);
    if (!done_ && levels_alive()) tell_selection();
  }
  // A loop that ended because a level died or the program quits counts as a dismissal.
  UINT chosen = done_ ? chosen_ : 0;
  close_all();
  if (notifies() && IsWindow(owner_)) {
    // Closing: a selection of no item in no menu, then the end of the loop.
    SendMessage(owner_, WM_MENUSELECT, MAKELONG(0, 0xFFFF), 0);
    // The owner may destroy itself while handling the message before, so it is tested again.
    if (IsWindow(owner_)) SendMessage(owner_, WM_EXITMENULOOP, TRUE, 0);
  }
  return chosen;
}

// Sends WM_MENUSELECT when the selection differs from the one last told. The loop calls it after
// each handled message, and the remembered menu and item keep plain mouse movement from repeating
// it.
void MenuTracker::tell_selection() {
  if (!notifies()) return;
  // The innermost level with a highlighted item.
  for (auto it = levels_.rbegin(); it != levels_.rend(); ++it) {
    MenuWindow* w = MenuWindow::of(*it);
    // A submenu opened by the mouse has no highlight yet, so its parent's item remains the
    // selection. When a submenu closes, the parent's item is told again because the menu differs.
    if (!w || w->highlighted() < 0) continue;
    if (w->menu() == told_menu_ && w->highlighted() == told_item_) return;
    told_menu_ = w->menu();
    told_item_ = w->highlighted();
    const MenuItem* item = nullptr;
    if (const MenuHandle* m = FindMenu(told_menu_); m && static_cast<size_t>(told_item_) < m->items.size())
      item = &m->items[static_cast<size_t>(told_item_)];
    if (!item) return;
    // A submenu's item is named by its position, a command by its id.
    UINT flags = (item->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR)) | MF_HILITE | (item->popup() ? MF_POPUP : 0);
    // A submenu at position 2 is sent as 2 with MF_POPUP set. Only the low 16 bits of a command id
    // fit in the message.
    UINT named = item->popup() ? static_cast<UINT>(told_item_) : item->id;
    SendMessage(owner_, WM_MENUSELECT, MAKELONG(static_cast<WORD>(named), static_cast<WORD>(flags)),
                reinterpret_cast<LPARAM>(told_menu_));
    return;
  }
}

// One dead or closing level is enough to end the whole menu, and so is having no level at all.
bool MenuTracker::levels_alive() const {
  for (HWND w : levels_) {
    MenuWindow* mw = MenuWindow::of(w);
    if (!mw || mw->close_requested()) return false;
  }
  return !levels_.empty();
}

bool MenuTracker::open_level(HMENU menu, const RECT& rect, MenuGeometry geometry, int scroll) {
  HWND w = MenuWindow::Create(menu, rect, std::move(geometry), scroll);
  // A window that could not be made leaves levels_ as it was.
  if (!w) return false;
  levels_.push_back(w);
  return true;
}

RECT MenuTracker::item_screen_rect(size_t level, size_t item) const {
  const MenuWindow* w = level < levels_.size() ? MenuWindow::of(levels_[level]) : nullptr;
  // An empty rectangle for a level or an item that does not exist.
  if (!w || item >= w->geometry().count()) return RECT{};
  const POINT o = MenuClientOrigin(window_rect(level));
  const RECT r = w->item_rect(item);
  return RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
}

RECT MenuTracker::submenu_rect(size_t level, int item, const MenuGeometry& sub) const {
  return PlaceSubmenu(MenuWindowSize(sub, desktop_rect()), window_rect(level),
                      item_screen_rect(level, static_cast<size_t>(item)), desktop_rect());
}

// Opens the submenu of an item, or keeps it when it is already open, so that moving the mouse
// along the item does not rebuild the window. On true, the submenu is at level + 1.
bool MenuTracker::open_submenu(size_t level, int item, bool highlight_first) {
  const MenuItem* it = item_at(level, item);
  if (!it || !it->popup() || it->greyed() || !IsMenu(it->submenu)) return false;
  // Copied because the owner's handler for WM_INITMENUPOPUP may change the parent's items and
  // leave the item pointer dangling.
  HMENU sub = it->submenu;
  bool open = levels_.size() > level + 1 && MenuWindow::of(levels_[level + 1])->menu() == sub;
  if (!open) {
    // Deeper levels go first, so that the new window is pushed at exactly level + 1.
    close_after(level);
    if (!(flags_ & TPM_NONOTIFY))
      SendMessage(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELONG(static_cast<WORD>(item), 0));
    if (levels_.size() != level + 1) return false;  // the owner's answer changed the menu loop
    // A fresh look-up after the owner was told: it may have filled the submenu just now, or
    // destroyed it.
    const MenuHandle* handle = FindMenu(sub);
    if (!handle) return false;
    MenuGeometry geometry(*handle);
    const RECT where = submenu_rect(level, item, geometry);
    // choose_path has worked out its click points for a certain scroll offset; the submenu must
    // open at that offset or the click would hit another item. If a menu is listed twice, the
    // later entry counts.
    int scroll = 0;
    for (const Pending& p : pending_)
      if (p.menu == sub) scroll = p.scroll;
    if (!open_level(sub, where, std::move(geometry), scroll)) return false;
  }
  if (highlight_first) {
    // Opened from the keyboard: the keys go on in the submenu, at its first item.
    close_after(level + 1);
    // move_highlight works on the innermost level, hence the closing above. From -1 a step down
    // starts at item 0 and passes over leading separators.
    MenuWindow::of(levels_[level + 1])->set_highlighted(levels_[level + 1], -1);
    move_highlight(true);
  }
  return true;
}

// Keeps levels 0 to level and destroys the rest from the innermost outwards: with three open,
// close_after(0) leaves one. Each level leaves the list before its window is destroyed, so
// messages sent meanwhile do not find it there.
void MenuTracker::close_after(size_t level) {
  while (levels_.size() > level + 1) {
    HWND w = levels_.back();
    levels_.pop_back();
    if (IsWindow(w)) DestroyWindow(w);
  }
}

// The destructor calls this again after run has; the empty list makes the second call do nothing.
// The first level is destroyed here because close_after always keeps one.
void MenuTracker::close_all() {
  if (levels_.empty()) return;
  if (GetCapture() == levels_[0]) ReleaseCapture();
  close_after(0);
  HWND first = levels_[0];
  levels_.clear();
  if (IsWindow(first)) DestroyWindow(first);
}

// The pointer is good only until the menu's items change, so it must not be kept across a message
// to the owner.
const MenuItem* MenuTracker::item_at(size_t level, int item) const {
  if (level >= levels_.size() || item < 0) return nullptr;
  MenuWindow* w = MenuWindow::of(levels_[level]);
  const MenuHandle* m = w ? FindMenu(w->menu()) : nullptr;
  if (!m || static_cast<size_t>(item) >= m->items.size()) return nullptr;
  return &m->items[static_cast<size_t>(item)];
}

RECT MenuTracker::window_rect(size_t level) const {
  RECT r{};
  if (level < levels_.size()) GetWindowRect(levels_[level], &r);
  return r;
}

// Keys act on the innermost level. At least one level must be open, or the subtraction wraps
// round.
void MenuTracker::on_key_down(const MSG& m) {
  size_t deepest = levels_.size() - 1;
  int current = MenuWindow::of(levels_[deepest])->highlighted();
  switch (m.wParam) {
    case VK_DOWN: move_highlight(true); break;
    case VK_UP: move_highlight(false); break;
    case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT: jump_highlight(static_cast<UINT>(m.wParam)); break;
    // On an item without a submenu, open_submenu refuses and the key does nothing.
    case VK_RIGHT: if (current >= 0) open_submenu(deepest, current, true); break;
    // Closes only the innermost level; in the first level there is nothing to go back to.
    case VK_LEFT: if (deepest > 0) close_after(deepest - 1); break;
    case VK_RETURN: if (current >= 0) activate(deepest, current, true); break;
    // Goes back one level at a time and dismisses the menu only from the first.
    case VK_ESCAPE: deepest > 0 ? close_after(deepest - 1) : finish(0); break;
    case VK_MENU:
    case VK_F10: finish(0); break;
    default: TranslateMessage(&m); break;  // letters come back as characters: the access keys
  }
}

void MenuTracker::on_char(const MSG& m) {
  size_t deepest = levels_.size() - 1;
  MenuWindow* w = MenuWindow::of(levels_[deepest]);
  const MenuHandle* menu = FindMenu(w->menu());
  if (!menu) return;
  std::vector<int> matches;
  for (size_t i = 0; i < menu->items.size(); ++i)
    if (!menu->items[i].separator() && MnemonicMatches(ParseMnemonic(menu->items[i].text), static_cast<DWORD>(m.wParam)))
      matches.push_back(static_cast<int>(i));
  if (matches.empty()) return;
  if (matches.size() == 1) {
    // Highlighted before it is activated, so a greyed item shows as selected although activate
    // refuses it and the menu stays open.
    w->set_highlighted(levels_[deepest], matches[0]);
    activate(deepest, matches[0], true);
    return;
  }
  // Several items share the key: each press highlights the next of them.
  int next = matches[0];
  // With matches 1 and 4, a highlight on 1 moves to 4; from 4 no later match exists and the choice
  // stays at 1.
  for (int i : matches)
    if (i > w->highlighted()) {
      next = i;
      break;
    }
  w->set_highlighted(levels_[deepest], next);
}

void MenuTracker::move_highlight(bool down) {
  size_t deepest = levels_.size() - 1;
  MenuWindow* w = MenuWindow::of(levels_[deepest]);
  const MenuHandle* menu = FindMenu(w->menu());
  if (!menu || menu->items.empty()) return;
  auto n = static_cast<int>(menu->items.size());
  // With no highlight, the start lies just outside the list, so the first step lands on item 0
  // going down or on n - 1 going up.
  int from = w->highlighted() >= 0 ? w->highlighted() : (down ? -1 : n);
  // Separators are passed over; greyed items are highlighted, they only refuse to be chosen.
  for (int step = 1; step <= n; ++step) {
    // The remainder of a negative number is negative, so n is added and the remainder taken again:
    // with 5 items, up from 0 gives -1, then 4. At most n steps are made, so a menu of separators
    // alone ends the loop without a highlight.
    int i = (((from + (down ? step : -step)) % n) + n) % n;
    if (!menu->items[static_cast<size_t>(i)].separator()) {
      w->set_highlighted(levels_[deepest], i, true);
      return;
    }
  }
}

// Home, End and the page keys choose a target, then pass over separators in one direction. Unlike
// move_highlight, the search does not wrap.
void MenuTracker::jump_highlight(UINT vk) {
  size_t deepest = levels_.size() - 1;
  MenuWindow* w = MenuWindow::of(levels_[deepest]);
  const MenuHandle* menu = FindMenu(w->menu());
  if (!menu || menu->items.empty()) return;
  const auto n = static_cast<int>(menu->items.size());
  const MenuGeometry& g = w->geometry();
  int target = 0, step = 1;
  if (vk == VK_HOME) {
    target = 0, step = 1;
  } else if (vk == VK_END) {
    target = n - 1, step = -1;
  } else {
    // A view further up or down from the highlighted item (or from the view's edge).
    const int from = w->highlighted() >= 0 ? w->highlighted() : (vk == VK_NEXT ? 0 : n - 1);
    const RECT r = g.item(static_cast<size_t>(from));
    const int page = std::max(1, w->view().height());
    // With a page of 100 and an item at 40, page down aims at 140; if the items are only 120 high,
    // it stops at 119, inside the last one. Page up stops at 0.
    const int y = vk == VK_NEXT ? std::min(g.height() - 1, r.top + page) : std::max(0, r.top - page);
    target = std::max(0, g.item_at(y));
    step = vk == VK_NEXT ? -1 : 1;  // a separator there gives way to the item before it
  }
  for (int i = target; i >= 0 && i < n; i += step)
    if (!menu->items[static_cast<size_t>(i)].separator()) {
      w->set_highlighted(levels_[deepest], i, true);
      return;
    }
}

// Chooses a command or opens a submenu. From the keyboard the submenu gets its first item
// highlighted. Greyed items are refused here, greyed submenus in open_submenu.
void MenuTracker::activate(size_t level, int item, bool by_keyboard) {
  const MenuItem* it = item_at(level, item);
  if (!it || it->separator()) return;
  if (it->popup()) {
    open_submenu(level, item, by_keyboard);
    return;
  }
  if (!it->greyed()) finish(it->id);
}

MenuTracker::Hit MenuTracker::hit(POINT screen) const {
  // Innermost first, because a submenu's window may cover part of its parent and must win there.
  for (size_t level = levels_.size(); level-- > 0;) {
    RECT wr = window_rect(level);
    if (!wr.contains(screen)) continue;
    const POINT o = MenuClientOrigin(wr);
    const int at = MenuWindow::of(levels_[level])->item_at(POINT{screen.x - o.x, screen.y - o.y});
    return Hit{static_cast<int>(level), at};
  }
  return Hit{};
}

// Needs a hit inside a level. The level under the pointer gets the highlight, and whatever was
// open beyond it is opened, kept or closed to match.
void MenuTracker::hover(const Hit& h) {
  auto level = static_cast<size_t>(h.level);
  MenuWindow* w = MenuWindow::of(levels_[level]);
  // Resting on a scroll arrow scrolls; anywhere else it stops.
  w->set_arrow_hover(levels_[level], h.item == MenuWindow::kArrowUp || h.item == MenuWindow::kArrowDown
                                         ? h.item
                                         : MenuWindow::kNothing);
  if (h.item < 0) return;
  const MenuItem* it = item_at(level, h.item);
  if (!it) return;
  // Over a separator the highlight is cleared, not left on the item the pointer came from.
  MenuWindow::of(levels_[level])->set_highlighted(levels_[level], it->separator() ? -1 : h.item);
  // Opened without a highlight, since the pointer is still on the parent's item. Any other item
  // closes the submenu of its neighbour.
  if (it->popup() && !it->greyed()) open_submenu(level, h.item, false);
  else close_after(level);
}

void MenuTracker::on_mouse(const MSG& m) {
  auto v = static_cast<std::uintptr_t>(m.lParam);
  // The casts keep the sign: with the capture held, a point 5 pixels left of the window arrives as
  // 0xFFFB and must become -5.
  POINT screen{static_cast<short>(LOWORD(v)), static_cast<short>(HIWORD(v))};
  // The coordinates are relative to the window that received the message, which under capture need
  // not be the level beneath the pointer. Screen coordinates let hit test every level.
  if (!ClientToScreen(m.hwnd, &screen)) return;
  Hit h = hit(screen);
  bool right = m.message == WM_RBUTTONUP;
  switch (m.message) {
    case WM_MOUSEMOVE:
      if (h.level >= 0) hover(h);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      // A press outside every level dismisses the menu; inside it highlights and opens.
      if (h.level < 0) {
        // The press is not dispatched either, so the window beneath does not react to it.
        finish(0);
      } else if (h.item == MenuWindow::kArrowUp || h.item == MenuWindow::kArrowDown) {
        // A click on an arrow scrolls a line (the pointer resting there goes on scrolling).
        MenuWindow::of(levels_[static_cast<size_t>(h.level)])
            ->scroll_line(levels_[static_cast<size_t>(h.level)], h.item == MenuWindow::kArrowUp ? -1 : 1);
        hover(h);
      } else {
        hover(h);
      }
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      // Without TPM_RIGHTBUTTON a right press still highlights and opens, but its release chooses
      // nothing.
      if (right && !(flags_ & TPM_RIGHTBUTTON)) break;
      // The choice falls on the release, so a press dragged to another item chooses that one. A
      // release outside is ignored; otherwise the click that brought up the menu could dismiss it
      // at once.
      if (h.level >= 0 && h.item >= 0) {
        const MenuItem* it = item_at(static_cast<size_t>(h.level), h.item);
        if (it && !it->popup() && !it->separator() && !it->greyed()) finish(it->id);
      }
      break;
    default: break;
  }
}

// Only records the result. The windows stay until run leaves its loop, so a handler may go on
// using its level after this call.
void MenuTracker::finish(UINT chosen) {
  chosen_ = chosen;
  done_ = true;
}

std::vector<TrackedMenuLevel> MenuTracker::state() const {
  std::vector<TrackedMenuLevel> out;
  for (size_t level = 0; level < levels_.size(); ++level) {
    MenuWindow* w = MenuWindow::of(levels_[level]);
    // A level whose window has gone is left out, so an index in the result need not be the level's
    // number.
    if (!w) continue;
    TrackedMenuLevel l;
    l.window = levels_[level];
    l.menu = w->menu();
    if (const MenuHandle* m = FindMenu(w->menu())) {
      l.items.reserve(m->items.size());
      for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& it = m->items[i];
        TrackedMenuItem t;
        t.text = it.text;
        t.id = it.popup() || it.separator() ? 0 : it.id;
        t.separator = it.separator();
        t.popup = it.popup();
        t.checked = it.checked();
        t.greyed = it.greyed();
        t.highlighted = static_cast<int>(i) == w->highlighted();
        // Items scrolled out of view are given a rectangle too, which may lie outside the window.
        t.rect = item_screen_rect(level, i);
        l.items.push_back(std::move(t));
      }
    }
    out.push_back(std::move(l));
  }
  return out;
}

// Works out every click point before a click is given, so a path that does not exist produces no
// clicks. It follows the path through levels already open and through submenus that the earlier
// clicks will open, computing where those will lie.
bool MenuTracker::predict_path(const std::vector<std::string>& path, std::vector<POINT>* clicks, bool* refused) {
  if (path.empty() || levels_.empty()) return false;
  HMENU menu = MenuWindow::of(levels_[0])->menu();
  RECT wr = window_rect(0);
  bool open = true;       // the level is open (else it opens once the click before is taken)
  MenuGeometry geometry;  // of a level not open yet
  for (size_t k = 0; k < path.size(); ++k) {
    int index = find_item(menu, path[k]);
    if (index < 0) return false;
    const auto i = static_cast<size_t>(index);
    const MenuItem& it = FindMenu(menu)->items[i];
    RECT item_rect{};
    if (open) {
      // An open level is scrolled right away, so the rectangle read next is the one the click will
      // meet.
      MenuWindow::of(levels_[k])->reveal(levels_[k], i);
      item_rect = item_screen_rect(k, i);
    } else {
      // It opens scrolled so that the item is in view, the least from its top.
      const RECT client = MenuClientRect(wr);
      const int view_height = MenuWindow::view_height_for(geometry, client.height());
      const int scroll = MenuWindow::scroll_revealing(geometry, view_height, 0, i);
      pending_.push_back(Pending{menu, scroll});
      // A menu taller than its client area starts below the upper arrow. With client top 100, an
      // arrow band of 16 and scroll 300, the first item lies at -184, and an item whose top is 400
      // is clicked from 216 on.
      const int top = client.top + (geometry.height() > client.height() ? MenuScrollArrowHeight() : 0) - scroll;
      const RECT r = geometry.item(i);
      item_rect = RECT{client.left + r.left, top + r.top, client.left + r.right, top + r.bottom};
    }
    clicks->push_back(centre(item_rect));
    if (k + 1 == path.size()) {
      *refused = it.popup() || it.greyed();
      return true;
    }
    // A step before the last has to lead into a submenu that can open.
    if (!it.popup() || it.greyed()) return false;
    // Where the submenu is, or will be once the click before has opened it.
    open = open && k + 1 < levels_.size() && MenuWindow::of(levels_[k + 1])->menu() == it.submenu;
    if (open) {
      wr = window_rect(k + 1);
    } else {
      const MenuHandle* sub = FindMenu(it.submenu);
      if (!sub) return false;
      geometry = MenuGeometry(*sub);
      // The same placement open_submenu will use through submenu_rect, and the two must stay
      // alike. The rectangle is carried on because a deeper submenu is placed beside this one.
      wr = PlaceSubmenu(MenuWindowSize(geometry, desktop_rect()), wr, item_rect, desktop_rect());
    }
    menu = it.submenu;
  }
  return false;
}

MenuPathResult MenuTracker::choose_path(const std::vector<std::string>& path) {
  std::vector<POINT> clicks;
  bool refused = false;
  // Offsets from an earlier path would open menus at the wrong scroll. The new ones stay after
  // this call, because the queued clicks are handled later by the loop.
  pending_.clear();
  if (!predict_path(path, &clicks, &refused)) return MenuPathResult::not_found;
  for (POINT p : clicks) input::click(p);
  return refused ? MenuPathResult::refused : MenuPathResult::clicked;
}

// Posted, not sent, so the menu closes from its own loop and not in the middle of the caller's
// work.
void MenuTracker::request_dismiss() {
  if (!levels_.empty()) PostMessage(levels_[0], WM_CLOSE, 0, 0);
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  // A second menu is refused while one is tracked, for instance when the owner calls this from a
  // menu message.
  if (!IsMenu(menu) || !IsWindow(owner) || MenuTracker::active()) return FALSE;
  UINT chosen = 0;
  {
    // The inner scope ends the tracker before the command is posted, so the owner can track
    // another menu from its WM_COMMAND handler.
    MenuTracker tracker(menu, flags, owner);
    chosen = tracker.run(POINT{x, y});
  }
  // An item numbered 0 cannot be told from a dismissal, as with the platform's TPM_RETURNCMD.
  if (chosen == 0) return 0;
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (flags & TPM_NONOTIFY) return TRUE;
  // The id travels in the low word, so 0x12345 would arrive as 0x2345. TPM_RETURNCMD returns it
  // whole.
  return PostMessage(owner, WM_COMMAND, MAKELONG(static_cast<WORD>(chosen), 0), 0);
}

bool IsMenuTracking() { return MenuTracker::active() != nullptr; }

BOOL EndMenu() {
  MenuTracker* t = MenuTracker::active();
  if (!t) return FALSE;
  t->end();
  return TRUE;
}

std::vector<TrackedMenuLevel> TrackedMenuState() {
  MenuTracker* t = MenuTracker::active();
  return t ? t->state() : std::vector<TrackedMenuLevel>{};
}

MenuPathResult ChooseMenuPath(const std::vector<std::string>& path) {
  MenuTracker* t = MenuTracker::active();
  return t ? t->choose_path(path) : MenuPathResult::no_menu;
}

MenuPathResult ChooseMenuPath(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t slash = path.find('/', start);
    // "More/B" splits at 4 into "More" and "B". An empty path gives one empty part, and a text
    // that itself contains "/" can be reached only through the overload taking a vector.
    parts.emplace_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return ChooseMenuPath(parts);
}

bool DismissTrackedMenu() {
  MenuTracker* t = MenuTracker::active();
  if (!t) return false;
  // True says only that the request was posted; the menu is still tracked until its loop takes the
  // message.
  t->request_dismiss();
  return true;
}

}  // namespace tvx
