// The "Edit" window class: single-line and multi-line text entry.
//
// Lines are the hard lines of the text (ended by CR LF, see edit_text.h). A multi-line edit without
// ES_AUTOHSCROLL or WS_HSCROLL wraps long lines on screen, but the EM_ line messages
// (EM_LINEFROMCHAR, EM_LINEINDEX, EM_GETLINE, EM_GETLINECOUNT, EM_GETFIRSTVISIBLELINE) keep
// counting hard lines; the rows a line wraps into exist only for the caret, the mouse, scrolling
// and drawing (EditLayout).
//
// As the platform does: the text limit (EM_LIMITTEXT) binds what the user types and EM_REPLACESEL,
// never WM_SETTEXT; case conversion (ES_UPPERCASE, ES_LOWERCASE) applies to typed characters,
// WM_SETTEXT and EM_REPLACESEL, the digits-only rule to typed characters only; a single-line edit
// without ES_AUTOHSCROLL takes no more typed text than its width shows. EN_UPDATE then EN_CHANGE
// follow the user's edits, EM_REPLACESEL and a single-line edit's WM_SETTEXT; EN_MAXTEXT follows
// when the limit cut what was typed or replaced.
//
// A multi-line edit that a dialog manager asked for its WM_GETDLGCODE is in dialog mode: Enter
// without ES_WANTRETURN presses the dialog's default button and is never inserted, Esc closes
// the dialog, Tab moves the focus on (Ctrl+Tab types a tab). A multi-line edit without
// ES_AUTOVSCROLL takes no more typed or replaced text than its rows show.
//
// Copy and paste go through the presenter's clipboard (edit_clipboard.h): WM_COPY, WM_CUT,
// WM_PASTE, WM_CLEAR, Ctrl+C / Ctrl+Insert, Ctrl+X / Shift+Delete, Ctrl+V / Shift+Insert; a
// password edit never copies or cuts. A selection the user makes is offered as the desktop's
// selected text (PRIMARY), which the middle button pastes. One level of undo (edit_undo.h):
// EM_UNDO, WM_UNDO and Ctrl+Z undo, and undo the undo; WM_SETTEXT and EM_REPLACESEL with FALSE
// empty it. The right button opens the edit's menu (WM_CONTEXTMENU).
#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/user/controls/edit_layout.h"
#include "platform/user/controls/edit_navigation.h"
#include "platform/user/controls/edit_text.h"
#include "platform/user/controls/edit_undo.h"
#include "platform/user/controls/edit_wrap.h"
#include "platform/user/window_record.h"

namespace tvx {

class EditControl : public WindowExtra {
 public:
  EditControl(HWND hwnd, DWORD style);
  ~EditControl() override;

  // The owner's messages.
  LRESULT on_create(const CREATESTRUCT* cs);
  LRESULT set_text(const char* text);
  // WM_SETTEXT with a text whose buffer the control takes as it is (a long text is not copied).
  LRESULT take_text(std::string text);
  LRESULT get_text(WPARAM size, char* out) const;
  LRESULT text_length() const { return static_cast<LRESULT>(text_.size()); }
  LRESULT get_sel(DWORD* start, DWORD* end) const;
  LRESULT set_sel(WPARAM start, LPARAM end);
  LRESULT replace_sel(WPARAM can_undo, const char* text);
  LRESULT scroll_caret();
  LRESULT line_from_char(WPARAM pos) const;
  LRESULT line_index(WPARAM line) const;
  LRESULT line_length(WPARAM pos) const;
  LRESULT line_count() const { return static_cast<LRESULT>(text_.line_count()); }
  LRESULT get_line(WPARAM line, char* buffer) const;
  LRESULT get_first_visible_line() const;
  LRESULT get_modify() const { return modified_ ? TRUE : FALSE; }
  LRESULT set_modify(WPARAM modified);
  LRESULT limit_text(WPARAM limit);
  LRESULT get_limit_text() const { return static_cast<LRESULT>(limit_); }
  LRESULT set_password_char(WPARAM ch);
  LRESULT get_password_char() const { return static_cast<LRESULT>(password_char_); }
  LRESULT set_read_only(WPARAM read_only);
  LRESULT dialog_code(const MSG* msg);
  LRESULT copy();
  LRESULT cut();
  LRESULT paste();
  LRESULT clear();
  LRESULT undo();
  LRESULT can_undo() const { return undo_.can_undo() ? TRUE : FALSE; }
  LRESULT empty_undo_buffer();
  LRESULT get_rect(RECT* out) const;
  // EM_SETRECT and EM_SETRECTNP (without the redraw): a multi-line edit's format rectangle, or
  // the default one again for none; a new size of the control brings the default back too.
  LRESULT set_rect(const RECT* rect, bool redraw);
  LRESULT set_margins(WPARAM which, LPARAM margins);
  LRESULT get_margins() const;
  // EM_POSFROMCHAR: the client point of a character (x, y as shorts), -1 past the text's end.
  LRESULT pos_from_char(WPARAM index) const;
  // EM_CHARFROMPOS: the nearest character and its line; -1 for a point above the control.
  LRESULT char_from_pos(LPARAM point) const;

  // The user's input.
  LRESULT on_char(WPARAM ch);
  LRESULT on_key_down(WPARAM vk, LPARAM lp);
  LRESULT on_button_down(WPARAM keys, LPARAM point);
  LRESULT on_mouse_move(WPARAM keys, LPARAM point);
  LRESULT on_button_up();
  LRESULT on_double_click(LPARAM point);
  LRESULT on_middle_button_down(LPARAM point);
  LRESULT on_right_button_up(LPARAM point);
  LRESULT on_context_menu(LPARAM screen_point);
  LRESULT on_mouse_wheel(WPARAM wp);
  LRESULT on_capture_changed();
  LRESULT on_set_focus();
  LRESULT on_kill_focus();
  LRESULT on_enable(WPARAM enabled);
  LRESULT on_set_font(WPARAM font, LPARAM redraw);
  LRESULT on_size();
  LRESULT on_layout_changed();

