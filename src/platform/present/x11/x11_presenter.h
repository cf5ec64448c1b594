// The presenter on an X display (Xlib and cairo, no toolkit): one X window per visible top-level
// window of the library, input from the server into the queue, drawing when the queue runs dry.
//
// Waiting for input blocks in poll() on the connection until an event or the next timer, so an
// idle dialog uses no processor time. Invalidations only mark a window; it is painted once, when
// the queue has nothing left to deliver (or at once for UpdateWindow).
//
// Host windows get no X window: a wrapped host window is the owner (WM_TRANSIENT_FOR) of the
// dialogs it owns; a plain host window made by the library stands for a host without one.
#pragma once
#include <memory>
#include <string>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/user/presenter.h"
#include "platform/present/x11/caret_blinker.h"
#include "platform/present/x11/x11_connection.h"
#include "platform/present/x11/x11_input.h"
#include "platform/present/x11/x11_selections.h"
#include "platform/present/x11/x11_settings.h"
#include "platform/present/portal/portal_module.h"

union _XEvent;

namespace tvx::x11 {

class X11Window;

class X11Presenter : public Presenter {
 public:
  explicit X11Presenter(std::unique_ptr<X11Connection> connection);
  ~X11Presenter() override;

  void window_shown(HWND hwnd, bool visible) override;
  void window_destroyed(HWND hwnd) override;
  void window_moved(HWND hwnd) override;
  void window_text_changed(HWND hwnd) override;
  void invalidate(HWND hwnd) override;
  void flush(HWND hwnd) override;
  void modal_started(HWND hwnd) override;
  void modal_ended(HWND hwnd) override;
  bool wait_input(std::optional<Clock::time_point> deadline) override;
  // The screen brought up to date and input taken, at most every few frames (a job of many
  // short pages would otherwise spend its time drawing its progress).
  void offer_input(HWND progress) override;
  RECT desktop_rect() const override;
  std::vector<RECT> monitor_work_areas() const override;
  std::optional<RECT> foreign_window_rect(HWND hwnd) const override;
  void beep(UINT type) override;
  const char* name() const override { return "x11"; }
  void set_selection_text(Selection which, std::string utf8) override;
  std::optional<std::string> selection_text(Selection which) override;
  bool selection_has_text(Selection which) override;
  DesktopAppearance desktop_appearance() override;
  bool start_desktop_file_chooser(const DesktopFileRequest& request,
                                  std::function<void(DesktopFileAnswer)> done) override;
  bool start_desktop_print_setup(HWND owner, const std::string& title,
                                 std::function<void(DesktopPrintSetup)> done) override;
  bool start_desktop_print(HWND owner, const std::string& title, const std::string& pdf_path, std::uint32_t token,
                           std::function<void(DesktopPrintDone)> done) override;
  bool can_show() const override;

  // The X window that shows hwnd (0 when none does): for tests and the host interface.
  XWindow x_window_of(HWND hwnd) const;
  X11Connection& connection() { return *connection_; }

 private:
  X11Window* window_of(HWND hwnd) const;
  X11Window* window_of_id(XWindow id) const;
  X11Window& ensure_window(HWND hwnd);
  XWindow owner_id(HWND hwnd) const;
  // The portals' name for the window a desktop dialog is modal to ("x11:1c00007"), "" for none.
  std::string portal_parent(HWND owner) const;
  // The desktop's parts when they may be asked: the portal session, or nullptr.
  portal::Session* desktop_portals() const;
  static bool builtin_wanted();  // TVX_FILE_CHOOSER=builtin keeps the library's own
  bool count_desktop_dialog(bool started);
  void desktop_dialog_answered();
  void ask_portal_appearance();
  void drop_window(HWND hwnd);
  void popup_gone(HWND hwnd);

  // Takes every event the server has sent; answers whether input entered the queue.
  bool drain_events();
  bool handle(_XEvent& event);
  bool on_focus_in(X11Window& window);
  bool on_close_request(X11Window& window, _XEvent& event);
  void on_configure(X11Window& window);
  // The window system's active window gets the X focus when it changed there.
  void follow_activation();
  // Maps the windows that were shown, each with its first picture, and repaints the others
  // that changed.
  void present_windows();
  bool any_window_shown() const;
  // The focused text control of the active window, whose caret blinks.
  HWND caret_window() const;
  // The server is gone: the waiting window is closed (destroyed on a second call).
  bool give_up();

  std::unique_ptr<X11Connection> connection_;
  X11Input input_;  // after the connection, before the windows: their input contexts go first
  X11Selections selections_;
  X11Settings settings_{*connection_};
  unsigned long user_time_ = 0;  // server time of the last key or button press
  std::unordered_map<HWND, std::unique_ptr<X11Window>> windows_;
  std::vector<HWND> popups_;   // popups that are up, the newest last: it holds the grab
  std::set<HWND> modal_;       // windows a modal loop runs on
  HWND x_focus_ = nullptr;     // the window the X focus was last given to or came to
  HWND deactivated_ = nullptr; // lost the X focus to another client in this batch of events
  XWindow focus_before_ = 0;   // the host's X window that had the focus before ours took it
  bool syncing_ = false;       // the window system follows the server: no echo back
  bool accessibility_asked_ = false;
  Clock::time_point last_offer_{};
  bool portal_appearance_asked_ = false;  // after the first window is shown
  bool following_portal_appearance_ = false;
  std::optional<portal::AppearanceReply> portal_appearance_;  // the portal's last answer
  int desktop_dialogs_ = 0;  // the desktop's dialogs (through the portals) that have not answered yet
  CaretBlinker blinker_;
};

}  // namespace tvx::x11
