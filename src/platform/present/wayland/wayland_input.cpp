/*
 * Works in two stages joined by the events_ queue. The static listeners run inside the
 * connection's dispatch and append what the seat reports; later the queue's owner takes one event
 * at a time and passes it to key(), button(), motion() and their siblings, which post it through
 * input::. Serials, the pointer's position and the repeat settings are updated at the first stage,
 * so they may be ahead of the event being delivered. Key repeat goes round the same loop: key()
 * arms it, next_repeat() tells the deadline, repeat_if_due() queues an event and key() receives
 * that again. No key is delivered before a keymap has been.
 */
#include "platform/present/wayland/wayland_input.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <wayland-cursor.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/present/wayland/wayland_window.h"
#include "platform/user/input.h"

namespace tvx::wayland {
namespace {

// Index 0, 1, 2 means the same modifier here, in modifiers_ and in the numbers XkbKeyboard
// returns, so the order must not change in one place alone.
constexpr UINT kModifierKeys[] = {VK_SHIFT, VK_CONTROL, VK_MENU};
constexpr int kWheelDelta = 120;  // WHEEL_DELTA: one notch
constexpr double kValuePerNotch = 10;  // what a wheel without notches reports for one

}  // namespace

WaylandInput::WaylandInput(WaylandConnection& connection, std::deque<WaylandEvent>& events)
    : connection_(connection), events_(events) {
  // Without a seat no listener is added, so neither device is ever created and the queue gets
  // nothing from here.
  if (wl_seat* seat = connection_.bind_seat()) {
    static const wl_seat_listener listener = {on_capabilities, on_seat_name};
    wl_seat_add_listener(seat, &listener, this);
  }
}

// The connection must still be alive here, because these proxies belong to its display.
WaylandInput::~WaylandInput() {
  if (keyboard_) wl_keyboard_release(keyboard_);
  if (pointer_) wl_pointer_release(pointer_);
  if (cursor_surface_) wl_surface_destroy(cursor_surface_);
  if (cursor_theme_) wl_cursor_theme_destroy(cursor_theme_);
}

// caps is the full set the seat has now, not a change to it. Comparing it with the proxies held
// turns it into arrivals and removals, and an unchanged announcement does nothing.
void WaylandInput::on_capabilities(void* self, wl_seat* seat, uint32_t caps) {
  auto* in = static_cast<WaylandInput*>(self);
  if ((caps & WL_SEAT_CAPABILITY_KEYBOARD) && !in->keyboard_) {
    static const wl_keyboard_listener listener = {on_keymap, on_key_enter, on_key_leave,
                                                  on_key,    on_modifiers, on_repeat_info};
    in->keyboard_ = wl_seat_get_keyboard(seat);
    wl_keyboard_add_listener(in->keyboard_, &listener, in);
  } else if (!(caps & WL_SEAT_CAPABILITY_KEYBOARD) && in->keyboard_) {
    wl_keyboard_release(in->keyboard_);
    in->keyboard_ = nullptr;
    // No key release can come from a keyboard that is gone, so a held key would otherwise repeat
    // without end.
    in->repeat_code_ = 0;
  }
  if ((caps & WL_SEAT_CAPABILITY_POINTER) && !in->pointer_) {
    static const wl_pointer_listener listener = [] {
      wl_pointer_listener l{};
      l.enter = on_pointer_enter;
      l.leave = on_pointer_leave;
      l.motion = on_motion;
      l.button = on_button;
      l.axis = on_axis;
      l.frame = on_frame;
      l.axis_source = on_axis_source;
      l.axis_stop = on_axis_stop;
      l.axis_discrete = on_axis_discrete;
      return l;
    }();
    in->pointer_ = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(in->pointer_, &listener, in);
  } else if (!(caps & WL_SEAT_CAPABILITY_POINTER) && in->pointer_) {
    wl_pointer_release(in->pointer_);
    in->pointer_ = nullptr;
  }
}

void WaylandInput::on_keymap(void* self, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
  auto* in = static_cast<WaylandInput*>(self);
  WaylandEvent e{.kind = WaylandEvent::Kind::keymap};
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
    // From seat version 7 on the keymap must be mapped MAP_PRIVATE; a shared mapping may fail.
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
      // The text ends with a NUL the size counts.
      e.text.assign(static_cast<const char*>(map), strnlen(static_cast<const char*>(map), size));
      munmap(map, size);
    }
  }
  // The descriptor belongs to the client, so it is closed in every case, also when the format is
  // unknown or the mapping failed.
  close(fd);
  // An unreadable keymap queues nothing, which leaves the previous one in force.
  if (!e.text.empty()) in->events_.push_back(std::move(e));
}

