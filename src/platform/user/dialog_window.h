// The dialog class ("#32770"): the state the dialog manager keeps with each dialog and the
// default processing of DefDlgProc. Internal to platform/user; dialogs use dialog_manager.h.
#pragma once
#include <optional>

#include "platform/user/dialog_manager.h"
#include "platform/user/font_metrics.h"
#include "platform/user/window_record.h"

namespace tvx {

// Where a running modal loop over the dialog keeps the end code, so that it survives the
// dialog's destruction inside the loop.
struct ModalFrame {
  bool ended = false;
  INT_PTR result = -1;
};

class DialogWindow : public WindowExtra {
 public:
  static DialogWindow* of(HWND hwnd);

  // The dialog procedure's answer to a message, or nothing when it asked for the default.
  static std::optional<LRESULT> call_dialog_procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  // DefDlgProc's own processing, after the dialog procedure declined.
  LRESULT default_processing(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  int template_id() const { return template_id_; }
  void set_template_id(int id) { template_id_ = id; }
  SIZE base_units() const { return base_units_; }
  void set_base_units(SIZE units) { base_units_ = units; }
  int default_id() const { return default_id_; }
  void set_default_id(int id) { default_id_ = id; }
  HWND saved_focus() const { return saved_focus_; }
  void save_focus(HWND control) { saved_focus_ = control; }

  bool ended() const { return ended_; }
  INT_PTR result() const { return result_; }
  void end(INT_PTR result);
  ModalFrame* modal_frame() const { return modal_frame_; }
  // The owner that was disabled for the dialog's modal loop before the dialog was made.
  HWND owner_disabled_for_modal() const { return owner_disabled_for_modal_; }
  void set_owner_disabled_for_modal(HWND owner) { owner_disabled_for_modal_ = owner; }
  void set_modal_frame(ModalFrame* frame) { modal_frame_ = frame; }

  bool close_box_enabled() const { return close_box_enabled_; }
  void enable_close_box(bool enabled) { close_box_enabled_ = enabled; }
  bool help_mode() const { return help_mode_; }
  void enter_help_mode(HWND hwnd);
  void leave_help_mode();

  // The focused control when the default button's look was last brought up to date.
  HWND focus_seen() const { return focus_seen_; }
  void set_focus_seen(HWND control) { focus_seen_ = control; }

 private:
  LRESULT on_close(HWND hwnd);
  LRESULT on_sys_command(HWND hwnd, WPARAM wp, LPARAM lp);
  LRESULT on_activate(HWND hwnd, WPARAM wp);
  // Keeps the focused control inside the dialog, if any, to give the focus back to.
  void save_current_focus(HWND hwnd);
  LRESULT on_set_focus(HWND hwnd);
  LRESULT on_next_dlg_ctl(HWND hwnd, WPARAM wp, LPARAM lp);
  LRESULT on_get_def_id();
  LRESULT on_set_def_id(HWND hwnd, WPARAM wp);
  LRESULT on_help(HWND hwnd, WPARAM wp, LPARAM lp);
  LRESULT on_help_mode_click(HWND hwnd, LPARAM lp);
  LRESULT on_capture_changed();

  int template_id_ = 0;
  SIZE base_units_{};
  int default_id_ = 0;          // DM_GETDEFID's answer; 0 when the dialog has no default button
  HWND saved_focus_ = nullptr;  // the control to give the focus back to on activation
  bool ended_ = false;
  INT_PTR result_ = -1;
  ModalFrame* modal_frame_ = nullptr;
  HWND owner_disabled_for_modal_ = nullptr;
  bool close_box_enabled_ = true;
  bool help_mode_ = false;  // the caption's help button was pressed: the next click asks for help
  HWND focus_seen_ = nullptr;
};

}  // namespace tvx
