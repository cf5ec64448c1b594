// The list box ("ListBox"): items sorted or in the owner's order, single or multiple selection,
// string searches, tab stops, horizontal extent, and a check-list mode in which each item carries
// a check box. The same class is the list of a combo box ("ComboLBox"), which then answers to
// its combo box instead of a parent.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/controls/list_items.h"
#include "platform/user/controls/list_selection.h"
#include "platform/user/window_record.h"

namespace tvx {

class ListBox : public WindowExtra {
 public:
  ListBox(HWND hwnd, const CREATESTRUCT& cs);

  // Messages of the owner.
  LRESULT add_string(LPARAM text);
  LRESULT insert_string(WPARAM index, LPARAM text);
  LRESULT delete_string(WPARAM index);
  LRESULT reset_content();
  LRESULT get_text(WPARAM index, LPARAM buffer) const;
  LRESULT get_text_len(WPARAM index) const;
  LRESULT get_count() const { return static_cast<LRESULT>(items_.size()); }
  LRESULT set_item_data(WPARAM index, LPARAM data);
  LRESULT get_item_data(WPARAM index) const;
  LRESULT find_string(WPARAM start, LPARAM text) const;
  LRESULT find_string_exact(WPARAM start, LPARAM text) const;
  LRESULT select_string(WPARAM start, LPARAM text);
  LRESULT set_cur_sel(WPARAM index);
  LRESULT get_cur_sel() const;
  LRESULT set_sel(WPARAM select, LPARAM index);
  LRESULT get_sel(WPARAM index) const;
  LRESULT get_sel_count() const;
  LRESULT get_sel_items(WPARAM max_items, LPARAM buffer) const;
  // LB_SELITEMRANGE (select, first | last << 16) and LB_SELITEMRANGEEX (first, last; a last
  // before the first deselects).
  LRESULT sel_item_range(bool select, WPARAM first, WPARAM last);
  LRESULT set_anchor_index(WPARAM index);
  LRESULT get_anchor_index() const { return sel_.anchor(); }
  LRESULT set_caret_index(WPARAM index);
  LRESULT get_caret_index() const;
  LRESULT set_top_index(WPARAM index);
  LRESULT get_top_index() const { return top_; }
  LRESULT get_item_rect(WPARAM index, LPARAM rect) const;
  LRESULT item_from_point(LPARAM point) const;
  LRESULT set_item_height(LPARAM height);
  LRESULT get_item_height() const { return item_height_; }
  LRESULT set_tab_stops(WPARAM count, LPARAM stops);
  LRESULT set_horizontal_extent(WPARAM extent);
  LRESULT get_horizontal_extent() const { return horizontal_extent_; }
  LRESULT set_check_style(WPARAM style);
  LRESULT get_check_style() const { return static_cast<LRESULT>(check_style_); }
  LRESULT set_check(WPARAM index, LPARAM state);
  LRESULT get_check(WPARAM index) const;
  LRESULT enable_item(WPARAM index, LPARAM enable);
  LRESULT is_item_enabled(WPARAM index) const;

  // The window's own messages.
  LRESULT on_set_font(WPARAM font, LPARAM redraw);
  LRESULT on_size();
  LRESULT on_set_focus();
  LRESULT on_kill_focus();
  LRESULT on_enable(WPARAM enabled);
  LRESULT on_get_dlg_code() const;
  LRESULT on_key_down(WPARAM vk);
  LRESULT on_char(WPARAM character);
  LRESULT on_button_down(WPARAM keys, LPARAM point, bool double_click);
  LRESULT on_mouse_move(WPARAM keys, LPARAM point);
  LRESULT on_button_up(LPARAM point);
  LRESULT on_capture_changed();
  LRESULT on_mouse_wheel(WPARAM wp);
  LRESULT on_vscroll(WPARAM wp);
  LRESULT on_hscroll(WPARAM wp);
  LRESULT on_close();

