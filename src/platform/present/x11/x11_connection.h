// The connection to the X server: the display, its default screen, the atoms the presenter uses,
// and what becomes of errors. Xlib's headers stay out of this header (their macros clash with the
// window system's names); Display and Window are passed as the types Xlib itself declares them as.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/types.h"

struct _XDisplay;

namespace tvx::x11 {

using XWindow = unsigned long;  // Xlib's Window
using XAtom = unsigned long;    // Xlib's Atom

// The atoms interned at connection time, in one request.
enum class AtomId {
  wm_protocols,
  wm_delete_window,
  wm_transient_for,
  utf8_string,
  net_wm_name,
  net_wm_window_type,
  net_wm_window_type_dialog,
  net_wm_window_type_popup_menu,
  net_wm_window_type_combo,
  net_wm_state,
  net_wm_state_modal,
  net_wm_pid,
  net_workarea,
  net_active_window,
  net_supporting_wm_check,
  motif_wm_hints,
  net_wm_ping,
  net_wm_user_time,
  net_wm_context_help,
  net_supported,
  net_wm_moveresize,
  net_wm_window_type_normal,
  count
};

class X11Connection {
 public:
  // Opens the display named by DISPLAY; nullptr when no server answers.
  static std::unique_ptr<X11Connection> open();
  ~X11Connection();
  X11Connection(const X11Connection&) = delete;
  X11Connection& operator=(const X11Connection&) = delete;

  _XDisplay* display() const { return display_; }
  int screen() const { return screen_; }
  XWindow root() const { return root_; }
  int fd() const { return fd_; }
  XAtom atom(AtomId a) const { return atoms_[static_cast<int>(a)]; }

  // The connection broke (the server went away): no Xlib call may be made on it any more.
  bool lost() const { return lost_; }

  // The usable part of the screen: the window manager's work area when it publishes one, else
  // the whole screen. Read once, on first use.
  RECT desktop_rect();
  // The work area as the window manager publishes it now (_NET_WORKAREA), nullopt without one.
  std::optional<RECT> published_work_area();

  // Each monitor's rectangle (RandR monitors, else Xinerama screens, else the screen) within the
  // work area, the primary first. Asked of the server each time: monitors come and go.
  std::vector<RECT> monitor_work_areas();

  // Where a window of this server (any client's) lies on the root: its inside, without a frame a
  // window manager put around it. nullopt when the window does not exist.
  std::optional<RECT> window_rect_on_root(XWindow window);

  // Whether the window manager offers a caption button for context help (_NET_WM_CONTEXT_HELP
  // among the hints it lists in _NET_SUPPORTED); asked once.
  bool window_manager_offers_context_help();

  // Whether a window manager that follows the EWMH runs (_NET_SUPPORTING_WM_CHECK); asked once.
  bool window_manager_running();

  // Whether the root window has the property (an atom that was never interned: no).
  bool root_has_property(const char* name);

  // Turns autorepeat into repeated presses without releases, as Windows reports it. Done once,
  // when the first window appears.
  void use_detectable_autorepeat();

 private:
  explicit X11Connection(_XDisplay* display);
  static void on_connection_lost(_XDisplay* display, void* self);

  _XDisplay* display_ = nullptr;
  int screen_ = 0;
  XWindow root_ = 0;
  int fd_ = -1;
  XAtom atoms_[static_cast<int>(AtomId::count)] = {};
  bool lost_ = false;
  bool autorepeat_set_ = false;
  bool desktop_known_ = false;
  int window_manager_ = -1;  // unknown until asked
  int context_help_ = -1;    // unknown until asked
  RECT desktop_{};
};

}  // namespace tvx::x11
