// The seat's keyboard and pointer: their events recorded in order (WaylandEvent), and turned into
// input of the window system one at a time as a person gave it. Keys through the keymap the
// compositor sends (xkbcommon, every layout), dead keys and compose sequences through the compose
// table of the user's locale, repeat at the rate the compositor gives; buttons with double clicks
// told by time and distance, the wheel by its notches; the pointer's cursor from the cursor theme.
#pragma once
#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>

#include "platform/present/wayland/wayland_connection.h"
#include "platform/present/wayland/wayland_event.h"
#include "platform/present/wayland/xkb_keyboard.h"
#include "platform/present/x11/double_click_detector.h"

struct wl_keyboard;
struct wl_pointer;
struct wl_surface;
struct wl_cursor_theme;
struct wl_array;

namespace tvx::wayland {

class WaylandWindow;

class WaylandInput {
 public:
  using Clock = std::chrono::steady_clock;
  WaylandInput(WaylandConnection& connection, std::deque<WaylandEvent>& events);
  ~WaylandInput();
  WaylandInput(const WaylandInput&) = delete;
  WaylandInput& operator=(const WaylandInput&) = delete;

  // Each answers whether input entered the queue. window: the one the event is about (nullptr
  // when it is gone).
  bool key(const WaylandEvent& e);
  bool keymap(const WaylandEvent& e);
  bool modifiers(const WaylandEvent& e);
  bool button(const WaylandEvent& e, WaylandWindow& window);
  bool motion(const WaylandEvent& e, WaylandWindow& window);
  bool wheel(const WaylandEvent& e, WaylandWindow& window);
  void pointer_entered(const WaylandEvent& e);
  // The keyboard left the client: a held key stops repeating.
  void keyboard_left() { repeat_code_ = 0; }

  // The serial of the person's last press (key or button), which a popup's grab and a move need.
  std::uint32_t last_press_serial() const { return press_serial_; }
  // The serial of the person's last input event of any kind a selection may be taken with (a
  // press, or the keyboard coming to a window of ours).
  std::uint32_t last_input_serial() const { return std::max(press_serial_, focus_serial_); }
  // When the held key types again (none while no key repeats).
  std::optional<Clock::time_point> next_repeat() const;
  // Records the repeat when it is due.
  void repeat_if_due(Clock::time_point now);
  // The pointer shows the context-help cursor while the window under it is in help mode.
  void show_help_cursor(bool help);

 private:
  static void on_capabilities(void* self, struct wl_seat* seat, uint32_t caps);
  static void on_seat_name(void*, struct wl_seat*, const char*) {}
  static void on_keymap(void* self, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size);
  static void on_key_enter(void* self, wl_keyboard*, uint32_t serial, wl_surface* surface, wl_array*);
  static void on_key_leave(void* self, wl_keyboard*, uint32_t serial, wl_surface* surface);
  static void on_key(void* self, wl_keyboard*, uint32_t serial, uint32_t time, uint32_t key, uint32_t state);
  static void on_modifiers(void* self, wl_keyboard*, uint32_t serial, uint32_t depressed, uint32_t latched,
                           uint32_t locked, uint32_t group);
  static void on_repeat_info(void* self, wl_keyboard*, int32_t rate, int32_t delay);
  static void on_pointer_enter(void* self, wl_pointer*, uint32_t serial, wl_surface* surface, int32_t x, int32_t y);
  static void on_pointer_leave(void* self, wl_pointer*, uint32_t serial, wl_surface* surface);
  static void on_motion(void* self, wl_pointer*, uint32_t time, int32_t x, int32_t y);
  static void on_button(void* self, wl_pointer*, uint32_t serial, uint32_t time, uint32_t button, uint32_t state);
  static void on_axis(void* self, wl_pointer*, uint32_t time, uint32_t axis, int32_t value);
  static void on_frame(void* self, wl_pointer*);
  static void on_axis_source(void*, wl_pointer*, uint32_t) {}
  static void on_axis_stop(void*, wl_pointer*, uint32_t, uint32_t) {}
  static void on_axis_discrete(void* self, wl_pointer*, uint32_t axis, int32_t discrete);

  // Presses or releases Shift, Control and Alt so that the window system's states match the
  // keymap's; except: the modifier a key event is itself about. True when it posted.
  bool sync_modifiers(int except = -1);
  void set_cursor(const char* name);

  WaylandConnection& connection_;
  std::deque<WaylandEvent>& events_;
  wl_keyboard* keyboard_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  XkbKeyboard keys_;
  bool modifiers_[3] = {false, false, false};  // Shift, Control, Alt as last told to the window system
  std::array<UINT, 768> down_as_{};            // the virtual key each key (evdev code) went down as
  x11::DoubleClickDetector clicks_;
  std::uint32_t press_serial_ = 0;
  std::uint32_t enter_serial_ = 0;
  std::uint32_t focus_serial_ = 0;
  // Pointer position and surface as the compositor last said, for the wheel's frame.
  HWND pointer_window_ = nullptr;
  double pointer_x_ = 0, pointer_y_ = 0;
  int wheel_discrete_ = 0;
  double wheel_value_ = 0;
  bool wheel_pending_ = false;
  // Repeat: the compositor's rate (per second; 0 none) and delay, and the key that repeats.
  int repeat_rate_ = 25, repeat_delay_ms_ = 600;
  std::uint32_t repeat_code_ = 0;
  Clock::time_point repeat_next_{};
  wl_cursor_theme* cursor_theme_ = nullptr;
  wl_surface* cursor_surface_ = nullptr;
  bool help_cursor_ = false;
};

}  // namespace tvx::wayland