  // What a painter (and a trace) reads.
  std::string_view text() const { return text_.text(); }
  // The text as shown: one password character per character in a password edit.
  std::string display_text() const;
  const EditText& model() const { return text_; }
  std::size_t anchor() const { return anchor_; }
  std::size_t caret() const { return caret_; }
  std::size_t selection_start() const { return std::min(anchor_, caret_); }
  std::size_t selection_end() const { return std::max(anchor_, caret_); }
  bool focused() const { return focused_; }
  bool multiline() const { return text_.multiline(); }
  bool read_only() const { return (style() & ES_READONLY) != 0; }
  bool password() const { return password_char_ != 0; }
  bool wraps() const;
  // ES_LEFT, ES_CENTER or ES_RIGHT.
  DWORD alignment() const { return style() & (ES_CENTER | ES_RIGHT); }
  // The rectangle the text is laid out in, in client coordinates.
  RECT format_rect() const;
  const EditLayout& layout() const;
  // Offsets into the hard line at which its rows start ({0} without wrapping); kept between
  // changes, so asking costs nothing once the line is laid out.
  const std::vector<std::size_t>& row_starts(std::size_t line) const;
  // The hard line and the row within it shown at the top, and the horizontal scroll in pixels.
  std::size_t top_line() const { return top_line_; }
  std::size_t top_row() const { return top_row_; }
  int x_offset() const { return x_offset_; }
  // Left edge of a row of this width inside the format rectangle (alignment), before scrolling.
  int row_origin(int row_width) const;
  // Where the caret stands in client coordinates (the top of its row); false when its row is
  // scrolled out of view.
  bool caret_position(POINT* client) const;
  // The bytes [first, second) of the text that the view shows: the rows from the top one down,
  // as many as the format rectangle holds (a partly shown row too), or on one line the part
  // between the horizontal scroll and the rectangle's right edge (edit_text_in_view.cpp).
  std::pair<std::size_t, std::size_t> text_in_view() const;

 private:
  using Row = EditNavigation::Row;

  DWORD style() const;
  HFONT font() const;
  // Positions, rows and hit testing over the text as it is now.
  EditNavigation nav() const { return EditNavigation(*this); }

  void move_caret(std::size_t pos, bool extend);
  void move_vertically(int rows, bool extend);
  void ensure_caret_visible();
  void scroll_rows(int rows);
  void invalidate() const;

  // The user's edit of the selection: limits, notifications. Returns false when the control was
  // destroyed by the parent while it was told.
  bool user_replace(std::string_view insert, EditUndo::Kind kind = EditUndo::Kind::typing);
  bool user_delete(bool forward);
  // The part of insert that fits the limit (and the width of a single-line edit without
  // ES_AUTOHSCROLL) when it replaces the selection, cut at a character boundary.
  std::string_view fitting(std::string_view insert) const;
  // The part of insert with which the text still fits the rows shown (a multi-line edit without
  // ES_AUTOVSCROLL), and whether a text fits in so many rows.
  std::string_view fitting_rows(std::string_view insert) const;
  bool rows_fit(std::string_view text, std::size_t rows) const;
  void replace_selection(std::string_view insert, EditUndo::Kind kind = EditUndo::Kind::other);
  // Pastes the text of the clipboard or of the desktop's selected text over the selection.
  bool paste_from(bool primary);
  // The user's selection becomes the desktop's selected text (PRIMARY).
  void offer_selection() const;
  // The text a typed printable character inserts (case converted); empty when it is refused.
  std::string typed_text(std::string ch);
  void select_word_at(std::size_t pos);
  // Gives the control the focus; false when it was destroyed meanwhile.
  bool take_focus();
  bool notify(UINT code);
  // The text with the letters changed as ES_UPPERCASE or ES_LOWERCASE asks.
  std::string cased(std::string_view text) const;
  // The margins the font gives (EC_USEFONTINFO), which are also the margins of a new edit.
  int font_margin() const;
  // In dialog mode without ES_WANTRETURN Enter belongs to the dialog's default button.
  bool enter_is_the_dialogs() const;

  HWND hwnd_ = nullptr;
  EditText text_;
  std::size_t anchor_ = 0;  // the fixed end of the selection
  std::size_t caret_ = 0;   // the moving end, where the caret is
  std::size_t limit_ = 30000;  // bytes the user may type; the platform's default
  WPARAM password_char_ = 0;   // code-page bytes packed as in WM_CHAR, 0 for none
  bool modified_ = false;
  bool focused_ = false;
  bool dialog_mode_ = false;    // a dialog manager asked for WM_GETDLGCODE
  bool dragging_ = false;       // the left button went down in the control and is still held
  int goal_x_ = -1;             // x kept across Up and Down, -1 when none
  std::size_t top_line_ = 0;
  std::size_t top_row_ = 0;
  int x_offset_ = 0;
  // Pixels between the client edge and the text, left and right; -1 until given (the font's).
  int left_margin_ = -1;
  int right_margin_ = -1;
  bool custom_rect_ = false;  // EM_SETRECT gave the format rectangle
  RECT rect_{};
  EditUndo undo_;
  mutable EditWrap wrap_;  // the layout and the rows of the lines, kept for the next question
};

}  // namespace tvx