void WaylandInput::on_key_enter(void* self, wl_keyboard*, uint32_t serial, wl_surface* surface, wl_array*) {
  auto* in = static_cast<WaylandInput*>(self);
  in->focus_serial_ = serial;
  // The surface is null when the client destroyed it while the event was on its way. The serial
  // above is kept even so.
  if (!surface) return;
  in->events_.push_back(WaylandEvent{.kind = WaylandEvent::Kind::keyboard_in,
                                     .hwnd = static_cast<HWND>(wl_surface_get_user_data(surface))});
}

// The repeat stops as soon as the event is read, and key() then drops a repeat that is still
// queued. A press queued ahead of this event can arm it again on delivery, which is what
// keyboard_left() is there to undo.
void WaylandInput::on_key_leave(void* self, wl_keyboard*, uint32_t, wl_surface* surface) {
  auto* in = static_cast<WaylandInput*>(self);
  in->repeat_code_ = 0;
  if (!surface) return;
  in->events_.push_back(WaylandEvent{.kind = WaylandEvent::Kind::keyboard_out,
                                     .hwnd = static_cast<HWND>(wl_surface_get_user_data(surface))});
}

void WaylandInput::on_key(void* self, wl_keyboard*, uint32_t serial, uint32_t time, uint32_t key, uint32_t state) {
  auto* in = static_cast<WaylandInput*>(self);
  const bool down = state == WL_KEYBOARD_KEY_STATE_PRESSED;
  if (down) in->press_serial_ = serial;
  in->events_.push_back(WaylandEvent{.kind = WaylandEvent::Kind::key, .code = key, .down = down, .time = time});
}

// Queued rather than applied at once, so that keys recorded earlier are still translated under the
// modifiers that held when they were pressed.
void WaylandInput::on_modifiers(void* self, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
                                uint32_t locked, uint32_t group) {
  auto* in = static_cast<WaylandInput*>(self);
  in->events_.push_back(WaylandEvent{.kind = WaylandEvent::Kind::modifiers, .mods = {depressed, latched, locked, group}});
}

// Bypasses the queue and applies at once. Negative values become 0, and a rate of 0 keeps key()
// from arming a repeat.
void WaylandInput::on_repeat_info(void* self, wl_keyboard*, int32_t rate, int32_t delay) {
  auto* in = static_cast<WaylandInput*>(self);
  in->repeat_rate_ = std::max(0, rate);
  in->repeat_delay_ms_ = std::max(0, delay);
}

void WaylandInput::on_pointer_enter(void* self, wl_pointer*, uint32_t serial, wl_surface* surface, int32_t x,
                                    int32_t y) {
  auto* in = static_cast<WaylandInput*>(self);
  in->enter_serial_ = serial;
  in->pointer_window_ = surface ? static_cast<HWND>(wl_surface_get_user_data(surface)) : nullptr;
  // Wayland coordinates are fixed point in 1/256 of a unit: a raw 2560 is 10.0.
  in->pointer_x_ = wl_fixed_to_double(x);
  in->pointer_y_ = wl_fixed_to_double(y);
  // On entering a surface the cursor's image is undefined until the client sets it, and doing so
  // takes the serial of this very enter event.
  in->set_cursor(in->help_cursor_ ? "question_arrow" : "left_ptr");
  in->events_.push_back(WaylandEvent{.kind = WaylandEvent::Kind::pointer_in, .hwnd = in->pointer_window_,
                                     .x = in->pointer_x_, .y = in->pointer_y_});
}

