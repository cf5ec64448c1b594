/*
 * Works out where the error list goes beside the host's window and words what the person is told,
 * from the arguments alone.
 */
#include "error_list_placement.h"

#include <algorithm>

namespace demo {

ListPlace PlaceErrorList(const Box& host, int list_width, int list_height, const Box& screen, int gap) {
  ListPlace p;
  const int right = host.x + host.width + gap, left = host.x - gap - list_width;
  const int screen_right = screen.x + screen.width;
  // With a host at x 200, 920 wide, gap 16, list 400 and screen 1280, the right side would end at
  // 1536 and the left start at -216, so x becomes 880.
  if (right + list_width <= screen_right) {
    p.x = right;
    p.where = "the error list stands to the right of this window";
  } else if (left >= screen.x) {
    p.x = left;
    p.where = "the error list stands to the left of this window";
  } else {
    p.x = std::max(screen.x, screen_right - list_width);
    p.where = "the error list stands over this window's right side (the screen has no room beside it)";
  }
  // The inner max keeps the bounds in order, as std::clamp needs, when the list is taller than the
  // screen.
  p.y = std::clamp(host.y, screen.y, std::max(screen.y, screen.y + screen.height - list_height));
  p.where += ": double-click a message in it, or press Enter on its line";
  return p;
}

std::optional<std::string> ShowErrorsNote(bool list_was_open, std::optional<long long> result) {
  if (result == 1) return std::nullopt;
  if (list_was_open)
    return "an error list is open already (shown or hidden), so the export answers 0: close it first with "
           "tvx_dlgs_close_errors";
  return "the error list could not be opened (the export answered " + (result ? std::to_string(*result) : std::string("nothing")) +
         "): see the standard error";
}

}  // namespace demo
