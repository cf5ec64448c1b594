// The combo box ("ComboBox"): a selection field over a list of items. The items live in its list,
// a "ComboLBox" window: a popup under the field while dropped down (CBS_DROPDOWN,
// CBS_DROPDOWNLIST), or a child always shown below the field (CBS_SIMPLE). The styles with an edit
// field give it an "Edit" child.
#pragma once
#include <string>

#include "platform/user/window_record.h"

namespace tvx {

class ListBox;

class ComboBox : public WindowExtra {
 public:
  explicit ComboBox(HWND hwnd) : hwnd_(hwnd) {}

  // Messages of the owner. The item messages go to the list unchanged.
  LRESULT to_list(UINT lb_msg, WPARAM wp, LPARAM lp) const;
  LRESULT delete_string(WPARAM index);
  LRESULT reset_content();
  LRESULT set_cur_sel(WPARAM index);
  LRESULT select_string(WPARAM start, LPARAM text);
  LRESULT show_dropdown(WPARAM show);
  LRESULT get_dropped_state() const { return dropped_ ? TRUE : FALSE; }
  LRESULT get_list_window() const { return reinterpret_cast<LRESULT>(list_); }
  LRESULT get_dropped_control_rect(LPARAM rect) const;
  LRESULT set_item_height(WPARAM which, LPARAM height);
  LRESULT get_item_height(WPARAM which) const;
  LRESULT to_edit(UINT em_msg, WPARAM wp, LPARAM lp) const;
  LRESULT set_edit_sel(LPARAM range) const;

  // The window's own messages.
  LRESULT on_create();
  LRESULT on_destroy();
  LRESULT on_set_text(LPARAM text);
  LRESULT on_get_text(WPARAM size, LPARAM buffer) const;
  LRESULT on_get_text_length() const;
  LRESULT on_set_font(WPARAM font, LPARAM redraw);
  LRESULT on_size();
  LRESULT on_set_focus();
  LRESULT on_kill_focus(WPARAM new_focus);
  LRESULT on_enable(WPARAM enabled);
  LRESULT on_get_dlg_code() const;
  LRESULT on_key_down(WPARAM vk);
  LRESULT on_sys_key_down(WPARAM vk, LPARAM lp);
  LRESULT on_char(WPARAM character);
  LRESULT on_button_down(LPARAM point);
  LRESULT on_mouse_wheel(WPARAM wp, LPARAM lp);
  LRESULT on_command(WPARAM wp, LPARAM lp);
  LRESULT on_list_done(WPARAM accept, LPARAM index);
  LRESULT on_list_double_click();
  LRESULT on_list_hot();

  // The edit field's messages pass here first (it is subclassed).
  LRESULT edit_message(HWND edit, UINT msg, WPARAM wp, LPARAM lp);

  // State for the painter.
  bool dropped() const { return dropped_; }
  bool has_focus() const { return has_focus_; }
  int cur_sel() const;
  std::string selection_text() const;
  HWND list() const { return list_; }
  HWND edit() const { return edit_; }
  int field_height() const { return field_height_; }
  // The arrow button at the right of the field, in client coordinates (empty for CBS_SIMPLE).
  RECT button_rect() const;

  // The drop-down button's width: 16 pixels at 96 dpi, growing with the screen's scale.
  static int button_width();

 private:
  enum class Close { chosen, cancelled, by_code };

  DWORD kind() const;  // CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST
  bool has_edit() const { return kind() != CBS_DROPDOWNLIST; }
  ListBox* list_box() const;
  int count() const;
  void open_dropdown();
  void close_dropdown(Close how);
  RECT dropped_rect() const;  // where the list drops, in screen coordinates
  void layout();
  void resize_to_field();
  void show_selection();
  void user_select(int index);
  void user_navigate(UINT vk);
  void enter_focus();
  void leave_focus();
  bool is_toggle_key(UINT vk) const;

  HWND hwnd_ = nullptr;
  HWND list_ = nullptr;            // the "ComboLBox"
  HWND edit_ = nullptr;            // the edit field of CBS_DROPDOWN and CBS_SIMPLE
  WNDPROC edit_proc_ = nullptr;    // the edit field's own procedure, called after ours
  bool dropped_ = false;
  int sel_at_drop_ = -1;           // the selection when the list dropped down
  bool has_focus_ = false;         // the combo box or its edit field has the focus
  int field_height_ = 21;          // height of the selection field
  bool field_height_fixed_ = false;  // set by CB_SETITEMHEIGHT(-1)
  int list_height_ = 0;            // height of the dropped list (or, for CBS_SIMPLE, of the list)
  bool resizing_ = false;          // the combo box is changing its own height
  bool setting_edit_text_ = false;  // the edit's change notices come from the combo box itself
};

LRESULT ComboBoxProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace tvx
