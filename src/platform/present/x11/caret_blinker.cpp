#include "platform/present/x11/caret_blinker.h"

#include "platform/user/paint.h"

namespace tvx::x11 {

HWND CaretBlinker::set_shown(bool shown) {
  const bool changed = shown != shown_;
  shown_ = shown;
  SetCaretBlinkPhase(shown);
  return changed ? window_ : nullptr;
}

HWND CaretBlinker::follow(HWND caret_window, Clock::time_point now) {
  if (caret_window == window_) return nullptr;
  // The control that lost the focus draws no caret in any phase; the new one starts shown.
  window_ = caret_window;
  next_ = now + kInterval;
  return set_shown(true);
}

HWND CaretBlinker::restart(Clock::time_point now) {
  if (!window_) return nullptr;
  next_ = now + kInterval;
  return set_shown(true);
}

std::optional<CaretBlinker::Clock::time_point> CaretBlinker::next_flip() const {
  if (!window_) return std::nullopt;
  return next_;
}

HWND CaretBlinker::flip_if_due(Clock::time_point now) {
  if (!window_ || now < next_) return nullptr;
  next_ = now + kInterval;
  return set_shown(!shown_);
}

}  // namespace tvx::x11
