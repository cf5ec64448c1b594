// Measures of popup menus at 96 DPI, as the platform's classic menus have them.
#include "platform/user/menu_layout.h"

#include "platform/gdi/theme.h"

#include <algorithm>

#include "platform/user/controls/mnemonic.h"
#include "platform/user/font_metrics.h"
#include "platform/user/menu_items.h"

namespace tvx {
namespace {

constexpr int kAcceleratorGap = 12;  // between a label and the text after its tab
constexpr int kSeparatorHeight = 9;
constexpr int kItemPadding = 6;     // above and below an item's text
constexpr int kMinimumWidth = 60;

int item_height(const MenuItem& it) {
  return it.separator() ? kSeparatorHeight : MetricsOf(MenuFont()).height + kItemPadding;
}

int text_width(const MenuItem& it) {
  if (it.separator()) return 0;
  std::string shown = ParseMnemonic(it.text).display;
  size_t tab = shown.find('\t');
  if (tab == std::string::npos) return TextWidth(MenuFont(), shown);
  return TextWidth(MenuFont(), shown.substr(0, tab)) + kAcceleratorGap + TextWidth(MenuFont(), shown.substr(tab + 1));
}

int client_width(const MenuHandle& m) {
  int widest = 0;
  for (const MenuItem& it : m.items) widest = std::max(widest, text_width(it));
  return std::max(kMinimumWidth, MenuCheckColumn() + widest + MenuArrowColumn());
}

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
int MenuArrowColumn() { return gdi::theme::scaled(20); }

HFONT MenuFont() { return FontFor("MS Sans Serif", 8); }

std::vector<RECT> MenuItemRects(HMENU menu) {
  std::vector<RECT> rects;
  const MenuHandle* m = FindMenu(menu);
  if (!m) return rects;
  int width = client_width(*m);
  int y = 0;
  for (const MenuItem& it : m->items) {
    int h = item_height(it);
    rects.push_back(RECT{0, y, width, y + h});
    y += h;
  }
  return rects;
}

SIZE MenuWindowSize(HMENU menu) {
  const MenuHandle* m = FindMenu(menu);
  RECT in = frame_insets();
  int height = 0;
  if (m)
    for (const MenuItem& it : m->items) height += item_height(it);
  int width = m ? client_width(*m) : kMinimumWidth;
  // An empty menu still has a line's height, so that it can be seen and dismissed.
  if (height == 0) height = MetricsOf(MenuFont()).height + kItemPadding;
  return SIZE{width + in.left + in.right, height + in.top + in.bottom};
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

RECT MenuItemScreenRect(HMENU menu, const RECT& window, size_t index) {
  std::vector<RECT> rects = MenuItemRects(menu);
  if (index >= rects.size()) return RECT{};
  RECT in = frame_insets();
  RECT r = rects[index];
  int ox = window.left + in.left, oy = window.top + in.top;
  return RECT{r.left + ox, r.top + oy, r.right + ox, r.bottom + oy};
}

}  // namespace tvx
