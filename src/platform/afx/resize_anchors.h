// How a dialog's controls follow its new size when a person resizes it: each edge of a control
// moves by a share of the growth of the client area (0: stays, 1: moves with the right or bottom
// edge). A dialog is never laid out smaller than it was made: a smaller size moves nothing.
#pragma once
#include <vector>

#include "platform/user/window_system.h"

namespace tvx {

struct ControlAnchor {
  int id;
  float left, top, right, bottom;  // shares of the width's growth (left, right) and the height's
};

class ResizeAnchors {
 public:
  // Takes the controls' places and the client area as they are now: the layout the shares apply to.
  void capture(HWND dialog, std::vector<ControlAnchor> anchors);
  // Places the controls for the dialog's client area now.
  void apply(HWND dialog) const;

 private:
  struct Placed {
    ControlAnchor anchor;
    RECT rect;  // in the dialog's client coordinates, as captured
  };
  std::vector<Placed> placed_;
  SIZE client_{};
};

}  // namespace tvx
