// Focus inside a dialog: which controls the keyboard can reach, moving the focus the way the
// dialog manager does, and the default push button's look that follows the focus.
#pragma once
#include <vector>

#include "platform/user/window_system.h"

namespace tvx {

// The dialog whose keyboard interface a dialog belongs to: a child dialog with
// WS_EX_CONTROLPARENT (a property page) belongs to the dialog that holds it.
HWND RootDialog(HWND dialog);
// The dialog's controls in tab order; the controls of a WS_EX_CONTROLPARENT child take its place.
std::vector<HWND> NavigableControls(HWND dialog);
// Visible and enabled, and so are the windows between it and its top-level window.
bool CanTakeFocus(HWND control);
// The focused window when it lies inside the dialog, else nullptr.
HWND FocusInside(HWND dialog);

// Whether a WM_GETDLGCODE answer is that of a push button (default look or not).
bool IsPushButtonCode(LRESULT code);

// The control with the id among the dialog's children and theirs, depth first; none when none.
HWND FindNestedItem(HWND dialog, int id);

// The id DM_GETDEFID names, IDOK when the dialog has no default id.
int DefaultButtonId(HWND dialog);
// Enter's or Esc's press of the button with this id: the dialog gets the button's WM_COMMAND
// (id, BN_CLICKED) and the focus stays where it was; a disabled or hidden button refuses with a
// beep; without such a button the dialog gets the command all the same. Posted, the command
// arrives after the messages already queued (as a multi-line edit sends it).
void PressDialogButton(HWND dialog, int id, bool posted = false);

// Gives a control the focus as the dialog manager does: an edit's whole text is selected first
// (DLGC_HASSETSEL), then the default button's look follows.
void DialogSetFocus(HWND dialog, HWND control);
// The default look goes to the focused push button, or, when the focus is elsewhere, to the
// button of the dialog's default id; every other push button loses it.
void UpdateDefaultButtonLook(HWND dialog);
// Same, only when the focus has moved since the look was last brought up to date.
void UpdateDefaultButtonLookIfFocusMoved(HWND dialog);

}  // namespace tvx
