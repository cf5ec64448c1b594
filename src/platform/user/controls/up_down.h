// The up-down control ("msctls_updown32"): two arrows over a position within a range. Each step
// the user asks for is first offered to the parent (UDN_DELTAPOS), which may refuse it; a step
// taken is reported with WM_VSCROLL (WM_HSCROLL for UDS_HORZ), SB_THUMBPOSITION, and the release
// of the arrow with SB_ENDSCROLL.
//
// The buddy (UDM_SETBUDDY, or the window before it with UDS_AUTOBUDDY) is subclassed: with
// UDS_ARROWKEYS its Up and Down keys step the position. UDS_SETBUDDYINT writes the position into
// the buddy's text in the base of UDM_SETBASE (10 or 16) and reads it back before a step;
// UDM_GETPOS reads the buddy's text and flags an error in its high word when it is no number. UDS_ALIGNLEFT / UDS_ALIGNRIGHT narrow the buddy and place the
// arrows beside it.
#pragma once
#include "platform/user/window_record.h"

namespace tvx {

class UpDown : public WindowExtra {
 public:
  enum class Part { none, up, down };  // up: the arrow towards the maximum (right for UDS_HORZ)

  explicit UpDown(HWND hwnd) : hwnd_(hwnd) {}

  // Messages of the owner.
  LRESULT set_range(LPARAM packed);
  LRESULT get_range() const;
  LRESULT set_range32(WPARAM min, LPARAM max);
  LRESULT get_range32(WPARAM min_out, LPARAM max_out) const;
  LRESULT set_pos(LPARAM pos);
  LRESULT get_pos();
  LRESULT set_pos32(LPARAM pos);
  LRESULT get_pos32(LPARAM error_out);
  LRESULT set_buddy(WPARAM buddy);
  LRESULT get_buddy() const { return reinterpret_cast<LRESULT>(buddy_); }
  LRESULT set_base(WPARAM base);
  LRESULT get_base() const { return base_; }
  LRESULT on_create(const CREATESTRUCT* cs);
  LRESULT on_destroy();
  // A key that reached the buddy: true when it stepped the position.
  bool buddy_key(WPARAM vk);

  // The window's own messages.
  LRESULT on_get_dlg_code() const;
  LRESULT on_key_down(WPARAM vk);
  LRESULT on_button_down(LPARAM point);
  LRESULT on_mouse_move(LPARAM point);
  LRESULT on_button_up();
  LRESULT on_timer(WPARAM id);
  LRESULT on_capture_changed();
  LRESULT on_set_focus();
  LRESULT on_kill_focus();
  LRESULT on_enable(WPARAM enabled);

  // State for the painter.
  int pos() const { return pos_; }
  int range_min() const { return min_; }
  int range_max() const { return max_; }
  Part pressed() const { return pressed_; }
  bool has_focus() const { return has_focus_; }
  bool horizontal() const;
  // The rectangle of an arrow in client coordinates.
  RECT part_rect(Part part) const;

 private:
  static constexpr std::uintptr_t kRepeatTimer = 1;
  static constexpr UINT kFirstRepeatMs = 400;
  static constexpr UINT kRepeatMs = 100;

  DWORD style() const;
  Part part_at(POINT client) const;
  int clamp(int pos) const;
  // Offers one step of the arrow to the parent and takes it unless refused. False when the
  // window went away meanwhile.
  bool step(Part part);
  void end_press();
  // The buddy's text as a number within the range; false when it is none.
  bool read_buddy(int* value) const;
  // UDS_SETBUDDYINT: the position into the buddy's text.
  void write_buddy() const;
  // UDS_ALIGNLEFT / UDS_ALIGNRIGHT: the arrows beside the buddy, which gives up their width.
  void align_with_buddy();

  HWND hwnd_ = nullptr;
  HWND buddy_ = nullptr;
  int base_ = 10;
  // Windows' default range runs from 100 down to 0, so the up arrow lowers the position.
  int min_ = 100;
  int max_ = 0;
  int pos_ = 0;
  Part pressed_ = Part::none;  // the arrow held down with the mouse
  bool over_pressed_ = false;  // the mouse is over the arrow held down (steps repeat only then)
  bool has_focus_ = false;
};

LRESULT UpDownProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace tvx
