// CSpinButtonCtrl: the class library's wrapper of an up-down control.
#pragma once
#include "platform/afx/wnd.h"

namespace tvx {

class CSpinButtonCtrl : public CWnd {
 public:
  CSpinButtonCtrl() = default;
  explicit CSpinButtonCtrl(HWND view) : CWnd(view) {}

  void SetRange(short lower, short upper);
  void SetRange32(int lower, int upper);
  void GetRange(int& lower, int& upper) const;
  void GetRange32(int& lower, int& upper) const;
  // The previous position.
  int SetPos(int position);
  // The position in the low word; the high word is nonzero when the control has none to give.
  int GetPos() const;
  int SetPos32(int position);
  int GetPos32(BOOL* error = nullptr) const;
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const;
};

}  // namespace tvx