  // WS_HSCROLL given: the bar is shown while the horizontal extent is wider than the list.
  void update_horizontal_bar();

  // State for the painter and the combo box.
  size_t count() const { return items_.size(); }
  const ListItem& item(size_t index) const { return items_[index]; }
  int cur_sel() const { return sel_.current(); }
  int caret() const { return sel_.caret(); }
  int top_index() const { return top_; }
  int item_height() const { return item_height_; }
  int horizontal_offset() const { return h_offset_; }
  bool has_focus() const { return has_focus_; }
  bool check_list() const { return check_style_ != 0; }
  bool multiple_selection() const;
  // Tab stops in pixels from the item's left edge: one value is an interval, several are positions.
  std::vector<int> tab_stops() const;
  // The check box column at the left of each item of a check list; the text starts after it.
  // It scrolls sideways with the text (by horizontal_offset()).
  int check_area_width() const { return check_list() ? check_box_size() + 4 : 0; }
  RECT item_rect(int index) const;
  int visible_rows() const;
  // Where keyboard navigation goes from the caret (-1 when the key moves nothing).
  int index_after_key(UINT vk) const;
  // The next item after the caret, wrapping, that starts with the typed bytes (-1 when none).
  int index_for_prefix(std::string_view prefix) const;

  // The check box of a check-list item: 13 pixels at 96 dpi, growing with the screen's scale.
  static int check_box_size();

 private:
  enum class Search { prefix, exact };

  DWORD style() const { return style_; }
  bool has_strings() const;
  // LBS_NOSEL: items are shown and never selected.
  bool no_selection() const { return !in_combo() && (style() & LBS_NOSEL) != 0; }
  // A move that selects nothing in an LBS_NOSEL list: the focus rectangle goes there.
  bool moved_without_selecting(int index);
  bool in_combo() const { return combo_ != nullptr; }
  bool valid(WPARAM index) const { return static_cast<std::intptr_t>(index) >= 0 && index < items_.size(); }
  LRESULT insert_at(size_t index, LPARAM text);
  LRESULT find(WPARAM start, LPARAM text, Search how) const;
  int item_at(POINT client) const;  // -1 when the point is on no item
  int max_top() const;
  void set_top(int top);
  void ensure_visible(int index);
  int font_height() const;
  void reset_item_height();
  void set_default_tab_stops();
  int dialog_units_to_pixels(int dlu) const;

  // What the user does; each notifies the parent as Windows does.
  void user_move_to(int index, WPARAM keys, bool arrow = false);
  void user_select(int index);
  void user_toggle_selection(int index);
  void user_select_range(int from, int to, bool always_notify = false);
  void user_cycle_check(int index);
  void notify(UINT code);

  void combo_button_down(POINT client, bool double_click);
  void combo_button_up(POINT client);
  void combo_mouse_move(POINT client);

  HWND hwnd_ = nullptr;
  DWORD style_ = 0;             // the styles of its creation: a list box keeps them, as on Windows
  HWND combo_ = nullptr;        // the combo box whose list this is, or none
  ListItems items_;
  ListSelection sel_{items_};
  int top_ = 0;                 // first visible item
  int item_height_ = 13;
  bool item_height_fixed_ = false;  // set by LB_SETITEMHEIGHT, kept across font changes
  int horizontal_extent_ = 0;   // scrollable width in pixels (with WS_HSCROLL)
  int h_offset_ = 0;            // horizontal scroll position in pixels
  std::vector<int> tab_stops_;  // in dialog units, as LB_SETTABSTOPS gave them
  UINT check_style_ = 0;        // BS_CHECKBOX, BS_AUTOCHECKBOX, BS_3STATE, BS_AUTO3STATE; 0 = plain
  bool has_focus_ = false;
  bool tracking_ = false;       // the left button went down on the list and is still held
  int wheel_delta_ = 0;         // wheel movement not yet turned into whole lines
};

LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace tvx
