#include "platform/present/x11/x11_connection.h"

#include <signal.h>

#include <algorithm>
#include <vector>

// Last: Xlib's macros (None, Bool, Status) would clash with names above.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tvx::x11 {
namespace {

// Names in the order of the Atom enumeration.
const char* const kAtomNames[] = {
    "WM_PROTOCOLS",
    "WM_DELETE_WINDOW",
    "WM_TRANSIENT_FOR",
    "UTF8_STRING",
    "_NET_WM_NAME",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_WINDOW_TYPE_POPUP_MENU",
    "_NET_WM_WINDOW_TYPE_COMBO",
    "_NET_WM_STATE",
    "_NET_WM_STATE_MODAL",
    "_NET_WM_PID",
    "_NET_WORKAREA",
    "_NET_ACTIVE_WINDOW",
    "_NET_SUPPORTING_WM_CHECK",
    "_MOTIF_WM_HINTS",
    "_NET_WM_PING",
    "_NET_WM_USER_TIME",
};
static_assert(sizeof(kAtomNames) / sizeof(kAtomNames[0]) == static_cast<size_t>(AtomId::count));

// Xlib has one error handler (and one I/O error handler) per process, shared with the host.
// Errors on the library's own connections are expected now and then (a window that the window
// manager destroyed first, focus given to a window that was just unmapped) and are dropped; the
// host's errors go to the handler that was in place before.
std::vector<Display*>& own_displays() {
  // Never destroyed: a presenter may close its display during the program's exit, after the
  // statics that were made later than it are gone.
  static auto* displays = new std::vector<Display*>();
  return *displays;
}
XErrorHandler g_previous_handler = nullptr;
XIOErrorHandler g_previous_io_handler = nullptr;

bool is_own(Display* display) {
  auto& own = own_displays();
  return std::find(own.begin(), own.end(), display) != own.end();
}

int on_error(Display* display, XErrorEvent* error) {
  if (is_own(display)) return 0;
  return g_previous_handler ? g_previous_handler(display, error) : 0;
}

// A broken connection of ours returns to Xlib, which then calls the connection's exit handler
// instead of ending the process; the host's connections keep whatever handling it chose.
int on_io_error(Display* display) {
  if (is_own(display)) return 0;
  return g_previous_io_handler ? g_previous_io_handler(display) : 0;
}

void install_error_handler(Display* display) {
  own_displays().push_back(display);
  XErrorHandler current = XSetErrorHandler(on_error);
  if (current != on_error) g_previous_handler = current;
  XIOErrorHandler current_io = XSetIOErrorHandler(on_io_error);
  if (current_io != on_io_error) g_previous_io_handler = current_io;
}

void remove_error_handler(Display* display) {
  auto& own = own_displays();
  own.erase(std::remove(own.begin(), own.end(), display), own.end());
}

}  // namespace

// A write to a server that has gone raises SIGPIPE, whose default ends the process before the
// connection-lost handler can close the dialogs. When the host has left SIGPIPE at its default,
// it is ignored, so the write fails with EPIPE and Xlib reports the lost connection instead.
static void keep_sigpipe_from_ending_the_process() {
  struct sigaction current {};
  if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
  }
}

std::unique_ptr<X11Connection> X11Connection::open() {
  keep_sigpipe_from_ending_the_process();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return nullptr;
  return std::unique_ptr<X11Connection>(new X11Connection(display));
}

X11Connection::X11Connection(Display* display) : display_(display) {
  screen_ = DefaultScreen(display);
  root_ = RootWindow(display, screen_);
  fd_ = ConnectionNumber(display);
  install_error_handler(display);
  // A lost connection must not end the host's process, which is Xlib's default.
  XSetIOErrorExitHandler(display, on_connection_lost, this);
  XInternAtoms(display, const_cast<char**>(kAtomNames), static_cast<int>(AtomId::count), False, atoms_);
}

X11Connection::~X11Connection() {
  remove_error_handler(display_);
  if (!lost_) {
    XCloseDisplay(display_);
    return;
  }
  // Xlib cannot free a display whose connection broke: it is kept, where it can still be seen.
  static auto* broken = new std::vector<Display*>();
  broken->push_back(display_);
}

void X11Connection::on_connection_lost(Display*, void* self) { static_cast<X11Connection*>(self)->lost_ = true; }

void X11Connection::use_detectable_autorepeat() {
  if (autorepeat_set_ || lost_) return;
  autorepeat_set_ = true;
  Bool supported = False;
  XkbSetDetectableAutoRepeat(display_, True, &supported);
}

bool X11Connection::window_manager_running() {
  if (window_manager_ >= 0 || lost_) return window_manager_ > 0;
  ::Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  window_manager_ = 0;
  if (XGetWindowProperty(display_, root_, atom(AtomId::net_supporting_wm_check), 0, 1, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr) {
    window_manager_ = (type == XA_WINDOW && count == 1) ? 1 : 0;
    XFree(data);
  }
  return window_manager_ > 0;
}

bool X11Connection::root_has_property(const char* name) {
  if (lost_) return false;
  ::Atom property = XInternAtom(display_, name, True);
  if (property == 0) return false;
  ::Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool present = XGetWindowProperty(display_, root_, property, 0, 0, False, AnyPropertyType, &type, &format, &count,
                                    &after, &data) == Success &&
                 type != 0;
  if (data) XFree(data);
  return present;
}

RECT X11Connection::desktop_rect() {
  if (desktop_known_ || lost_) return desktop_;
  desktop_known_ = true;
  desktop_ = RECT{0, 0, DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)};
  ::Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The work area of the first desktop: four CARDINALs x, y, width, height.
  if (XGetWindowProperty(display_, root_, atom(AtomId::net_workarea), 0, 4, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count >= 4) {
      const long* v = reinterpret_cast<const long*>(data);
      if (v[2] > 0 && v[3] > 0)
        desktop_ = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
                        static_cast<LONG>(v[1] + v[3])};
    }
    XFree(data);
  }
  return desktop_;
}

}  // namespace tvx::x11
