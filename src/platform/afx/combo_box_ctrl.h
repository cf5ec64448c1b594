// CComboBox: the class library's wrapper of a combo box; every call is a message to the control
// and answers as the message does (CB_ERR for a bad index or a failed search).
#pragma once
#include <string_view>

#include "platform/afx/wnd.h"

namespace tvx {

class CComboBox : public CWnd {
 public:
  CComboBox() = default;
  explicit CComboBox(HWND view) : CWnd(view) {}

  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int AddString(std::string_view text);
  int InsertString(int index, std::string_view text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetLBText(int index, char* buffer) const;
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  int FindString(int start, std::string_view prefix) const;
  int FindStringExact(int start, std::string_view text) const;
  int SelectString(int start, std::string_view prefix);
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  BOOL LimitText(int max_chars);
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
};

}  // namespace tvx
