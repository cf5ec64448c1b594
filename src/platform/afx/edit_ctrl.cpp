/*
 * Forwards edit operations as EM_ messages to the window in m_hWnd and casts the answers back, so
 * the control holds all the state and the wrapper none. GetTextView and TakeText are the
 * exceptions: they reach the EditControl object behind the window directly, to spare a copy of the
 * text.
 */
#include "platform/afx/edit_ctrl.h"

#include <cstring>
#include <vector>

#include "platform/user/controls/edit_control.h"
#include "platform/user/window_record.h"

namespace tvx {

void CEdit::LimitText(int max_chars) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(max_chars)); }
void CEdit::SetLimitText(UINT max_chars) { SendMessage(EM_SETLIMITTEXT, max_chars); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }

void CEdit::SetSel(int start, int end, BOOL no_scroll) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
  if (!no_scroll) SendMessage(EM_SCROLLCARET);
}

// Passes two DWORDs by address, so positions above 65535 survive; the packed form below has 16
// bits for each end.
void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }

// A null text becomes the empty string, which deletes the selection.
void CEdit::ReplaceSel(const char* text, BOOL can_undo) {
  SendMessage(EM_REPLACESEL, static_cast<WPARAM>(can_undo), reinterpret_cast<LPARAM>(text ? text : ""));
}

BOOL CEdit::SetReadOnly(BOOL read_only) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(read_only))); }
BOOL CEdit::GetModify() const { return SendMessage(EM_GETMODIFY) ? TRUE : FALSE; }
void CEdit::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified)); }
// The cast through unsigned char keeps a character such as 0xB7 from being sign-extended into a
// huge WPARAM.
void CEdit::SetPasswordChar(char ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<unsigned char>(ch)); }
char CEdit::GetPasswordChar() const { return static_cast<char>(SendMessage(EM_GETPASSWORDCHAR)); }

int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
int CEdit::LineFromChar(int index) const { return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(index))); }
int CEdit::LineIndex(int line) const { return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line))); }
int CEdit::LineLength(int index) const { return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(index))); }
int CEdit::GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }

int CEdit::GetLine(int line, char* buffer, int max) const {
  // The buffer's first word tells the control how much room there is.
  if (!buffer || max < static_cast<int>(sizeof(WORD))) return 0;
  // The size travels in one 16-bit word, so larger buffers are announced as 65535 bytes; memcpy is
  // used because a char buffer need not be aligned for a WORD.
  WORD room = static_cast<WORD>(max > 0xFFFF ? 0xFFFF : max);
  std::memcpy(buffer, &room, sizeof room);
  return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
}

CString CEdit::GetLine(int line, int max) const {
  // At least two bytes, or the size word would not fit and the other GetLine would return 0.
  std::vector<char> buffer(static_cast<std::size_t>(max < 2 ? 2 : max), '\0');
  int n = GetLine(line, buffer.data(), static_cast<int>(buffer.size()));
  return CString(buffer.data(), static_cast<std::size_t>(n < 0 ? 0 : n));
}

std::string_view CEdit::GetTextView() const {
  const EditControl* e = GetWindowExtra<EditControl>(m_hWnd);
  return e ? e->text() : std::string_view();
}

void CEdit::TakeText(std::string text) {
  if (EditControl* e = GetWindowExtra<EditControl>(m_hWnd)) e->take_text(std::move(text));
  else SetWindowText(text);
}

}  // namespace tvx
