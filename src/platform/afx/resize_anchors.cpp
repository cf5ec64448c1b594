#include "platform/afx/resize_anchors.h"

#include <algorithm>
#include <cmath>

namespace tvx {

void ResizeAnchors::capture(HWND dialog, std::vector<ControlAnchor> anchors) {
  placed_.clear();
  RECT client{};
  GetClientRect(dialog, &client);
  client_ = SIZE{client.width(), client.height()};
  for (const ControlAnchor& a : anchors) {
    HWND control = GetDlgItem(dialog, a.id);
    if (!control) continue;
    RECT r{};
    GetWindowRect(control, &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ScreenToClient(dialog, &tl);
    ScreenToClient(dialog, &br);
    placed_.push_back(Placed{a, RECT{tl.x, tl.y, br.x, br.y}});
  }
}

void ResizeAnchors::apply(HWND dialog) const {
  RECT client{};
  GetClientRect(dialog, &client);
  const float dx = static_cast<float>(std::max(0, client.width() - client_.cx));
  const float dy = static_cast<float>(std::max(0, client.height() - client_.cy));
  auto moved = [](LONG at, float share, float growth) { return at + static_cast<LONG>(std::lround(share * growth)); };
  for (const Placed& p : placed_) {
    HWND control = GetDlgItem(dialog, p.anchor.id);
    if (!control) continue;
    const RECT r{moved(p.rect.left, p.anchor.left, dx), moved(p.rect.top, p.anchor.top, dy),
                 moved(p.rect.right, p.anchor.right, dx), moved(p.rect.bottom, p.anchor.bottom, dy)};
    SetWindowPos(control, nullptr, r.left, r.top, r.width(), r.height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(dialog, nullptr, TRUE);
}

}  // namespace tvx
