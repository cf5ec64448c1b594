#include "platform/present/headless/headless_presenter.h"

#include <thread>

#include "platform/user/window_record.h"

namespace tvx {

std::unique_ptr<Presenter> MakeHeadlessPresenter() { return std::make_unique<HeadlessPresenter>(); }

bool HeadlessPresenter::close_top_window() {
  std::vector<HWND> tops = GetTopLevelWindows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    WindowRecord* w = FindWindowRecord(*it);
    if (!w || w->is_host || !IsWindowVisible(*it)) continue;
    PostMessage(*it, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
  }
  return false;
}

bool HeadlessPresenter::wait_input(std::optional<Clock::time_point> deadline) {
  // A peek only looks: the user is asked when a loop really waits.
  if (deadline && *deadline <= Clock::now()) return true;
  if (user_ && user_()) return true;
  if (close_top_window()) return false;
  // Nothing to close: only timers can still bring something.
  if (deadline) {
    std::this_thread::sleep_until(*deadline);
    return true;
  }
  return false;
}

}  // namespace tvx