void WaylandInput::on_pointer_leave(void* self, wl_pointer*, uint32_t, wl_surface*) {
  auto* in = static_cast<WaylandInput*>(self);
  // The event needs the window that is being left, so it is queued before the field is cleared.
  in->events_.push_back(WaylandEvent{.kind = WaylandEvent::Kind::pointer_out, .hwnd = in->pointer_window_});
  in->pointer_window_ = nullptr;
}

void WaylandInput::on_motion(void* self, wl_pointer*, uint32_t time, int32_t x, int32_t y) {
  auto* in = static_cast<WaylandInput*>(self);
  in->pointer_x_ = wl_fixed_to_double(x);
  in->pointer_y_ = wl_fixed_to_double(y);
  // Motion not yet delivered is folded into its last position.
  if (!in->events_.empty() && in->events_.back().kind == WaylandEvent::Kind::motion &&
      in->events_.back().hwnd == in->pointer_window_) {
    in->events_.back().x = in->pointer_x_;
    in->events_.back().y = in->pointer_y_;
    return;
  }
  in->events_.push_back(WaylandEvent{.kind = WaylandEvent::Kind::motion, .hwnd = in->pointer_window_, .time = time,
                                     .x = in->pointer_x_, .y = in->pointer_y_});
}

void WaylandInput::on_button(void* self, wl_pointer*, uint32_t serial, uint32_t time, uint32_t button,
                             uint32_t state) {
  auto* in = static_cast<WaylandInput*>(self);
  const bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
  if (down) in->press_serial_ = serial;
  // The protocol sends no position with a button, so the last one from enter or motion is used.
  in->events_.push_back(WaylandEvent{.kind = WaylandEvent::Kind::button, .hwnd = in->pointer_window_, .code = button,
                                     .down = down, .time = time, .x = in->pointer_x_, .y = in->pointer_y_});
}

// One scroll step may arrive as several events, closed by a frame. The values add up here and
// on_frame() turns the sum into one wheel event.
void WaylandInput::on_axis(void* self, wl_pointer*, uint32_t, uint32_t axis, int32_t value) {
  auto* in = static_cast<WaylandInput*>(self);
  if (axis != WL_POINTER_AXIS_VERTICAL_SCROLL) return;
  in->wheel_value_ += wl_fixed_to_double(value);
  in->wheel_pending_ = true;
}

void WaylandInput::on_axis_discrete(void* self, wl_pointer*, uint32_t axis, int32_t discrete) {
  auto* in = static_cast<WaylandInput*>(self);
  // Does not set wheel_pending_: the protocol sends an axis event with each discrete one in the
  // same frame, and that sets it.
  if (axis == WL_POINTER_AXIS_VERTICAL_SCROLL) in->wheel_discrete_ += discrete;
}

void WaylandInput::on_frame(void* self, wl_pointer*) {
  auto* in = static_cast<WaylandInput*>(self);
  if (!in->wheel_pending_) return;
  // Notches where the wheel has them, else the value as a fraction of one; down is positive.
  const int delta = in->wheel_discrete_ ? -in->wheel_discrete_ * kWheelDelta
                                        : static_cast<int>(-in->wheel_value_ / kValuePerNotch * kWheelDelta);
  in->wheel_pending_ = false;
  in->wheel_discrete_ = 0;
  in->wheel_value_ = 0;
  // The cast cuts off toward zero, so a tiny scroll such as 0.0625 (-0.75) queues nothing.
  if (delta)
    in->events_.push_back(WaylandEvent{.kind = WaylandEvent::Kind::wheel, .hwnd = in->pointer_window_,
                                       .x = in->pointer_x_, .y = in->pointer_y_, .delta = delta});
}

