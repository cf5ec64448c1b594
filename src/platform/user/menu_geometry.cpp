/*
 * Measures a menu by adding up its items' heights into a table of tops, a fixed height for
 * separators and one text line for the rest, while keeping the widest label. Look-ups then read
 * only that table, so they describe the menu as it stood when the geometry was built.
 */
#include "platform/user/menu_geometry.h"

#include <algorithm>

#include "platform/user/char_widths.h"
#include "platform/user/controls/mnemonic.h"
#include "platform/user/font_metrics.h"
#include "platform/user/menu_layout.h"

namespace tvx {
namespace {

constexpr int kAcceleratorGap = 12;  // between a label and the text after its tab
constexpr int kSeparatorHeight = 9;
constexpr int kMinimumWidth = 60;

int text_width(const MenuItem& it, CharWidths& widths) {
  if (it.separator()) return 0;
  std::string shown = ParseMnemonic(it.text).display;
  size_t tab = shown.find('\t');
  if (tab == std::string::npos) return widths.width(shown);
  return widths.width(std::string_view(shown).substr(0, tab)) + kAcceleratorGap +
         widths.width(std::string_view(shown).substr(tab + 1));
}

}  // namespace

MenuGeometry::MenuGeometry(const MenuHandle& menu) {
  CharWidths widths(MenuFont());
  const int line = MetricsOf(MenuFont()).height + kMenuItemPadding;
  tops_.reserve(menu.items.size() + 1);
  int widest = 0;
  for (const MenuItem& it : menu.items) {
    // The table already holds 0, so each push stores an item's bottom, which is the next one's
    // top: lines of 19 around a separator give 0, 19, 28, 47.
    tops_.push_back(tops_.back() + (it.separator() ? kSeparatorHeight : line));
    widest = std::max(widest, text_width(it, widths));
  }
  width_ = std::max(kMinimumWidth, MenuCheckColumn() + widest + MenuArrowColumn());
}

int MenuGeometry::item_at(int y) const {
  if (y < 0 || y >= height()) return -1;
  // Finds the first top beyond y, and the item before it holds y: with tops 0, 19, 28, y 19 gives
  // item 1.
  auto it = std::upper_bound(tops_.begin(), tops_.end(), y);
  return static_cast<int>(it - tops_.begin()) - 1;
}

}  // namespace tvx
