// CCheckListBox: a list box with a check box before each item. The list box control does the
// work (its check-list mode): a click on an item's box or Space on the focused item changes the
// mark and notifies the parent with CLBN_CHKCHANGE; SetCheck from code notifies nobody.
// The mode is switched on when the object takes the control (DDX_Control, SubclassDlgItem).
#pragma once
#include "platform/afx/list_box_ctrl.h"

namespace tvx {

class CCheckListBox : public CListBox {
 public:
  CCheckListBox() = default;
  explicit CCheckListBox(HWND view) : CListBox(view) {}

  // BS_CHECKBOX, BS_AUTOCHECKBOX (the default), BS_AUTO3STATE or BS_3STATE.
  void SetCheckStyle(UINT style);
  UINT GetCheckStyle() const { return style_; }
  // 0 unmarked, 1 marked, 2 indeterminate.
  void SetCheck(int index, int check);
  int GetCheck(int index) const;
  // Whether the user may change the item's mark.
  void Enable(int index, BOOL enabled = TRUE);
  BOOL IsEnabled(int index) const;

 protected:
  void PreSubclassWindow() override;

 private:
  UINT style_ = BS_AUTOCHECKBOX;
};

}  // namespace tvx