// Shows the named cursor, or the theme's "default" when the name is missing. Each failure returns
// early and leaves the cursor as it was. Only the first image is used, so an animated cursor
// stands still.
void WaylandInput::set_cursor(const char* name) {
  if (!pointer_ || connection_.lost()) return;
  if (!cursor_theme_) {
    const char* size = std::getenv("XCURSOR_SIZE");
    // Unset, non-numeric or non-positive sizes fall back to 24.
    const int px = size && std::atoi(size) > 0 ? std::atoi(size) : 24;
    cursor_theme_ = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), px, connection_.shm());
    if (!cursor_theme_) return;
  }
  wl_cursor* cursor = wl_cursor_theme_get_cursor(cursor_theme_, name);
  if (!cursor) cursor = wl_cursor_theme_get_cursor(cursor_theme_, "default");
  if (!cursor || cursor->image_count == 0) return;
  wl_cursor_image* image = cursor->images[0];
  // The buffer belongs to the cursor theme and must not be destroyed here.
  wl_buffer* buffer = wl_cursor_image_get_buffer(image);
  if (!buffer) return;
  if (!cursor_surface_) cursor_surface_ = wl_compositor_create_surface(connection_.compositor());
  // The compositor checks this serial against the pointer's latest enter, which is why
  // on_pointer_enter() stores it before calling here.
  wl_pointer_set_cursor(pointer_, enter_serial_, cursor_surface_, static_cast<int32_t>(image->hotspot_x),
                        static_cast<int32_t>(image->hotspot_y));
  wl_surface_attach(cursor_surface_, buffer, 0, 0);
  wl_surface_damage(cursor_surface_, 0, 0, static_cast<int32_t>(image->width), static_cast<int32_t>(image->height));
  wl_surface_commit(cursor_surface_);
}

void WaylandInput::show_help_cursor(bool help) {
  if (help == help_cursor_) return;
  // Remembered even while the pointer is over no window of ours; the next enter then picks the
  // right cursor.
  help_cursor_ = help;
  if (pointer_window_) set_cursor(help ? "question_arrow" : "left_ptr");
}

bool WaylandInput::keymap(const WaylandEvent& e) {
  keys_.set_keymap(e.text);
  return false;
}

bool WaylandInput::modifiers(const WaylandEvent& e) {
  keys_.set_modifiers(e.mods[0], e.mods[1], e.mods[2], e.mods[3]);
  return sync_modifiers();
}

// Posts a key event only for a modifier whose state differs from what was last told. If Shift was
// already held when the keyboard came to us, modifiers_[0] is false while the keymap says active,
// so one VK_SHIFT press is posted.
bool WaylandInput::sync_modifiers(int except) {
  if (!keys_.has_keymap()) return false;
  bool posted = false;
  for (int m = 0; m < 3; ++m) {
    const bool down = keys_.modifier_active(m);
    if (m == except || modifiers_[m] == down) continue;
    modifiers_[m] = down;
    // The call stands left of the ||; the other way round, one posted modifier would keep the
    // following ones from being sent.
    posted = input::key(kModifierKeys[m], down) || posted;
  }
  return posted;
}

std::optional<WaylandInput::Clock::time_point> WaylandInput::next_repeat() const {
  if (!repeat_code_) return std::nullopt;
  return repeat_next_;
}

void WaylandInput::repeat_if_due(Clock::time_point now) {
  if (!repeat_code_ || now < repeat_next_) return;
  // Counted from now and not from the missed deadline, so a late call yields one repeat and no
  // burst. A rate of 25 gives 40000 microseconds; the max avoids dividing by zero if the rate
  // drops to 0 while a key is held.
  repeat_next_ = now + std::chrono::microseconds(1000000 / std::max(1, repeat_rate_));
  events_.push_back(WaylandEvent{.kind = WaylandEvent::Kind::repeat, .code = repeat_code_, .down = true});
}

