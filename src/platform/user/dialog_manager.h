// The dialog manager: dialogs made from templates, their modal loop, keyboard interface and
// button helpers, named and behaving as the Windows calls the dialogs are written against.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/user/dialog_template.h"
#include "platform/user/window_system.h"

namespace tvx {

using INT_PTR = std::intptr_t;
// A dialog procedure: returns TRUE when it handled the message (the answer then is
// DWL_MSGRESULT, or the returned value for the messages that answer directly), FALSE for the
// default processing of DefDlgProc.
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// Creation. The template's controls are made in order; a control class that is not registered or
// a control that refuses creation makes the whole dialog fail (nullptr). owner: for a top-level
// dialog the window that owns it (its top-level window is used), for a WS_CHILD dialog its parent.
// WM_INITDIALOG gets the first tab stop as wParam and param as lParam; when the procedure
// returns TRUE that control gets the focus. A dialog whose template has WS_VISIBLE is shown;
// one without stays hidden (the modal loop shows it when it first becomes idle).
HWND CreateDialogIndirectParam(const DialogTemplate& tmpl, HWND owner, DLGPROC proc, LPARAM param);
// Modal: creates the dialog and runs the modal loop. Returns the code given to EndDialog, or -1
// when the dialog cannot be created or is destroyed without EndDialog.
INT_PTR DialogBoxIndirectParam(const DialogTemplate& tmpl, HWND owner, DLGPROC proc, LPARAM param);

// What a class library's modal loop adds to the dialog manager's: a filter that sees each message
// first (true: handled) and idle work, called with a count that starts at 0 for each idle spell
// until it returns false.
struct ModalLoopHooks {
  std::function<bool(MSG&)> pre_translate;
  std::function<bool(long)> on_idle;
};
// The modal loop over a dialog made with CreateDialogIndirectParam: disables the owner (when it was
// enabled) until the loop ends, shows the dialog when the queue first runs dry unless EndDialog
// came first, passes messages through IsDialogMessage, and ends on EndDialog, on the dialog's
// destruction or on WM_QUIT (which is posted again). The dialog is destroyed at the end; the
// presenter hears modal_started and modal_ended (the latter also when the dialog was destroyed
// inside the loop). Returns the EndDialog code, or -1 (no EndDialog, or the dialog is already in
// a modal loop).
INT_PTR RunModalLoop(HWND dialog, const ModalLoopHooks& hooks = {});

// A modal dialog's owner is disabled before the dialog is made, so that WM_INITDIALOG already
// sees it disabled: this scope disables the owner's top-level window (when it was enabled) and
// enables it again when it ends, unless hand_to gave it to the dialog's modal loop, which then
// enables it on its way out, before it destroys the dialog.
class ModalOwnerScope {
 public:
  explicit ModalOwnerScope(HWND owner);
  ~ModalOwnerScope();
  ModalOwnerScope(const ModalOwnerScope&) = delete;
  ModalOwnerScope& operator=(const ModalOwnerScope&) = delete;
  void hand_to(HWND dialog);

 private:
  HWND owner_ = nullptr;  // the window this scope disabled, nullptr when none
};
// Ends a dialog: records the code and hides the window; a modal loop over it then ends.
BOOL EndDialog(HWND dialog, INT_PTR result);

// The dialog's keyboard interface for one message addressed to the dialog or a control in it:
// Tab, Shift+Tab, arrows in a group, Enter, Esc, F1 and mnemonics, each only when the focused
// control does not want the key (WM_GETDLGCODE). Every message of the dialog is translated and
// dispatched here (TRUE); messages of other windows are left alone (FALSE).
BOOL IsDialogMessage(HWND dialog, MSG* msg);
// The dialog class's window procedure: the dialog procedure first, then the default processing.
LRESULT DefDlgProc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);

// Navigation. Controls in a child window with WS_EX_CONTROLPARENT count as the dialog's own.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Dialog units of the dialog's font to pixels.
BOOL MapDialogRect(HWND dialog, RECT* rect);

// Buttons and items.
BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id);
// The first id in first..last whose button is checked, 0 when none is (the class library's rule).
int GetCheckedRadioButton(HWND dialog, int first_id, int last_id);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wp = 0, LPARAM lp = 0);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed);

// What presenters, traces and scripts read of a dialog.
bool IsDialogWindow(HWND hwnd);
int DialogTemplateId(HWND dialog);  // the template's resource id, 0 when none
bool IsInModalLoop(HWND dialog);
// The caption's close box: a dialog may disable it (a message box without Cancel does); a disabled
// close box ignores SC_CLOSE.
void EnableDialogCloseBox(HWND dialog, bool enabled);
bool IsDialogCloseBoxEnabled(HWND dialog);
// The caption's help button (WS_EX_CONTEXTHELP): pressing it (posted, as the click would be) puts
// the dialog in help mode, where the next click on a control sends WM_HELP to the dialog.
bool PressContextHelpButton(HWND dialog);
// The "?" button a dialog with the help style gets in its client area where the desktop's frame
// offers no help button (Presenter::frame_offers_context_help): a click on it enters help mode.
inline constexpr int kHelpModeButtonId = 0x7FF0;
bool IsInContextHelpMode(HWND dialog);

}  // namespace tvx
