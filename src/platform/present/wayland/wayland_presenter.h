// The presenter on a Wayland compositor (libwayland-client and cairo, no toolkit): one surface
// per visible top-level window of the library, input from the compositor into the queue, drawing
// when the queue runs dry.
//
// Waiting for input blocks in poll() on the connection until an event, the next timer, the next
// key repeat or the caret's next flip, so an idle dialog uses no processor time. Invalidations
// only mark a window; it is painted once, when the queue has nothing left to deliver (or at once
// for UpdateWindow).
//
// Host windows get no surface: a wrapped host toplevel (its xdg-foreign handle) is imported and
// made the parent of the dialogs it owns. There are no global coordinates on Wayland: the window
// system keeps its own idea of where each window is, and the surface's coordinates are mapped
// through it, so a click lands on the control the person sees under the pointer.
#pragma once
#include <deque>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/present/wayland/wayland_clipboard.h"
#include "platform/present/wayland/wayland_connection.h"
#include "platform/present/wayland/wayland_event.h"
#include "platform/present/wayland/wayland_input.h"
#include "platform/present/wayland/wayland_window.h"
#include "platform/present/x11/caret_blinker.h"
#include "platform/user/presenter.h"

namespace tvx::wayland {

class WaylandWindow;

class WaylandPresenter : public Presenter {
 public:
  explicit WaylandPresenter(std::unique_ptr<WaylandConnection> connection);
  ~WaylandPresenter() override;

  void window_shown(HWND hwnd, bool visible) override;
  void window_destroyed(HWND hwnd) override;
  void window_moved(HWND hwnd) override;
  void window_text_changed(HWND hwnd) override;
  void invalidate(HWND hwnd) override;
  void flush(HWND hwnd) override;
  bool wait_input(std::optional<Clock::time_point> deadline) override;
  RECT desktop_rect() const override;
  const char* name() const override { return "wayland"; }
  bool can_show() const override;
  void set_selection_text(Selection which, std::string utf8) override;
  std::optional<std::string> selection_text(Selection which) override;
  bool selection_has_text(Selection which) override;

  // The surface that shows hwnd (nullptr when none does): for tests.
  WaylandWindow* window_of(HWND hwnd) const;
  WaylandConnection& connection() { return *connection_; }

 private:
  void ensure_window(HWND hwnd);
  WaylandWindow::Parent parent_for(HWND hwnd) const;
  void drop_window(HWND hwnd);
  // Delivers the oldest recorded event; answers whether input entered the queue.
  bool deliver_one();
  bool deliver(const WaylandEvent& e);
  bool on_keyboard_in(HWND hwnd);
  bool on_close_request(HWND hwnd);
  bool on_popup_done(HWND hwnd);
  // Paints the windows that changed, each shown one with its first picture once configured.
  void present_windows();
  bool any_window_shown() const;
  void activate_with_token(WaylandWindow& window);
  HWND caret_window() const;
  bool give_up();

  std::unique_ptr<WaylandConnection> connection_;
  std::deque<WaylandEvent> events_;
  WaylandInput input_;
  WaylandClipboard clipboard_;  // after the input, which binds the seat
  std::unordered_map<HWND, std::unique_ptr<WaylandWindow>> windows_;
  std::vector<HWND> popups_;           // popups that are up, the newest last
  HWND keyboard_ = nullptr;            // the window that has the keyboard
  bool syncing_ = false;
  bool token_used_ = false;            // the environment's activation token is for the first dialog               // the window system follows the compositor: no echo back
  x11::CaretBlinker blinker_;
};

}  // namespace tvx::wayland
