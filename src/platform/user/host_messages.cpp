/*
 * Converts messages both ways around one static copy, which each hand-out overwrites, so only the
 * newest message can regain its character.
 */
#include "platform/user/host_messages.h"

namespace tvx {
namespace {

MSG& last_handed_out() {
  static MSG m;
  return m;
}

}  // namespace

tvx_msg HandToHost(const MSG& m) {
  last_handed_out() = m;
  tvx_msg h{};
  h.hwnd = m.hwnd, h.message = m.message, h.wParam = m.wParam, h.lParam = m.lParam, h.time = m.time;
  h.pt = tvx_point{m.pt.x, m.pt.y};
  return h;
}

MSG TakeFromHost(const tvx_msg& h) {
  MSG m;
  m.hwnd = h.hwnd, m.message = h.message, m.wParam = h.wParam, m.lParam = h.lParam, m.time = h.time;
  m.pt = POINT{h.pt.x, h.pt.y};
  // Five fields must agree; pt is not compared. Without a match lPrivate stays as MSG's own
  // initialisation leaves it.
  const MSG& f = last_handed_out();
  if (f.hwnd == m.hwnd && f.message == m.message && f.wParam == m.wParam && f.lParam == m.lParam && f.time == m.time)
    m.lPrivate = f.lPrivate;
  return m;
}

}  // namespace tvx
