// CEdit: the class library's wrapper of an edit control; every call is a message to the control.
#pragma once
#include <string>
#include <string_view>

#include "platform/afx/wnd.h"

namespace tvx {

class CEdit : public CWnd {
 public:
  CEdit() = default;
  explicit CEdit(HWND view) : CWnd(view) {}

  void LimitText(int max_chars = 0);
  void SetLimitText(UINT max_chars);
  UINT GetLimitText() const;
  // Selection from start to end (end -1: to the end of the text; start -1: none).
  void SetSel(int start, int end, BOOL no_scroll = FALSE);
  void GetSel(int& start, int& end) const;
  DWORD GetSel() const;  // start in the low word, end in the high word
  void ReplaceSel(const char* text, BOOL can_undo = FALSE);
  BOOL SetReadOnly(BOOL read_only = TRUE);
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
  void SetPasswordChar(char ch);
  char GetPasswordChar() const;

  // Lines of a multi-line edit. -1: the line of the caret (or selection start).
  int GetLineCount() const;
  int LineFromChar(int index = -1) const;
  int LineIndex(int line = -1) const;
  int LineLength(int index = -1) const;
  int GetFirstVisibleLine() const;
  // Copies at most max bytes of a line (no terminator added) and returns how many.
  int GetLine(int line, char* buffer, int max) const;
  // The text of a line, at most max bytes of it.
  CString GetLine(int line, int max = 1024) const;
  // The whole text as the control holds it, without a copy: valid until the text changes or
  // the control goes away (empty for a window that is not an edit control).
  std::string_view GetTextView() const;
  // Sets the whole text as WM_SETTEXT does, taking the string's buffer as it is rather than
  // copying it (a long text is then held once).
  void TakeText(std::string text);
};

}  // namespace tvx
