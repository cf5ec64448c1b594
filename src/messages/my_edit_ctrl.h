// CMyEditCtrl: the printable edit control of the message lists, which tells its parent about a
// double click with the left button (WM_NOTIFY, NM_DBLCLK, after the control has selected the
// word under the pointer) and about Enter (NM_RETURN) while it is read-only, so that the parent
// can act on the line under the caret.
#pragma once
#include "messages/printable_edit_ctrl.h"

namespace tvx {

class CMyEditCtrl : public CPrintableEditCtrl {
 public:
  const MessageMap* GetMessageMap() const override;

 private:
  LRESULT OnLButtonDblClk(WPARAM wp, LPARAM lp);
  LRESULT OnKeyDown(WPARAM key, LPARAM lp);
  void NotifyParent(UINT code);
};

}  // namespace tvx
