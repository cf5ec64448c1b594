// The caret's blink: the focused text control of the active window shows its caret for one
// interval and hides it for the next. The phase is the painting pass's (SetCaretBlinkPhase); the
// presenter wakes for the next flip and redraws the window. Only a window with a caret makes the
// presenter wake at all, so an idle dialog without one sleeps until input comes.
#pragma once
#include <chrono>
#include <optional>

#include "platform/types.h"

namespace tvx::x11 {

class CaretBlinker {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{530};  // GetCaretBlinkTime's default

  // The window whose caret blinks now, or nullptr; a change starts the blink again, shown.
  // Answers the window to redraw when the phase changed.
  HWND follow(HWND caret_window, Clock::time_point now);
  // Input came: the caret is shown again for a whole interval, as typing never hides it.
  HWND restart(Clock::time_point now);
  // When the next flip is due (none without a caret).
  std::optional<Clock::time_point> next_flip() const;
  // Flips the phase when it is due; the window to redraw, else nullptr.
  HWND flip_if_due(Clock::time_point now);

  HWND window() const { return window_; }
  bool shown() const { return shown_; }

 private:
  HWND set_shown(bool shown);

  HWND window_ = nullptr;
  bool shown_ = true;
  Clock::time_point next_{};
};

}  // namespace tvx::x11
