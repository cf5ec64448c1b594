// CListBox: the class library's wrapper of a list box; every call is a message to the control and
// answers as the message does (LB_ERR for a bad index).
#pragma once
#include <string_view>

#include "platform/afx/wnd.h"

namespace tvx {

class CListBox : public CWnd {
 public:
  CListBox() = default;
  explicit CListBox(HWND view) : CWnd(view) {}

  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int index);
  int GetSel(int index) const;
  int SetSel(int index, BOOL select = TRUE);
  int GetSelCount() const;
  int GetSelItems(int max, int* indexes) const;
  // Selects (or deselects) the items first to last of a multiple-selection list.
  int SelItemRange(BOOL select, int first, int last);
  int GetAnchorIndex() const;
  void SetAnchorIndex(int index);
  int GetTopIndex() const;
  int SetTopIndex(int index);
  int GetCaretIndex() const;
  int SetCaretIndex(int index, BOOL scroll = TRUE);

  int AddString(std::string_view text);
  int InsertString(int index, std::string_view text);  // -1: at the end
  int DeleteString(UINT index);
  void ResetContent();
  // Copies the item's text with its terminator into buffer (which must have room for it).
  int GetText(int index, char* buffer) const;
  void GetText(int index, CString& text) const;
  int GetTextLen(int index) const;
  // Searches from the item after start (-1: from the top), wrapping to the top.
  int FindString(int start, std::string_view prefix) const;
  int FindStringExact(int start, std::string_view text) const;
  int SelectString(int start, std::string_view prefix);

  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  void* GetItemDataPtr(int index) const;
  int SetItemDataPtr(int index, void* data);
  int GetItemRect(int index, RECT* rect) const;
  int GetItemHeight(int index) const;
  int SetItemHeight(int index, UINT height);

  // Tab stops in dialog units: none given = every 32 units; one = every that many; more = each.
  void SetTabStops();
  BOOL SetTabStops(const int& each);
  BOOL SetTabStops(int count, const int* stops);
  int GetHorizontalExtent() const;
  void SetHorizontalExtent(int extent);
};

}  // namespace tvx
