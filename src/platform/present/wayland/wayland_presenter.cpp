#include "platform/present/wayland/wayland_presenter.h"

#include <wayland-client.h>

#include <xdg-activation-v1-client-protocol.h>

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/screen.h"
#include "platform/present/wayland/wayland_window.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/host_window.h"
#include "platform/user/menu_tracker.h"
#include "platform/user/window_record.h"

namespace tvx {

std::unique_ptr<Presenter> MakeWaylandPresenter(std::string* why) {
  std::unique_ptr<wayland::WaylandConnection> connection = wayland::WaylandConnection::open(why);
  if (!connection) return nullptr;
  // HiDPI: without a scale of the user's own, the output's integer scale decides, and the
  // surfaces are drawn at it (crisp, never enlarged by the compositor).
  if (!gdi::screen_scale_configured() && connection->output_scale() > 1)
    gdi::set_screen_scale(connection->output_scale());
  if (static_cast<int>(gdi::screen_scale() + 0.5) == connection->output_scale())
    connection->set_buffer_scale(connection->output_scale());
  wayland::WaylandConnection::note_missing(
      "wp_fractional_scale_manager_v1",
      connection->offers("wp_fractional_scale_manager_v1") ? "(offered, not used by this build) the dialogs are drawn at the output's integer scale"
                                                           : "the dialogs are drawn at the output's integer scale");
  return std::make_unique<wayland::WaylandPresenter>(std::move(connection));
}

namespace wayland {
namespace {

int poll_timeout_ms(std::optional<Presenter::Clock::time_point> wake) {
  if (!wake) return -1;
  auto left = std::chrono::ceil<std::chrono::milliseconds>(*wake - Presenter::Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

void earliest(std::optional<Presenter::Clock::time_point>& wake, std::optional<Presenter::Clock::time_point> t) {
  if (t && (!wake || *t < *wake)) wake = t;
}

}  // namespace

WaylandPresenter::WaylandPresenter(std::unique_ptr<WaylandConnection> connection)
    : connection_(std::move(connection)), input_(*connection_, events_), clipboard_(*connection_) {
  // The seat's keyboard and pointer are bound once the compositor has told what the seat has.
  connection_->roundtrip();
}

// The windows go first, then the input, then the connection.
WaylandPresenter::~WaylandPresenter() { windows_.clear(); }

WaylandWindow* WaylandPresenter::window_of(HWND hwnd) const {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : it->second.get();
}

WaylandWindow::Parent WaylandPresenter::parent_for(HWND hwnd) const {
  WaylandWindow::Parent parent;
  if (WaylandWindow::is_popup(hwnd)) {
    // A submenu opens from the level below it, a first level from the window it belongs to.
    for (auto it = popups_.rbegin(); it != popups_.rend() && !parent.window; ++it)
      if (*it != hwnd) parent.window = window_of(*it);
    for (HWND owner = GetWindow(hwnd, GW_OWNER); owner && !parent.window; owner = GetWindow(owner, GW_OWNER))
      parent.window = window_of(GetAncestorTop(owner));
    if (!parent.window) parent.window = window_of(GetActiveWindow());
    if (!parent.window)
      for (const auto& [h, w] : windows_)
        if (!w->popup() && h != hwnd) parent.window = w.get();
    parent.grab_serial = input_.last_press_serial();
    return parent;
  }
  // The nearest owner that is on the screen: one of ours, or the host's exported toplevel.
  for (HWND owner = GetWindow(hwnd, GW_OWNER); owner; owner = GetWindow(owner, GW_OWNER)) {
    if ((parent.window = window_of(owner))) return parent;
    if (std::string handle = ForeignWaylandHandle(owner); !handle.empty()) {
      parent.foreign_handle = std::move(handle);
      return parent;
    }
  }
  return parent;
}

void WaylandPresenter::ensure_window(HWND hwnd) {
  if (window_of(hwnd)) return;
  auto w = std::make_unique<WaylandWindow>(*connection_, events_, hwnd, parent_for(hwnd));
  windows_.emplace(hwnd, std::move(w));
}

void WaylandPresenter::window_shown(HWND hwnd, bool visible) {
  WindowRecord* r = FindWindowRecord(hwnd);
  if (!r || r->is_host || !r->top_level() || connection_->lost()) return;
  if (visible) {
    // Configured, then painted, when the queue runs dry (present_windows).
    ensure_window(hwnd);
    if (WaylandWindow::is_popup(hwnd)) {
      std::erase(popups_, hwnd);
      popups_.push_back(hwnd);
    }
  } else {
    drop_window(hwnd);
    // The host may not wait for input again for a while: the window goes now.
    connection_->flush();
  }
}

void WaylandPresenter::window_destroyed(HWND hwnd) {
  drop_window(hwnd);
  if (!connection_->lost()) connection_->flush();
}

void WaylandPresenter::drop_window(HWND hwnd) {
  if (keyboard_ == hwnd) keyboard_ = nullptr;
  // The popups opened from it go first: a popup's parent destroyed before it is a protocol error.
  if (auto at = std::find(popups_.begin(), popups_.end(), hwnd); at != popups_.end()) {
    while (popups_.back() != hwnd) {
      windows_.erase(popups_.back());
      popups_.pop_back();
    }
    popups_.pop_back();
  }
  windows_.erase(hwnd);
}

void WaylandPresenter::window_moved(HWND hwnd) {
  if (syncing_) return;
  if (WaylandWindow* w = window_of(hwnd)) w->follow_rect();
}

void WaylandPresenter::window_text_changed(HWND hwnd) {
  WaylandWindow* w = window_of(hwnd);
  WindowRecord* r = FindWindowRecord(hwnd);
  if (w && r) w->set_title(r->text);
}

void WaylandPresenter::invalidate(HWND hwnd) {
  if (WaylandWindow* w = window_of(GetAncestorTop(hwnd))) w->invalidate();
}

void WaylandPresenter::flush(HWND hwnd) {
  WaylandWindow* w = window_of(hwnd);
  if (!w || !w->mapped() || !w->dirty() || connection_->lost()) return;
  w->paint();
  connection_->flush();
}

RECT WaylandPresenter::desktop_rect() const { return connection_->desktop_rect(); }

bool WaylandPresenter::can_show() const { return !connection_->lost(); }

// The clipboard is the compositor's where it has one; the selected text (the middle button's
// paste) stays in the process.
void WaylandPresenter::set_selection_text(Selection which, std::string utf8) {
  if (which != Selection::clipboard || !clipboard_.available() || connection_->lost())
    return Presenter::set_selection_text(which, std::move(utf8));
  clipboard_.set_text(std::move(utf8), input_.last_input_serial());
}

std::optional<std::string> WaylandPresenter::selection_text(Selection which) {
  if (which != Selection::clipboard || !clipboard_.available() || connection_->lost())
    return Presenter::selection_text(which);
  return clipboard_.text();
}

bool WaylandPresenter::selection_has_text(Selection which) {
  if (which != Selection::clipboard || !clipboard_.available() || connection_->lost())
    return Presenter::selection_has_text(which);
  return clipboard_.has_text();
}

bool WaylandPresenter::wait_input(std::optional<Clock::time_point> deadline) {
  for (;;) {
    if (connection_->lost()) return give_up();
    if (deliver_one()) {
      if (HWND h = blinker_.restart(Clock::now())) invalidate(h);
      return true;
    }
    const Clock::time_point now = Clock::now();
    if (HWND h = blinker_.follow(caret_window(), now)) invalidate(h);
    if (HWND h = blinker_.flip_if_due(now)) invalidate(h);
    input_.repeat_if_due(now);
    if (!events_.empty()) continue;
    // What has come is handled before painting: a configure lets a new window's first picture go.
    if (!connection_->dispatch_now()) return give_up();
    if (!events_.empty()) continue;
    present_windows();
    if (!deadline && !any_window_shown()) return false;
    if (deadline && *deadline <= Clock::now()) return true;
    std::optional<Clock::time_point> wake = deadline;
    earliest(wake, blinker_.next_flip());
    earliest(wake, input_.next_repeat());
    std::vector<pollfd> none;
    if (!connection_->dispatch(none, poll_timeout_ms(wake))) return give_up();
  }
}

bool WaylandPresenter::deliver_one() {
  while (!events_.empty()) {
    WaylandEvent e = std::move(events_.front());
    events_.pop_front();
    if (deliver(e)) return true;
  }
  return false;
}

bool WaylandPresenter::deliver(const WaylandEvent& e) {
  using Kind = WaylandEvent::Kind;
  switch (e.kind) {
    case Kind::keymap: return input_.keymap(e);
    case Kind::modifiers: return input_.modifiers(e);
    case Kind::key: case Kind::repeat: return input_.key(e);
    case Kind::keyboard_in: return on_keyboard_in(e.hwnd);
    case Kind::keyboard_out: {
      input_.keyboard_left();
      if (keyboard_ == e.hwnd) keyboard_ = nullptr;
      // The keyboard went to a popup of ours, or comes straight back: the dialog stays active.
      const bool back = std::any_of(events_.begin(), events_.end(), [](const WaylandEvent& n) {
        return n.kind == Kind::keyboard_in;
      });
      if (back || !popups_.empty() || GetActiveWindow() != e.hwnd) return false;
      // Another client took the keyboard: the dialog keeps its focused control for its return.
      SetActiveWindow(nullptr);
      return true;
    }
    case Kind::close: return on_close_request(e.hwnd);
    case Kind::popup_done: return on_popup_done(e.hwnd);
    case Kind::pointer_in: input_.pointer_entered(e); [[fallthrough]];
    case Kind::motion: {
      WaylandWindow* w = window_of(e.hwnd);
      return w && input_.motion(e, *w);
    }
    case Kind::pointer_out: return false;
    case Kind::button: {
      WaylandWindow* w = window_of(e.hwnd);
      if (!w) return false;
      // The library's own frame answers presses on its caption and buttons itself.
      if (e.down && e.code == 0x110 /* BTN_LEFT */ && w->frame_press(w->surface_point(e.x, e.y), input_.last_press_serial()))
        return true;
      return input_.button(e, *w);
    }
    case Kind::wheel: {
      WaylandWindow* w = window_of(e.hwnd);
      return w && input_.wheel(e, *w);
    }
  }
  return false;
}

bool WaylandPresenter::on_keyboard_in(HWND hwnd) {
  WaylandWindow* w = window_of(hwnd);
  if (!w || w->popup()) return false;
  keyboard_ = hwnd;
  // A window that a modal loop has disabled cannot hand the keyboard on (only the compositor
  // moves it): its dialog, a child of it, is what the compositor shows above it.
  if (!IsWindowEnabled(hwnd) || GetActiveWindow() == hwnd) return false;
  SetActiveWindow(hwnd);
  return true;
}

bool WaylandPresenter::on_close_request(HWND hwnd) {
  // The close box of a window with a system menu; a window a modal loop disabled refuses.
  if (!IsWindow(hwnd) || !(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_SYSMENU) || !IsWindowEnabled(hwnd)) return false;
  return PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE;
}

bool WaylandPresenter::on_popup_done(HWND hwnd) {
  // A press outside the client's windows (or the compositor's own reasons): the menu is
  // dismissed, a combo box's list closes as it does for a press outside it.
  if (!IsWindow(hwnd) || !IsWindowVisible(hwnd)) return false;
  if (MenuTracker* tracker = MenuTracker::active()) {
    tracker->request_dismiss();
    return true;
  }
  if (GetCapture() == hwnd) {
    ReleaseCapture();
    return true;
  }
  return false;
}

void WaylandPresenter::present_windows() {
  // Painting runs WM_PAINT handlers, which may destroy windows: the handles are taken first.
  std::vector<HWND> due;
  for (const auto& [hwnd, w] : windows_) {
    if (std::optional<POINT> placed = w->placed_offset(); placed && IsWindow(hwnd)) {
      // The compositor slid or flipped a popup to keep it on the output: the window system
      // follows, so that clicks land on its items.
      syncing_ = true;
      SetWindowPos(hwnd, nullptr, placed->x, placed->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      syncing_ = false;
    }
    if (w->configured() && (!w->mapped() || w->dirty())) due.push_back(hwnd);
  }
  bool help = false;
  for (const auto& [hwnd, w] : windows_)
    if (!w->popup() && IsInContextHelpMode(hwnd)) help = true;
  input_.show_help_cursor(help);
  for (HWND hwnd : due) {
    WaylandWindow* w = window_of(hwnd);
    if (!w) continue;
    const bool first = !w->mapped();
    w->paint();
    if (first && w->mapped() && !w->popup()) activate_with_token(*w);
  }
  connection_->flush();
}

void WaylandPresenter::activate_with_token(WaylandWindow& window) {
  // The launcher's activation token (the xdg-activation convention: XDG_ACTIVATION_TOKEN, read
  // once and taken out of the environment) lets the first dialog take the keyboard where the
  // compositor would otherwise only mark it as wanting attention.
  if (token_used_) return;
  token_used_ = true;
  const char* token = std::getenv("XDG_ACTIVATION_TOKEN");
  if (!token || !*token) return;
  const std::string value = token;
  unsetenv("XDG_ACTIVATION_TOKEN");
  if (xdg_activation_v1* activation = connection_->activation())
    xdg_activation_v1_activate(activation, value.c_str(), window.surface());
  else
    WaylandConnection::note_missing("xdg_activation_v1", "the activation token is not used");
}

bool WaylandPresenter::any_window_shown() const { return !windows_.empty(); }

HWND WaylandPresenter::caret_window() const {
  HWND focus = GetFocus();
  if (!focus || GetClassName(focus) != kEditClass) return nullptr;
  HWND top = GetAncestorTop(focus);
  return (window_of(top) && GetActiveWindow() == top) ? focus : nullptr;
}

// The compositor went away: the dialogs that are up could never be answered, so they end as
// dialogs that could not be created (not as a Cancel or a No), and no other can be made.
bool WaylandPresenter::give_up() {
  TellDialogsCannotBeShown("lost the Wayland compositor '" + connection_->name() + "'");
  bool destroyed = false;
  for (HWND h : GetTopLevelWindows())
    if (WindowRecord* w = FindWindowRecord(h); w && !w->is_host && IsWindow(h)) destroyed = DestroyWindow(h) || destroyed;
  if (destroyed) PostMessage(nullptr, WM_NULL, 0, 0);
  return false;
}

}  // namespace wayland
}  // namespace tvx
