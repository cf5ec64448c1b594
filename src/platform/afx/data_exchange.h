// Data exchange between a dialog's controls and its members: DoDataExchange calls these small
// overloaded functions, each of which moves one value in the direction the CDataExchange names
// (m_bSaveAndValidate: controls to members and validate; else members to controls).
//
// A failed validation does what the class library does: a message box tells the user, the focus
// returns to the control at fault (its text selected when it is an edit), and a CUserException is
// thrown, which UpdateData catches (its result is then FALSE). A control id that the dialog does not
// have raises CNotSupportedException.
#pragma once
#include "platform/afx/cstring_util.h"
#include "platform/afx/wnd.h"

namespace tvx {

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL save_and_validate)
      : m_bSaveAndValidate(save_and_validate), m_pDlgWnd(dialog) {}

  // The control with this id; it becomes the last control (the one a failure returns to).
  HWND PrepareCtrl(int id);
  // The same for an edit control.
  HWND PrepareEditCtrl(int id);
  // Validation failed (the user has been told): focus back to the last control, CUserException.
  [[noreturn]] void Fail();

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  int m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;
};

// Text of a control, as text or as a number. Reading a number that is not one tells the user
// "Please enter an integer." (or "Please enter a positive integer.") and fails.
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);

// Binds a control object to the dialog's control (subclassing it) the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

// The index of the checked radio button in the group that starts with control id (which starts a
// group): 0 for the first; -1 when none is checked. Filling checks the button of that index only.
void DDX_Radio(CDataExchange* dx, int id, int& value);

// A check box's state: 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* dx, int id, int& value);

// Reading: a text longer than max_chars bytes tells the user "Please enter no more than N
// characters." and fails. Filling: the last control, when it is an edit, gets max_chars as its limit.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int max_chars);

}  // namespace tvx
