// Where a popup menu's items lie: item rectangles, the window's size, and the placement of a
// popup at a point or of a submenu beside its item, kept inside the desktop. Pure measures, so
// that the place of a submenu is known before it opens.
#pragma once
#include <vector>

#include "platform/user/menu.h"

namespace tvx {

// The menu windows' style and font.
inline constexpr DWORD kMenuWindowStyle = WS_POPUP | WS_DLGFRAME;
inline constexpr DWORD kMenuWindowExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
HFONT MenuFont();
// The columns beside an item's text: its check mark on the left, a submenu's arrow on the right
// (20 pixels at 96 dpi, growing with the screen's scale as the text does).
int MenuCheckColumn();
int MenuArrowColumn();
// Above and below an item's text.
inline constexpr int kMenuItemPadding = 6;

// The band at the top and at the bottom of a menu taller than the desktop, holding a scroll arrow
// (16 pixels at 96 dpi, growing with the screen's scale).
int MenuScrollArrowHeight();

class MenuGeometry;
// The window size that holds the items (frame included), no taller than the desktop: a menu that
// would be taller shows part of its items between two scroll arrows.
SIZE MenuWindowSize(const MenuGeometry& geometry, const RECT& desktop);
// The window rectangle of a popup whose corner TrackPopupMenu gives (TPM_* alignment flags): a
// menu that would leave the desktop opens on the other side of the point, then is moved inside.
RECT PlacePopupMenu(SIZE size, POINT at, UINT flags, const RECT& desktop);
// The window rectangle of a submenu that opens beside its item (item in screen coordinates):
// to the right of the parent window, or to its left when the right has no room.
RECT PlaceSubmenu(SIZE size, const RECT& parent_window, const RECT& item, const RECT& desktop);
// The client area in screen coordinates of a menu window at this rectangle.
RECT MenuClientRect(const RECT& window);
inline POINT MenuClientOrigin(const RECT& window) {
  RECT c = MenuClientRect(window);
  return POINT{c.left, c.top};
}

}  // namespace tvx
