// The dialog class's window procedure: the dialog procedure first, then DefDlgProc's defaults.
#include "platform/user/dialog_window.h"

#include <memory>

#include "platform/user/builtin_classes.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/dialog_navigation.h"

namespace tvx {
namespace {

// Messages whose answer is the dialog procedure's return value itself, not DWL_MSGRESULT.
bool answers_directly(UINT msg) {
  return msg == WM_INITDIALOG || (msg >= WM_CTLCOLOREDIT && msg <= WM_CTLCOLORSTATIC);
}

POINT point_of(LPARAM lp) {
  auto v = static_cast<std::uintptr_t>(lp);
  return POINT{static_cast<short>(LOWORD(v)), static_cast<short>(HIWORD(v))};
}

// The innermost control under a point of the dialog's client area (group boxes included, as
// help is asked of what the pointer is over).
HWND control_at(HWND dialog, POINT client) {
  POINT screen = client;
  ClientToScreen(dialog, &screen);
  HWND hit = dialog;
  for (;;) {
    HWND next = nullptr;
    std::vector<HWND> kids = GetChildren(hit);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      RECT r;
      GetWindowRect(*it, &r);
      if (IsWindowVisible(*it) && r.contains(screen)) {
        next = *it;
        break;
      }
    }
    if (!next) return hit;
    hit = next;
  }
}

}  // namespace

DialogWindow* DialogWindow::of(HWND hwnd) { return GetWindowExtra<DialogWindow>(hwnd); }

void DialogWindow::end(INT_PTR result) {
  ended_ = true;
  result_ = result;
  if (modal_frame_) modal_frame_->ended = true, modal_frame_->result = result;
}

void DialogWindow::enter_help_mode(HWND hwnd) {
  help_mode_ = true;
  SetCapture(hwnd);
}

void DialogWindow::leave_help_mode() {
  if (!help_mode_) return;
  help_mode_ = false;
  ReleaseCapture();
}

std::optional<LRESULT> DialogWindow::call_dialog_procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hwnd, DWL_DLGPROC));
  if (!proc) return std::nullopt;
  SetWindowLongPtr(hwnd, DWL_MSGRESULT, 0);
  INT_PTR handled = proc(hwnd, msg, wp, lp);
  if (answers_directly(msg)) {
    // WM_INITDIALOG's FALSE is an answer too: the procedure has set the focus itself.
    if (msg == WM_INITDIALOG || handled) return handled;
    return std::nullopt;
  }
  if (!handled) return std::nullopt;
  return GetWindowLongPtr(hwnd, DWL_MSGRESULT);
}

