/*
 * Moves values between dialog controls and variables, in the direction given by
 * m_bSaveAndValidate. Each exchange first prepares its control, which records the id and whether
 * it is an edit; Fail and DDV_MaxChars later act on that record. A DDV_MaxChars call must
 * therefore directly follow the DDX_Text call of the same control. Failures leave by exception, so
 * exchanges after the failing one do not run, while variables already read keep their new values.
 */
#include "platform/afx/data_exchange.h"

#include <cerrno>
#include <cstdlib>

#include "platform/afx/app.h"
#include "platform/afx/exception.h"

namespace tvx {
namespace {

// The dialog code is asked first, so a control of another class that reports itself as a radio
// button counts too; a plain "Button" is then judged by its style bits.
bool is_radio_button(HWND control) {
  if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) return true;
  if (GetClassName(control) != "Button") return false;
  DWORD type = static_cast<DWORD>(GetWindowLongPtr(control, GWL_STYLE)) & BS_TYPEMASK;
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

bool starts_group(HWND control) { return (GetWindowLongPtr(control, GWL_STYLE) & WS_GROUP) != 0; }

// A decimal number with optional blanks around it (and a sign when allowed).
bool parse_number(const CString& text, bool allow_negative, long long low, long long high, long long* out) {
  CString t = text;
  Trim(t);
  if (t.empty()) return false;
  // A leading plus is accepted for both kinds of number; a minus in an unsigned field is left in
  // place and fails the digit check below.
  std::size_t i = (t[0] == '+' || (allow_negative && t[0] == '-')) ? 1 : 0;
  if (i == t.size()) return false;
  // strtoll stops quietly at the first byte that is no digit, so "12x" would pass as 12 without
  // this check.
  for (std::size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return false;
  // strtoll reports overflow through errno and does not clear it on success, so an old error has
  // to be wiped first.
  errno = 0;
  long long v = std::strtoll(t.c_str(), nullptr, 10);
  if (errno != 0 || v < low || v > high) return false;
  *out = v;
  return true;
}

// An equal text is not written again, because setting an edit's text resets its caret and
// selection and raises change notifications.
void set_text_if_changed(HWND control, const CString& text) {
  if (GetWindowText(control) != text) SetWindowText(control, text);
}

template <class Number>
void exchange_number(CDataExchange* dx, int id, Number& value, bool is_signed, const char* complaint) {
  HWND control = dx->PrepareEditCtrl(id);
  if (!dx->m_bSaveAndValidate) {
    set_text_if_changed(control, is_signed ? Format("%d", static_cast<int>(value)) : Format("%u", static_cast<UINT>(value)));
    return;
  }
  long long v = 0;
  if (!parse_number(GetWindowText(control), is_signed, is_signed ? INT32_MIN : 0, is_signed ? INT32_MAX : UINT32_MAX, &v)) {
    AfxMessageBox(complaint, MB_ICONEXCLAMATION);
    // Fail throws, so value keeps its former content when the text is rejected.
    dx->Fail();
  }
  value = static_cast<Number>(v);
}

}  // namespace

HWND CDataExchange::PrepareCtrl(int id) {
  HWND control = GetDlgItem(CWnd::SafeHwnd(m_pDlgWnd), id);
  if (!control) AfxThrowNotSupportedException();
  m_idLastControl = id;
  m_bEditLastControl = FALSE;
  return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND control = PrepareCtrl(id);
  // Set after PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return control;
}

void CDataExchange::Fail() {
  // Focus moves only while reading and once a control has been prepared; the exception is thrown
  // in either case.
  if (m_bSaveAndValidate && m_idLastControl != 0) {
    HWND control = GetDlgItem(CWnd::SafeHwnd(m_pDlgWnd), m_idLastControl);
    SetFocus(control);
    if (m_bEditLastControl) SendMessage(control, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND control = dx->PrepareEditCtrl(id);
  if (dx->m_bSaveAndValidate) value = GetWindowText(control);
  else set_text_if_changed(control, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  exchange_number(dx, id, value, true, "Please enter an integer.");
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
  exchange_number(dx, id, value, false, "Please enter a positive integer.");
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // Data exchange runs many times over a dialog's life; a bound object returns before PrepareCtrl
  // and leaves the last control unchanged.
  if (control.m_hWnd) return;
  HWND hwnd = dx->PrepareCtrl(id);
  if (!control.SubclassWindow(hwnd)) AfxThrowNotSupportedException();
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) value = -1;
  int index = 0;
  // The test comes last because the first button itself carries WS_GROUP; the walk ends at the
  // next control that has it, or at the last sibling.
  do {
    if (is_radio_button(control)) {
      if (dx->m_bSaveAndValidate) {
        if (SendMessage(control, BM_GETCHECK) != BST_UNCHECKED) value = index;
      } else {
        SendMessage(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED);
      }
      // Only radio buttons are counted: with radio, label, radio in a group, the second radio has
      // index 1.
      ++index;
    }
    control = GetWindow(control, GW_HWNDNEXT);
  } while (control && !starts_group(control));
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  HWND control = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) value = static_cast<int>(SendMessage(control, BM_GETCHECK));
  else SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(value));
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int max_chars) {
  if (dx->m_bSaveAndValidate) {
    // A negative limit counts as 0, so any text that is not empty fails.
    if (value.size() > static_cast<std::size_t>(max_chars < 0 ? 0 : max_chars)) {
      AfxMessageBox(Format("Please enter no more than %d characters.", max_chars).c_str(), MB_ICONEXCLAMATION);
      dx->Fail();
    }
  } else if (dx->m_idLastControl != 0 && dx->m_bEditLastControl) {
    HWND control = GetDlgItem(CWnd::SafeHwnd(dx->m_pDlgWnd), dx->m_idLastControl);
    SendMessage(control, EM_LIMITTEXT, static_cast<WPARAM>(max_chars));
  }
}

}  // namespace tvx
