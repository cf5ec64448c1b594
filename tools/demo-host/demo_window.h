// The demo host's window, drawn with plain Xlib and cairo: the exports this library has, as a
// list (click, arrow keys, Home/End, Page Up/Down); Enter, a double click or the Run button calls
// the selected one with its sample arguments. Beside the list: what the call passes, what it gave
// back, and the messages the library sent the host's window (WM_EDIT_COMPONENT among them).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "error_list_state.h"
#include "host_library.h"
#include "list_placement.h"
#include "sample_calls.h"

struct _XDisplay;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;
union _XEvent;

namespace demo {

class DemoWindow {
 public:
  explicit DemoWindow(HostLibrary& library);
  ~DemoWindow();
  DemoWindow(const DemoWindow&) = delete;
  DemoWindow& operator=(const DemoWindow&) = delete;

  // Opens the window on the display; false with the reason.
  bool open(std::string* why);
  // The host's message loop, until the window is closed.
  void run();

 private:
  void handle(_XEvent& e);
  void on_key(_XEvent& e);
  void on_button(_XEvent& e);
  void draw();
  void draw_list(cairo_t* cr);
  void draw_details(cairo_t* cr);
  void select(int row);
  int row_at(int x, int y) const;
  bool over_run_button(int x, int y) const;
  void run_selected();
  int visible_rows() const;
  void log(std::string line);
  // Moves the library's window with this title (once it shows) beside this window, on the side
  // where the screen has room, and says where.
  void place_beside(const char* title);
  // The library's window with this title once it shows, or 0 when it does not within a second.
  unsigned long wait_for_shown(const char* title);
  // This window's or another top-level window's box on the screen, with its window manager's frame.
  Box outer_box(unsigned long window) const;
  // The host window's callback: what the library sends the host.
  static intptr_t on_host_message(tvx_hwnd hwnd, uint32_t message, uintptr_t wp, intptr_t lp, void* self);

  HostLibrary& library_;
  std::vector<const SampleRow*> rows_;  // the exports this library has
  int missing_ = 0;                     // rows whose export is not in the library yet
  int selected_ = 0;
  int first_visible_ = 0;
  std::vector<std::string> last_call_;
  std::vector<std::string> log_;
  ErrorListState errors_;  // the library's error list: while it is open its messages need running

  _XDisplay* display_ = nullptr;
  unsigned long window_ = 0;
  unsigned long close_atom_ = 0;
  cairo_surface_t* surface_ = nullptr;
  tvx_hwnd host_window_ = nullptr;  // the owner of every dialog the demo opens
  bool running_ = true;
  bool dirty_ = true;
  unsigned long last_click_time_ = 0;
  int last_click_row_ = -1;
};

}  // namespace demo
