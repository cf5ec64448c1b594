// A person at the X server, on a connection of its own: finds the windows this process shows,
// types and clicks through XTest as a keyboard and a mouse would, closes a window as a window
// manager's close box does, and looks at what is on the screen. Used from a thread of its own
// while the library's export waits for input on the test's thread.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _XDisplay;

namespace tvx::testing {

using XWindowId = unsigned long;

// What a window shows, as 0x00RRGGBB pixels.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Distinct colours (capped at limit, as only "one" or "more" usually matters).
  int colours(int limit = 16) const;
};

struct Geometry {
  int x = 0, y = 0;  // on the root window
  int width = 0, height = 0;
};

class XPerson {
 public:
  explicit XPerson(const std::string& display);
  ~XPerson();
  XPerson(const XPerson&) = delete;
  XPerson& operator=(const XPerson&) = delete;

  bool connected() const { return display_ != nullptr; }
  _XDisplay* display() const { return display_; }

  // A window of this process that can be seen: a managed one with this title, or any popup
  // (override-redirect) one when popup is true. 0 when none came within the time.
  XWindowId wait_for_window(std::string_view title, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  XWindowId wait_for_popup(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits until the window has the keyboard: a busy machine (or a window manager) may map and
  // focus a dialog a while after the library made it active, and keys sent before then are lost.
  bool wait_for_keyboard(XWindowId w, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Whether the window is still there and mapped.
  bool viewable(XWindowId w);
  // Waits until the window is gone or unmapped.
  bool wait_gone(XWindowId w, std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Keyboard: press and release of the key with this keysym (Shift held when asked, or when
  // the keysym needs it).
  void press(unsigned long keysym, bool shift = false);
  // Types ASCII text key by key.
  void type(std::string_view text);
  // A key for a keysym the keyboard has none for: a spare key code is given the keysym (and
  // given back when the person leaves).
  void press_unmapped(unsigned long keysym);
  // Mouse: moves to the root position and clicks (button 1 left, 3 right).
  void click(int x, int y, unsigned button = 1);
  void move(int x, int y);

  // The keyboard focus to a window, as a window manager gives it on a click.
  void focus(XWindowId w);
  // What a window manager's close box does: WM_DELETE_WINDOW to the window.
  void close_box(XWindowId w);
  // What a window manager does to find out whether a program still answers: _NET_WM_PING to the
  // window; true when the answer came back to the root window in time.
  bool ping(XWindowId w, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // A 32-bit CARDINAL property (_NET_WM_USER_TIME, say); -1 when the window has none.
  long cardinal_property(XWindowId w, const char* property);
  // Ends the connections of the windows of this process (the server hangs up on them), so that
  // a test that failed half-way does not wait for ever.
  void hang_up_on_this_process();

  Screenshot screenshot(XWindowId w);
  // A screenshot once the window shows more than one colour (it has been drawn).
  Screenshot drawn_screenshot(XWindowId w, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  Geometry geometry(XWindowId w);

  // Properties as a window manager reads them.
  std::vector<std::string> atom_names(XWindowId w, const char* property);
  // A property of 32-bit items of any type (_MOTIF_WM_HINTS), empty when unset.
  std::vector<long> longs(XWindowId w, const char* property);
  XWindowId window_property(XWindowId w, const char* property);
  std::string text_property(XWindowId w, const char* property);
  // WM_NORMAL_HINTS: the minimum and maximum sizes, -1 when not given.
  struct SizeLimits {
    int min_width = -1, min_height = -1, max_width = -1, max_height = -1;
  };
  SizeLimits size_limits(XWindowId w);

  // A plain window of the person's own (the host application's main window, say).
  XWindowId create_window(int x, int y, int width, int height);
  void destroy_window(XWindowId w);

 private:
  std::vector<XWindowId> own_windows(bool popups);
  std::optional<long> one_long_property(XWindowId w, const char* property, unsigned long type);
  void collect_own_windows(unsigned long parent, bool popups, int depth, std::vector<XWindowId>& found);
  unsigned long atom(const char* name);
  void sync();

  _XDisplay* display_ = nullptr;
  std::vector<int> borrowed_keys_;  // key codes given keysyms, to be cleared again
};

}  // namespace tvx::testing
