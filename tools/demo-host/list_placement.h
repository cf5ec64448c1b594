// Where the demo puts the library's error list: beside its own window, on the side where the
// screen has room, and in words for the window's log.
#pragma once
#include <string>

namespace demo {

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

struct Placement {
  int x = 0, y = 0;   // the list's outer top-left corner (its frame's, under a window manager)
  std::string where;  // "to the right of this window", ...
};

// The host's outer box and the list's outer size on the screen's box, `gap` pixels apart: to the
// right where the screen has room, else to the left, else below, else above (level with the host
// where it can be, kept on the screen); with no room on any side, at the screen's right edge.
Placement PlaceBeside(const Box& host, int list_width, int list_height, const Box& screen, int gap);

}  // namespace demo
