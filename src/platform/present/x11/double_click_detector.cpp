#include "platform/present/x11/double_click_detector.h"

#include <cstdlib>

namespace tvx::x11 {

bool DoubleClickDetector::press(int button, std::uint32_t time_ms, POINT at) {
  const bool second = pending_ && button == button_ &&
                      // Unsigned subtraction keeps the rule right when the server's clock wraps.
                      static_cast<std::uint32_t>(time_ms - time_ms_) <= kIntervalMs &&
                      std::abs(at.x - at_.x) <= kRectangleSize / 2 && std::abs(at.y - at_.y) <= kRectangleSize / 2;
  if (second) {
    pending_ = false;
    return true;
  }
  pending_ = true;
  button_ = button;
  time_ms_ = time_ms;
  at_ = at;
  return false;
}

}  // namespace tvx::x11