LRESULT DialogWindow::default_processing(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_CLOSE: return on_close(hwnd);
    case WM_SYSCOMMAND: return on_sys_command(hwnd, wp, lp);
    case WM_ACTIVATE: return on_activate(hwnd, wp);
    case WM_SHOWWINDOW:
      // Hiding takes the focus away without a deactivation: the control that had it is kept.
      if (!wp) save_current_focus(hwnd);
      return DefWindowProc(hwnd, msg, wp, lp);
    case WM_SETFOCUS: return on_set_focus(hwnd);
    case WM_NEXTDLGCTL: return on_next_dlg_ctl(hwnd, wp, lp);
    case DM_GETDEFID: return on_get_def_id();
    case DM_SETDEFID: return on_set_def_id(hwnd, wp);
    case WM_HELP: return on_help(hwnd, wp, lp);
    // A click in help mode asks for help, also when it came soon enough after the last to be a
    // double click.
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: return help_mode_ ? on_help_mode_click(hwnd, lp) : 0;
    case WM_RBUTTONDOWN: return help_mode_ ? (leave_help_mode(), 0) : 0;
    case WM_CAPTURECHANGED: return on_capture_changed();
    case WM_GETDLGCODE: return 0;
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

LRESULT DialogWindow::on_close(HWND hwnd) {
  // As documented for DefDlgProc: a disabled Cancel button refuses with a beep.
  HWND cancel = GetDlgItem(hwnd, IDCANCEL);
  if (cancel && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return 0;
  }
  PostMessage(hwnd, WM_COMMAND, MAKELONG(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancel));
  return 0;
}

LRESULT DialogWindow::on_sys_command(HWND hwnd, WPARAM wp, LPARAM lp) {
  switch (wp & 0xFFF0) {
    case SC_CLOSE: return close_box_enabled_ ? SendMessage(hwnd, WM_CLOSE, 0, 0) : 0;
    case SC_CONTEXTHELP: return (enter_help_mode(hwnd), 0);
    default: return DefWindowProc(hwnd, WM_SYSCOMMAND, wp, lp);
  }
}

void DialogWindow::save_current_focus(HWND hwnd) {
  if (HWND f = FocusInside(hwnd)) saved_focus_ = f;
}

LRESULT DialogWindow::on_activate(HWND hwnd, WPARAM wp) {
  if (LOWORD(wp) == 0) {
    save_current_focus(hwnd);
    return 0;
  }
  // The control that had the focus last gets it back; when it was disabled or hidden meanwhile,
  // no control has it (as on the platform); when it went away, the first tab stop.
  if (FocusInside(hwnd)) {
    UpdateDefaultButtonLook(hwnd);
  } else if (saved_focus_ && IsChild(hwnd, saved_focus_)) {
    if (CanTakeFocus(saved_focus_)) SetFocus(saved_focus_);
    UpdateDefaultButtonLook(hwnd);
  } else {
    DialogSetFocus(hwnd, GetNextDlgTabItem(hwnd, nullptr, FALSE));
  }
  return 0;
}

LRESULT DialogWindow::on_set_focus(HWND hwnd) {
  // The focus given to the dialog itself goes on to its first tab stop.
  if (HWND target = GetNextDlgTabItem(hwnd, nullptr, FALSE)) DialogSetFocus(hwnd, target);
  return 0;
}

LRESULT DialogWindow::on_next_dlg_ctl(HWND hwnd, WPARAM wp, LPARAM lp) {
  HWND root = RootDialog(hwnd);
  // Back from no focused control: from the first tab stop, to the last.
  HWND from = FocusInside(root);
  if (!from && wp) from = GetNextDlgTabItem(root, nullptr, FALSE);
  HWND target = LOWORD(static_cast<std::uintptr_t>(lp)) ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(root, from, wp != 0);
  if (target && IsChild(root, target)) DialogSetFocus(root, target);
  return 0;
}

LRESULT DialogWindow::on_get_def_id() {
  return default_id_ ? static_cast<LRESULT>(MAKELONG(static_cast<WORD>(default_id_), DC_HASDEFID)) : 0;
}

LRESULT DialogWindow::on_set_def_id(HWND hwnd, WPARAM wp) {
  default_id_ = static_cast<int>(wp);
  UpdateDefaultButtonLook(hwnd);
  return TRUE;
}

LRESULT DialogWindow::on_help(HWND hwnd, WPARAM wp, LPARAM lp) {
  // A page passes the request on to the dialog that holds it, as a control passes it to its parent.
  if ((GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CHILD) && GetParent(hwnd)) return SendMessage(GetParent(hwnd), WM_HELP, wp, lp);
  return 0;
}

LRESULT DialogWindow::on_help_mode_click(HWND hwnd, LPARAM lp) {
  POINT client = point_of(lp);
  RECT frame;
  GetWindowRect(hwnd, &frame);
  POINT screen = client;
  ClientToScreen(hwnd, &screen);
  leave_help_mode();
  if (!frame.contains(screen)) return 0;  // a click beside the dialog ends help mode and asks nothing
  HWND target = control_at(hwnd, client);
  HELPINFO info;
  info.iContextType = HELPINFO_WINDOW;
  info.iCtrlId = target == hwnd ? 0 : GetDlgCtrlID(target);
  info.hItemHandle = target;
  info.MousePos = screen;
  HWND asked = target == hwnd ? hwnd : GetParent(target);
  SendMessage(asked, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
  return 0;
}

LRESULT DialogWindow::on_capture_changed() {
  help_mode_ = false;
  return 0;
}

LRESULT DefDlgProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE && !DialogWindow::of(hwnd)) SetWindowExtra(hwnd, std::make_unique<DialogWindow>());
  // The client area's "?" is the caption's help button: the dialog's procedure never hears of it.
  // Help mode starts once the button's click is over (its capture released), as from the caption.
  if (msg == WM_COMMAND && LOWORD(wp) == kHelpModeButtonId && HIWORD(wp) == BN_CLICKED && lp)
    return PressContextHelpButton(hwnd), 0;
  if (std::optional<LRESULT> answer = DialogWindow::call_dialog_procedure(hwnd, msg, wp, lp)) return *answer;
  DialogWindow* d = DialogWindow::of(hwnd);
  return d ? d->default_processing(hwnd, msg, wp, lp) : DefWindowProc(hwnd, msg, wp, lp);
}

void RegisterDialogClass() { RegisterClass(kDialogClass, DefDlgProc); }

}  // namespace tvx
