// A person at the headless sway: finds the windows this process shows through sway's own tree
// (swaymsg -t get_tree), types with wtype, moves and clicks with sway's seat commands
// (swaymsg seat seat0 cursor ...) and looks at the screen with grim. The seat gets a pointer
// from a virtual pointer the person holds (wlroots' virtual-pointer protocol, which Debian's
// wayland-protocols does not carry: its two requests used here are declared in the test).
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "integration/wayland/sway_server.h"

struct wl_display;
struct wl_proxy;

namespace tvx::testing {

struct WaylandShot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
  std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  int colours(int limit = 16) const;
  // How many pixels have the colour.
  long count(std::uint32_t rgb) const;
};

// A toplevel as sway has it: its surface's place on the output and its size.
struct SwayWindow {
  bool found = false;
  int x = 0, y = 0, width = 0, height = 0;
  bool focused = false;
};

class WaylandPerson {
 public:
  explicit WaylandPerson(SwayServer& server);
  ~WaylandPerson();
  WaylandPerson(const WaylandPerson&) = delete;
  WaylandPerson& operator=(const WaylandPerson&) = delete;

  // The seat gets the person's pointer on the first click (sway offers the protocol): false when
  // it cannot.
  bool ensure_pointer();
  // The window with the title once it is mapped and has the keyboard; not found after the time.
  SwayWindow wait_for_window(const std::string& title, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  SwayWindow window(const std::string& title);
  bool wait_gone(const std::string& title, std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // A key by its keysym name ("Return", "Tab"), or text typed character by character.
  void key(const std::string& name);
  void type(const std::string& text);
  // Moves to the output's point and clicks the left button.
  void click(int x, int y);
  // What the output shows in the rectangle.
  WaylandShot screenshot(int x, int y, int width, int height);

 private:
  SwayServer& server_;
  wl_display* display_ = nullptr;
  wl_proxy* manager_ = nullptr;
  wl_proxy* pointer_ = nullptr;
  wl_proxy* seat_ = nullptr;
};

}  // namespace tvx::testing
