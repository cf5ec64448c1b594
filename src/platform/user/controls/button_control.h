// The "Button" window class: push buttons, default push buttons, check boxes (two and three
// states), radio buttons and group boxes.
//
// A click is a press inside and a release inside: the press takes the focus and the capture and
// shows the button pushed; a release outside, or losing the capture or the focus, cancels it.
// Space clicks the focused button (pushed on key down, clicked on key up). BM_CLICK goes through
// the same mouse path. Auto check boxes and auto radio buttons change their check before
// BN_CLICKED reaches the parent; an auto radio button unchecks the other auto radio buttons of its
// group (from the control with WS_GROUP at or before it up to the next one). A checked radio
// button carries WS_TABSTOP and an unchecked one does not, so that Tab enters a group at its
// checked button. Setting a check from code sends nothing. A disabled button ignores the user.
#pragma once
#include <cstdint>
#include <string>

#include "platform/user/controls/mnemonic.h"
#include "platform/user/window_record.h"

namespace tvx {

class ButtonControl : public WindowExtra {
 public:
  explicit ButtonControl(HWND hwnd) : hwnd_(hwnd) {}

  // The owner's messages.
  LRESULT get_check() const { return static_cast<LRESULT>(check_); }
  LRESULT set_check(WPARAM state);
  LRESULT get_state() const;
  LRESULT set_state(WPARAM pushed);
  LRESULT set_style(WPARAM style, LPARAM redraw);
  LRESULT click();
  LRESULT set_image(WPARAM type, LPARAM handle);
  LRESULT get_image(WPARAM type) const;
  LRESULT dialog_code() const;

  // The user's input.
  LRESULT on_button_down(LPARAM point);
  LRESULT on_double_click(LPARAM point);
  LRESULT on_mouse_move(LPARAM point);
  LRESULT on_button_up(LPARAM point);
  LRESULT on_capture_changed();
  LRESULT on_key_down(WPARAM vk, LPARAM lp);
  LRESULT on_key_up(WPARAM vk, LPARAM lp);
  LRESULT on_set_focus();
  LRESULT on_kill_focus();
  LRESULT on_enable(WPARAM enabled);

  // What a painter (and a trace) reads.
  DWORD kind() const { return style() & BS_TYPEMASK; }
  bool is_default() const { return kind() == BS_DEFPUSHBUTTON; }
  bool is_push() const { return kind() == BS_PUSHBUTTON || kind() == BS_DEFPUSHBUTTON; }
  bool is_radio() const { return kind() == BS_RADIOBUTTON || kind() == BS_AUTORADIOBUTTON; }
  bool is_check_box() const;
  bool is_group_box() const { return kind() == BS_GROUPBOX; }
  WPARAM check() const { return check_; }
  bool pushed() const { return pushed_; }
  bool focused() const { return focused_; }
  std::string text() const;
  MnemonicText shown_text() const { return ParseMnemonic(text()); }
  std::string mnemonic() const { return shown_text().key; }
  std::intptr_t image_handle() const { return image_; }

 private:
  DWORD style() const { return static_cast<DWORD>(GetWindowLongPtr(hwnd_, GWL_STYLE)); }
  bool three_state() const { return kind() == BS_3STATE || kind() == BS_AUTO3STATE; }
  bool inside(LPARAM point) const;
  void set_pushed(bool pushed);
  // Invalidates and paints at once.
  void repaint();
  // Ends a press without a click.
  void cancel_press();
  // The click the user made: the auto kinds change their check, then the parent hears of it.
  void clicked();
  void uncheck_group();
  bool notify(UINT code);

  HWND hwnd_ = nullptr;
  WPARAM check_ = BST_UNCHECKED;
  bool pushed_ = false;          // drawn pressed in
  bool focused_ = false;
  bool mouse_pressed_ = false;   // the left button went down on the button and is still held
  bool space_pressed_ = false;   // Space went down on the button and is still held
  std::intptr_t image_ = 0;      // BM_SETIMAGE's handle
  WPARAM image_type_ = IMAGE_BITMAP;
};

}  // namespace tvx
