// One X window for one top-level window of the library, and the picture of it.
//
// Dialogs and message boxes are ordinary windows that the window manager frames: the X window is
// the client area (our NonClientInsets stay the model that GetWindowRect answers with), fixed in
// size unless the window has a sizing border, transient for its owner, a dialog by type; the
// frame offers only what the window's styles allow (resize, minimize, maximize, close). Every
// dialog wears the manager's frame: where it offers no help button, the dialog shows a "?" of its
// own in its client area (the dialog manager's). Popups (menus, a combo box's list, tool
// windows) are override-redirect windows of the whole window rectangle, frame included, which no
// window manager touches and which hold the pointer and keyboard while they are up.
//
// Drawing goes to an image of the window's size through the painting pass (cairo on the client's
// side: no round trips to set up, and no server resources that cairo would keep for the life of
// the process); the image is then put on the window, and again for each Expose without painting
// anew. A window is mapped when the queue first runs dry after it was shown, so that it appears
// with all its properties in place (the modal state comes after the show), and painted at once.
#pragma once
#include <memory>
#include <string>

#include "platform/present/x11/x11_connection.h"
#include "platform/user/window_system.h"

namespace tvx::gdi { class CairoDC; }

namespace tvx::x11 {

class X11Window {
 public:
  // Whether a window of the library is shown as a popup (override-redirect) window.
  static bool is_popup(HWND hwnd);
  // Where the X window of hwnd lies on the screen: its client area, or for a popup its window
  // rectangle.
  static RECT screen_rect(HWND hwnd);

  // Makes the X window (not yet mapped), transient for owner when that is not 0.
  X11Window(X11Connection& connection, HWND hwnd, XWindow owner);
  ~X11Window();
  X11Window(const X11Window&) = delete;
  X11Window& operator=(const X11Window&) = delete;

  XWindow id() const { return id_; }
  HWND hwnd() const { return hwnd_; }
  bool popup() const { return popup_; }
  // The window manager may resize it (the window's sizing border).
  bool resizable() const { return resizable_; }

  // The window system shows or hides the window; the X window is mapped later, by map().
  void show() { shown_ = true; }
  void hide();
  bool shown() const { return shown_; }
  bool needs_map() const { return shown_ && !mapped_; }
  void map();
  bool mapped() const { return mapped_; }
  // The server says the window can be seen (MapNotify) or not (UnmapNotify).
  void set_viewable(bool viewable) { viewable_ = viewable; }
  bool viewable() const { return viewable_; }

  // The caption in the code page; the title properties carry it as UTF-8.
  void set_title(const std::string& caption);
  // _NET_WM_STATE_MODAL while a modal loop runs on the window.
  void set_modal(bool modal);
  // Follows the window's rectangle in the window system (a move or a new size from code).
  void follow_rect();
  // The window manager placed the window and the window system has been told: nothing to move.
  void note_placed() { rect_ = screen_rect(hwnd_); }

  // The window's picture is out of date; paint() brings it up to date.
  void invalidate() { dirty_ = true; }
  bool dirty() const { return dirty_; }
  // Paints the window into its image and puts that on the screen (once mapped).
  void paint();
  // Part of the window was exposed: the image is put again (painted first when it is stale).
  void expose();

  // Pointer and keyboard held by this popup while it is up; false when the server refused.
  bool grab_input();

  // The input context of this window once an input method is open (XIC), nullptr before.
  void* input_context() const { return input_context_; }
  void set_input_context(void* xic) { input_context_ = xic; }

  // The time of the person's last key or button press in the window (_NET_WM_USER_TIME), by which
  // a window manager decides whether a new window may take the focus.
  void note_user_time(unsigned long time);

  // The pointer shows the context-help cursor over the window while the dialog is in help mode.
  void show_help_cursor(bool help);

 private:
  void set_properties(XWindow owner);
  void set_size_hints(int width, int height);
  void put_on_screen();
  void put_pixels_one_by_one();

  X11Connection& connection_;
  HWND hwnd_;
  XWindow id_ = 0;
  bool popup_ = false;
  bool shown_ = false;     // the window system shows it
  bool mapped_ = false;    // asked to be mapped
  bool viewable_ = false;  // mapped as the server reports it
  bool modal_ = false;
  bool dirty_ = true;
  bool resizable_ = false;  // a sizing border: the person may make it larger than min_size_
  SIZE min_size_{};
  bool help_cursor_ = false;
  unsigned long cursor_ = 0;  // the help cursor, made on first use
  RECT rect_{};            // where the X window was placed last, in screen coordinates
  std::unique_ptr<gdi::CairoDC> dc_;  // draws on the image of the window
  void* input_context_ = nullptr;
};

}  // namespace tvx::x11
