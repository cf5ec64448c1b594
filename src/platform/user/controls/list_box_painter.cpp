#include "platform/user/controls/list_box_painter.h"

#include <algorithm>
#include <vector>

#include "platform/user/builtin_classes.h"
#include "platform/user/controls/list_box.h"
#include "platform/user/controls/painter_support.h"

namespace tvx {
namespace {

namespace theme = gdi::theme;

// Pixels between an item's left edge (or its check box) and its text.
constexpr int kTextPadding = 3;

// A dropped combo list shows its highlight as the focused list would: the combo box has the focus.
bool looks_active(HWND hwnd, const ListBox& list) {
  WindowRecord* w = FindWindowRecord(hwnd);
  return list.has_focus() || (w && w->class_name == kComboLBoxClass);
}

// Multiple-selection lists keep a mark in each item; other lists have one current index to compare
// with.
bool is_selected(const ListBox& list, int index) {
  return list.multiple_selection() ? list.item(static_cast<std::size_t>(index)).selected : list.cur_sel() == index;
}

class ListRows {
 public:
  ListRows(HWND hwnd, const ListBox& list, gdi::DeviceContext& dc)
      : hwnd_(hwnd), list_(list), dc_(dc), enabled_(PaintEnabled(hwnd)), active_(looks_active(hwnd, list)) {
    if (PaintStyleOf(hwnd) & LBS_USETABSTOPS) {
      tabs_ = list.tab_stops();
      use_tabs_ = true;
    }
    PreparePaintText(dc, hwnd, theme::colors().text);
    dc.get_text_metrics(&metrics_);
  }

  void paint() {
    const RECT client = PaintClientRect(hwnd_);
    for (int i = std::max(0, list_.top_index()); i < static_cast<int>(list_.count()); ++i) {
      RECT r = list_.item_rect(i);
      if (r.top >= client.bottom) break;
      paint_item(i, r);
    }
  }

 private:
  void paint_item(int index, const RECT& r) {
    const ListItem& item = list_.item(static_cast<std::size_t>(index));
    const bool selected = enabled_ && is_selected(list_, index);
    if (selected) dc_.fill_rect(r, active_ ? theme::colors().selection : theme::colors().selection_inactive);
    int x = r.left - list_.horizontal_offset();
    if (list_.check_list()) {
      const int size = ListBox::check_box_size();
      RECT box{x + 2, r.top + (r.height() - size) / 2, x + 2 + size, r.top + (r.height() - size) / 2 + size};
      theme::draw_check_box(dc_, box, theme::IndicatorLook{.check = item.check, .enabled = enabled_ && item.enabled});
      x += list_.check_area_width();
    }
    x += kTextPadding;
    COLORREF color = !enabled_ ? theme::colors().text_disabled
                     : selected ? (active_ ? theme::colors().selection_text : theme::colors().selection_inactive_text)
                                : theme::colors().text;
    dc_.set_text_color(color);
    const int y = r.top + (r.height() - metrics_.tmHeight) / 2;
    if (use_tabs_) {
      dc_.tabbed_text_out(x, y, item.text, static_cast<int>(tabs_.size()), tabs_.empty() ? nullptr : tabs_.data(), x);
    } else {
      dc_.text_out(x, y, item.text);
    }
    // The focused item that the selection does not already mark gets an outline.
    if (list_.has_focus() && index == list_.caret() && (!selected || list_.multiple_selection()))
      dc_.round_rect({r.left + 1, r.top, r.right - 1, r.bottom}, 3,
                     gdi::Paint{.stroke = selected ? theme::colors().on_accent : theme::colors().focus_ring});
  }

  HWND hwnd_;
  const ListBox& list_;
  gdi::DeviceContext& dc_;
  bool enabled_;
  bool active_;
  bool use_tabs_ = false;
  std::vector<int> tabs_;
  gdi::TextMetrics metrics_;
};

}  // namespace

void PaintListBox(HWND hwnd, gdi::DeviceContext& dc) {
  const ListBox* list = GetWindowExtra<ListBox>(hwnd);
  if (!list) return;
  dc.fill_rect(PaintClientRect(hwnd), theme::field_background(ListBoxFieldLook(hwnd)));
  ListRows(hwnd, *list, dc).paint();
}

theme::FieldLook ListBoxFieldLook(HWND hwnd) {
  const ListBox* list = GetWindowExtra<ListBox>(hwnd);
  return theme::FieldLook{.enabled = PaintEnabled(hwnd), .focused = list && list->has_focus()};
}

std::optional<theme::ScrollBarLook> ListBoxScrollBar(HWND hwnd, bool vertical) {
  const ListBox* list = GetWindowExtra<ListBox>(hwnd);
  if (!list) return std::nullopt;
  // Position, page and range must share a unit within one bar: rows when vertical, pixels when
  // horizontal. Without LBS_DISABLENOSCROLL, 10 items in 10 visible rows hide the bar and an
  // eleventh shows it.
  theme::ScrollBarLook look{.vertical = vertical, .enabled = PaintEnabled(hwnd)};
  if (vertical) {
    look.pos = list->top_index();
    look.page = list->visible_rows();
    look.range = static_cast<int>(list->count());
  } else {
    look.pos = list->horizontal_offset();
    look.page = std::max(1, static_cast<int>(PaintClientRect(hwnd).width()));
    look.range = static_cast<int>(list->get_horizontal_extent());
  }
  // A list shows its bars only while there is something to scroll, unless told to keep them.
  look.shown = look.range > look.page || (PaintStyleOf(hwnd) & LBS_DISABLENOSCROLL);
  return look;
}

}  // namespace tvx
