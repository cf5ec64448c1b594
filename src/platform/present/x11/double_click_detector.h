// Tells which button presses complete a double click, by the rule Windows applies: the second
// press of the same button within the double-click time of the first, inside the double-click
// rectangle centred on it. A third press starts a new pair.
#pragma once
#include <cstdint>

#include "platform/types.h"

namespace tvx::x11 {

class DoubleClickDetector {
 public:
  static constexpr std::uint32_t kIntervalMs = 500;  // GetDoubleClickTime's default
  static constexpr int kRectangleSize = 4;           // SM_CXDOUBLECLK, SM_CYDOUBLECLK

  // A press of button at time (the server's milliseconds, which wrap) and a screen position:
  // true when it is the second press of a double click.
  bool press(int button, std::uint32_t time_ms, POINT at);
  // Forgets the first press (the pointer left for another window, a key was pressed).
  void reset() { pending_ = false; }

 private:
  bool pending_ = false;  // a first press waits for its second
  int button_ = 0;
  std::uint32_t time_ms_ = 0;
  POINT at_{};
};

}  // namespace tvx::x11
