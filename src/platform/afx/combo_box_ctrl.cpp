/*
 * Translates each call into one combo box message and narrows the answer to the caller's type. No
 * item, selection or text is cached here, so an answer reflects the control at the moment of the
 * call. Calls that pass text in go through SendTextMessage, and the CString form of GetLBText gets
 * its text from the shared ItemText helper.
 */
#include "platform/afx/combo_box_ctrl.h"

#include "platform/afx/item_text.h"

namespace tvx {
namespace {

// Narrowing keeps CB_ERR intact: -1 as an LRESULT is still -1 as an int.
int as_int(LRESULT r) { return static_cast<int>(r); }

}  // namespace

int CComboBox::GetCount() const { return as_int(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return as_int(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int index) { return as_int(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }

int CComboBox::AddString(std::string_view text) {
  return as_int(SendTextMessage(m_hWnd, CB_ADDSTRING, 0, text));
}

int CComboBox::InsertString(int index, std::string_view text) {
  return as_int(SendTextMessage(m_hWnd, CB_INSERTSTRING, static_cast<WPARAM>(index), text));
}

int CComboBox::DeleteString(UINT index) { return as_int(SendMessage(CB_DELETESTRING, index)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }

// The message carries no buffer size, so the caller must provide room for GetLBTextLen(index)
// bytes plus the terminating zero.
int CComboBox::GetLBText(int index, char* buffer) const {
  return as_int(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

void CComboBox::GetLBText(int index, CString& text) const { text = ItemText(m_hWnd, CB_GETLBTEXTLEN, CB_GETLBTEXT, index); }

int CComboBox::GetLBTextLen(int index) const { return as_int(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }

// CB_FINDSTRING begins with the item after start and wraps round; -1 searches from the first item.
int CComboBox::FindString(int start, std::string_view prefix) const {
  return as_int(SendTextMessage(m_hWnd, CB_FINDSTRING, static_cast<WPARAM>(start), prefix));
}

int CComboBox::FindStringExact(int start, std::string_view text) const {
  return as_int(SendTextMessage(m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(start), text));
}

int CComboBox::SelectString(int start, std::string_view prefix) {
  return as_int(SendTextMessage(m_hWnd, CB_SELECTSTRING, static_cast<WPARAM>(start), prefix));
}

// A failure arrives as CB_ERR converted to DWORD_PTR, all bits set, which looks the same as an
// item whose stored data is -1.
DWORD_PTR CComboBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return as_int(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

BOOL CComboBox::LimitText(int max_chars) { return SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(max_chars)) ? TRUE : FALSE; }
void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }
BOOL CComboBox::GetDroppedState() const { return SendMessage(CB_GETDROPPEDSTATE) ? TRUE : FALSE; }

}  // namespace tvx
