// One of the template editor's three numeric fields (display column, source column, source row):
// a box and its arrows, blank or holding a number from 1 to a largest, shown in decimal or as
// column letters ("A" to "IP").
#pragma once
#include "platform/afx/edit_ctrl.h"
#include "platform/afx/spin_button_ctrl.h"

namespace tvx {

class RANumberField {
 public:
  enum class Shown { number, letters };
  RANumberField(CEdit& box, CSpinButtonCtrl& arrows, int largest, Shown shown)
      : box_(box), arrows_(arrows), largest_(largest), shown_(shown) {}

  // -1 leaves the box blank (the arrows then stand at 1); any other number shows, 0 and below
  // as 1.
  void Set(int n) const;
  // The box loses the focus: its number, held to the largest, shows as typed numbers do. A
  // read-only box (a source without rows) stays blank.
  void OnLeft() const;
  // An arrow: the next number shows when it lies from 1 to the largest; the arrows' own step is
  // refused either way.
  void OnArrow(NMHDR* header, LRESULT* result) const;

 private:
  CEdit& box_;
  CSpinButtonCtrl& arrows_;
  int largest_;
  Shown shown_;
};

}  // namespace tvx