bool WaylandInput::key(const WaylandEvent& e) {
  // The range check also guards each down_as_ index below, which has 768 entries.
  if (!keys_.has_keymap() || e.code >= down_as_.size()) return false;
  const bool repeated = e.kind == WaylandEvent::Kind::repeat;
  // The key was released, or another one took over the repeat, after this event was queued.
  if (repeated && repeat_code_ != e.code) return false;
  if (!e.down) {
    if (const int self = keys_.modifier_of_key(e.code); self >= 0) {
      // The modifiers event that follows keeps the state; the key itself is told now.
      modifiers_[self] = false;
      return input::key(kModifierKeys[self], false);
    }
    // Releasing another key does not end the repeat: with A held and then B, letting go of A
    // leaves B repeating.
    if (repeat_code_ == e.code) repeat_code_ = 0;
    // The release names the virtual key of the press, even if the layout or the modifiers changed
    // in between. 0 means that the press posted no key, so neither does the release.
    const UINT vk = down_as_[e.code];
    down_as_[e.code] = 0;
    return vk != 0 && input::key(vk, false);
  }
  const XkbKeyboard::Press p = keys_.press(e.code, !repeated);
  if (p.modifier >= 0) {
    if (repeated) return false;
    // Noted before the compositor's modifiers event arrives, so that sync_modifiers() finds no
    // difference then and does not post the press twice.
    modifiers_[p.modifier] = true;
    return input::key(p.vk, true);
  }
  // A dead key waits for the key that completes it; neither goes down as itself.
  if (p.swallowed) {
    // Cleared so that the release of this key posts nothing either.
    down_as_[e.code] = 0;
    return false;
  }
  // Modifiers must be right before the key itself is posted, or the window system would read a
  // shortcut under stale ones.
  const bool synced = sync_modifiers();
  if (p.vk == 0) return synced;
  down_as_[e.code] = p.vk;
  // Only a real press arms the timer, and it replaces the key that repeated before. With the
  // defaults the first repeat is due after 600 ms, later ones about every 40 ms.
  if (!repeated && repeat_rate_ > 0 && keys_.repeats(e.code)) {
    repeat_code_ = e.code;
    repeat_next_ = Clock::now() + std::chrono::milliseconds(repeat_delay_ms_);
  }
  return input::key(p.vk, true, p.character) || synced;
}

bool WaylandInput::button(const WaylandEvent& e, WaylandWindow& window) {
  const POINT at = window.screen_point(e.x, e.y);
  input::Button which;
  switch (e.code) {
    case BTN_LEFT: which = input::Button::left; break;
    case BTN_RIGHT: which = input::Button::right; break;
    case BTN_MIDDLE: which = input::Button::middle; break;
    // Side buttons and the like have no counterpart here; returning now also keeps them out of the
    // double-click detector.
    default: return false;
  }
  // Releases skip the detector through the short circuit, so they neither count as clicks nor are
  // marked as second.
  const bool second = e.down && clicks_.press(static_cast<int>(e.code), e.time, at);
  return input::mouse_button(at, which, e.down, second) != nullptr;
}

bool WaylandInput::motion(const WaylandEvent& e, WaylandWindow& window) {
  return input::mouse_move(window.screen_point(e.x, e.y)) != nullptr;
}

bool WaylandInput::wheel(const WaylandEvent& e, WaylandWindow& window) {
  return input::mouse_wheel(window.screen_point(e.x, e.y), e.delta) != nullptr;
}

// Forgets earlier presses, so that one made before the pointer left is not paired with one made
// after it returns.
void WaylandInput::pointer_entered(const WaylandEvent&) { clicks_.reset(); }

}  // namespace tvx::wayland
