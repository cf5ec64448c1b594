// Measures of popup menus at 96 DPI, as the platform's classic menus have them.
#include "platform/user/menu_layout.h"

#include <algorithm>

#include "platform/gdi/theme.h"
#include "platform/user/font_metrics.h"
#include "platform/user/menu_geometry.h"
#include "platform/user/menu_items.h"

namespace tvx {
namespace {

RECT frame_insets() { return NonClientInsets(kMenuWindowStyle, kMenuWindowExStyle); }

RECT moved_inside(RECT r, const RECT& desktop) {
  int dx = 0, dy = 0;
  if (r.right > desktop.right) dx = desktop.right - r.right;
  if (r.left + dx < desktop.left) dx = desktop.left - r.left;
  if (r.bottom > desktop.bottom) dy = desktop.bottom - r.bottom;
  if (r.top + dy < desktop.top) dy = desktop.top - r.top;
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

}  // namespace

int MenuCheckColumn() { return gdi::theme::scaled(20); }
int MenuScrollArrowHeight() { return gdi::theme::scaled(16); }
int MenuArrowColumn() { return gdi::theme::scaled(20); }

HFONT MenuFont() { return FontFor("MS Sans Serif", 8); }

SIZE MenuWindowSize(const MenuGeometry& geometry, const RECT& desktop) {
  RECT in = frame_insets();
  int height = geometry.height();
  // An empty menu still has a line's height, so that it can be seen and dismissed.
  if (height == 0) height = MetricsOf(MenuFont()).height + kMenuItemPadding;
  // Taller than the desktop: the window takes the desktop's height and scrolls (its arrows need
  // room for at least one line between them).
  const int room = desktop.height() - in.top - in.bottom;
  if (height > room) height = std::max(room, 2 * MenuScrollArrowHeight() + MetricsOf(MenuFont()).height + kMenuItemPadding);
  return SIZE{geometry.width() + in.left + in.right, height + in.top + in.bottom};
}

RECT PlacePopupMenu(SIZE size, POINT at, UINT flags, const RECT& desktop) {
  // The menu ends up on the desktop whatever the point: a point far outside it (a host's
  // uninitialised coordinates) is brought to its edge first, so no sum below can overflow.
  at.x = std::clamp(at.x, desktop.left, desktop.right);
  at.y = std::clamp(at.y, desktop.top, desktop.bottom);
  int left = at.x;
  if (flags & TPM_CENTERALIGN) left = at.x - size.cx / 2;
  else if (flags & TPM_RIGHTALIGN) left = at.x - size.cx;
  int top = at.y;
  if (flags & TPM_VCENTERALIGN) top = at.y - size.cy / 2;
  else if (flags & TPM_BOTTOMALIGN) top = at.y - size.cy;
  // No room on the side the corner gives: the menu opens on the other side of the point.
  if (left + size.cx > desktop.right && at.x - size.cx >= desktop.left) left = at.x - size.cx;
  if (top + size.cy > desktop.bottom && at.y - size.cy >= desktop.top) top = at.y - size.cy;
  return moved_inside(RECT{left, top, left + size.cx, top + size.cy}, desktop);
}

RECT PlaceSubmenu(SIZE size, const RECT& parent_window, const RECT& item, const RECT& desktop) {
  RECT in = frame_insets();
  int left = parent_window.right - in.right;
  if (left + size.cx > desktop.right) left = parent_window.left + in.left - size.cx;
  int top = item.top - in.top;
  return moved_inside(RECT{left, top, left + size.cx, top + size.cy}, desktop);
}

RECT MenuClientRect(const RECT& window) {
  RECT in = frame_insets();
  return RECT{window.left + in.left, window.top + in.top, window.right - in.right, window.bottom - in.bottom};
}

}  // namespace tvx
