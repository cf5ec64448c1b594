/*
 * Forwards list box calls to the control as messages, packing arguments into wParam and lParam and
 * converting the reply to the method's return type. The class adds no fields of its own, so items
 * and selection live in the control. String arguments pass through SendTextMessage, because a
 * string view need not end with a NUL.
 */
#include "platform/afx/list_box_ctrl.h"

#include "platform/afx/item_text.h"

namespace tvx {
namespace {

int as_int(LRESULT r) { return static_cast<int>(r); }

}  // namespace

int CListBox::GetCount() const { return as_int(SendMessage(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return as_int(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int index) { return as_int(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
int CListBox::GetSel(int index) const { return as_int(SendMessage(LB_GETSEL, static_cast<WPARAM>(index))); }
// The arguments swap places here: the select flag travels in wParam and the index in lParam,
// unlike in the neighbouring calls.
int CListBox::SetSel(int index, BOOL select) { return as_int(SendMessage(LB_SETSEL, static_cast<WPARAM>(select), index)); }
int CListBox::GetSelCount() const { return as_int(SendMessage(LB_GETSELCOUNT)); }

// The control writes through this pointer, so indexes must have room for max ints.
int CListBox::GetSelItems(int max, int* indexes) const {
  return as_int(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(indexes)));
}

// Both ends share one lParam, first in the low 16 bits and last in the high 16: 2 to 5 is sent as
// 0x00050002. Indexes must therefore fit in 16 bits; 70000 would arrive as 4464.
int CListBox::SelItemRange(BOOL select, int first, int last) {
  auto word = [](int i) { return static_cast<WORD>(i); };
  return as_int(SendMessage(LB_SELITEMRANGE, static_cast<WPARAM>(select), MAKELONG(word(first), word(last))));
}

int CListBox::GetAnchorIndex() const { return as_int(SendMessage(LB_GETANCHORINDEX)); }
void CListBox::SetAnchorIndex(int index) { SendMessage(LB_SETANCHORINDEX, static_cast<WPARAM>(index)); }

int CListBox::GetTopIndex() const { return as_int(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int index) { return as_int(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
int CListBox::GetCaretIndex() const { return as_int(SendMessage(LB_GETCARETINDEX)); }
int CListBox::SetCaretIndex(int index, BOOL scroll) {
  return as_int(SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(index), scroll));
}

int CListBox::AddString(std::string_view text) {
  return as_int(SendTextMessage(m_hWnd, LB_ADDSTRING, 0, text));
}

int CListBox::InsertString(int index, std::string_view text) {
  return as_int(SendTextMessage(m_hWnd, LB_INSERTSTRING, static_cast<WPARAM>(index), text));
}

int CListBox::DeleteString(UINT index) { return as_int(SendMessage(LB_DELETESTRING, index)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }

// No buffer size is sent, so the caller must provide GetTextLen plus one byte beforehand.
int CListBox::GetText(int index, char* buffer) const {
  return as_int(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

// This overload sizes its own buffer. A bad index leaves text empty, and no error code is
// returned.
void CListBox::GetText(int index, CString& text) const { text = ItemText(m_hWnd, LB_GETTEXTLEN, LB_GETTEXT, index); }

int CListBox::GetTextLen(int index) const { return as_int(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }

// A start of -1 becomes a WPARAM with all bits set, which the control has to read back as -1.
int CListBox::FindString(int start, std::string_view prefix) const {
  return as_int(SendTextMessage(m_hWnd, LB_FINDSTRING, static_cast<WPARAM>(start), prefix));
}

int CListBox::FindStringExact(int start, std::string_view text) const {
  return as_int(SendTextMessage(m_hWnd, LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), text));
}

int CListBox::SelectString(int start, std::string_view prefix) {
  return as_int(SendTextMessage(m_hWnd, LB_SELECTSTRING, static_cast<WPARAM>(start), prefix));
}

// The reply skips as_int because the data may be a pointer, which an int would cut short on 64-bit
// builds. An LB_ERR reply looks the same as stored data of -1.
DWORD_PTR CListBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
  return as_int(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

// A bad index yields LB_ERR turned into a pointer, which is not null, so a null check does not
// catch it.
void* CListBox::GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
int CListBox::SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }

int CListBox::GetItemRect(int index, RECT* rect) const {
  return as_int(SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

int CListBox::GetItemHeight(int index) const { return as_int(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(index))); }
int CListBox::SetItemHeight(int index, UINT height) {
  return as_int(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), static_cast<LPARAM>(height)));
}

// A count of zero with no array asks for the default spacing.
void CListBox::SetTabStops() { SendMessage(LB_SETTABSTOPS, 0, 0); }

// The reference is passed on as an array of one, which is enough because the message is handled
// before this returns.
BOOL CListBox::SetTabStops(const int& each) { return SetTabStops(1, &each); }

// stops must hold at least count entries. The reply is reduced to TRUE or FALSE, so any nonzero
// answer counts as success.
BOOL CListBox::SetTabStops(int count, const int* stops) {
  return SendMessage(LB_SETTABSTOPS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(stops)) ? TRUE : FALSE;
}

int CListBox::GetHorizontalExtent() const { return as_int(SendMessage(LB_GETHORIZONTALEXTENT)); }
void CListBox::SetHorizontalExtent(int extent) { SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent)); }

}  // namespace tvx
