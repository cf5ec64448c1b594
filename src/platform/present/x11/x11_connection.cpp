#include "platform/present/x11/x11_connection.h"

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/diagnostics.h"
#include "platform/user/presenter.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names above.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/present/x11/monitor_libraries.h"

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
    "_NET_WM_CONTEXT_HELP",
    "_NET_SUPPORTED",
    "_NET_WM_MOVERESIZE",
};
static_assert(sizeof(kAtomNames) / sizeof(kAtomNames[0]) == static_cast<size_t>(AtomId::count));

// Xlib has one error handler (and one I/O error handler) per process, shared with the host.
// Errors on the library's own connections are expected now and then (a window that the window
// manager destroyed first, focus given to a window that was just unmapped, a host window that is
// gone): each kind is told once on the standard error (every one under TVX_DEBUG) and the
// library goes on. The host's errors go to the handler that was in place before.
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

// "X error BadWindow (invalid Window parameter) in X_GetGeometry": the server's names for the
// error and the request, read from Xlib's tables (no request goes to the server).
std::string describe(Display* display, const XErrorEvent& error) {
  char text[160] = "";
  XGetErrorText(display, error.error_code, text, sizeof text);
  char number[16];
  std::snprintf(number, sizeof number, "%d", error.request_code);
  char request[80] = "";
  XGetErrorDatabaseText(display, "XRequest", number, number, request, sizeof request);
  std::string kind = std::string("X error ") + text + " in " + request;
  if (error.request_code >= 128) kind += "." + std::to_string(error.minor_code);
  return kind;
}

int on_error(Display* display, XErrorEvent* error) {
  if (!is_own(display)) return g_previous_handler ? g_previous_handler(display, error) : 0;
  const std::string kind = describe(display, *error);
  char resource[32];
  std::snprintf(resource, sizeof resource, "0x%lx", error->resourceid);
  const std::string line = kind + " (resource " + resource + ") on the library's connection; going on";
  if (!diagnostics::report_once(kind, line)) diagnostics::debug(line);
  return 0;
}

// A broken connection of ours returns to Xlib, which then calls the connection's exit handler
// instead of ending the process (that handler tells of it, once, whoever's handler runs here); the
// host's connections keep whatever handling it chose.
int on_io_error(Display* display) {
  if (!is_own(display)) return g_previous_io_handler ? g_previous_io_handler(display) : 0;
  return 0;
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

void X11Connection::on_connection_lost(Display* display, void* self) {
  static_cast<X11Connection*>(self)->lost_ = true;
  // The one line of the loss: the dialogs it closes and those asked for later say nothing more.
  const char* name = DisplayString(display);
  TellDialogsCannotBeShown(std::string("the connection to the X server '") + (name ? name : "") + "' broke");
}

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

std::optional<RECT> X11Connection::published_work_area() {
  if (lost_) return std::nullopt;
  ::Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<RECT> area;
  // The work area of the first desktop: four CARDINALs x, y, width, height.
  if (XGetWindowProperty(display_, root_, atom(AtomId::net_workarea), 0, 4, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count >= 4) {
      const long* v = reinterpret_cast<const long*>(data);
      if (v[2] > 0 && v[3] > 0)
        area = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
                    static_cast<LONG>(v[1] + v[3])};
    }
    XFree(data);
  }
  return area;
}

bool X11Connection::window_manager_offers_context_help() {
  if (context_help_ >= 0 || lost_) return context_help_ > 0;
  context_help_ = 0;
  if (!window_manager_running()) return false;
  ::Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, root_, atom(AtomId::net_supported), 0, 4096, False, XA_ATOM, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    const long* atoms = reinterpret_cast<const long*>(data);
    if (type == XA_ATOM && format == 32)
      for (unsigned long i = 0; i < count; ++i)
        if (static_cast<XAtom>(atoms[i]) == atom(AtomId::net_wm_context_help)) context_help_ = 1;
    XFree(data);
  }
  return context_help_ > 0;
}

RECT X11Connection::desktop_rect() {
  if (desktop_known_ || lost_) return desktop_;
  desktop_known_ = true;
  desktop_ = published_work_area().value_or(RECT{0, 0, DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)});
  return desktop_;
}

namespace {

// The monitors as RandR (1.5) names them, the primary first; empty when the server has none.
std::vector<RECT> randr_monitors(Display* display, ::Window root) {
  std::vector<RECT> monitors;
  int event_base = 0, error_base = 0, major = 0, minor = 0;
  // The extension is asked of the server before its library is loaded.
  if (!XQueryExtension(display, "RANDR", &major, &event_base, &error_base)) return monitors;
  const RandrLibrary* randr = RandrLibrary::get();
  if (!randr || !randr->query_extension(display, &event_base, &error_base) ||
      !randr->query_version(display, &major, &minor) || major * 100 + minor < 105)
    return monitors;
  int n = 0;
  XRRMonitorInfo* info = randr->get_monitors(display, root, True, &n);
  if (!info) return monitors;
  for (int i = 0; i < n; ++i) {
    if (info[i].width <= 0 || info[i].height <= 0) continue;
    RECT r{info[i].x, info[i].y, info[i].x + info[i].width, info[i].y + info[i].height};
    if (info[i].primary) monitors.insert(monitors.begin(), r);
    else monitors.push_back(r);
  }
  randr->free_monitors(info);
  return monitors;
}

std::vector<RECT> xinerama_screens(Display* display) {
  std::vector<RECT> screens;
  int opcode = 0, event_base = 0, error_base = 0, n = 0;
  if (!XQueryExtension(display, "XINERAMA", &opcode, &event_base, &error_base)) return screens;
  const XineramaLibrary* xinerama = XineramaLibrary::get();
  if (!xinerama || !xinerama->query_extension(display, &event_base, &error_base) || !xinerama->is_active(display))
    return screens;
  XineramaScreenInfo* info = xinerama->query_screens(display, &n);
  if (!info) return screens;
  for (int i = 0; i < n; ++i)
    if (info[i].width > 0 && info[i].height > 0)
      screens.push_back(RECT{info[i].x_org, info[i].y_org, info[i].x_org + info[i].width, info[i].y_org + info[i].height});
  XFree(info);
  return screens;
}

RECT intersection(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

}  // namespace

std::vector<RECT> X11Connection::monitor_work_areas() {
  if (lost_) return {desktop_};
  const RECT screen{0, 0, DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)};
  std::vector<RECT> monitors = randr_monitors(display_, root_);
  if (monitors.empty()) monitors = xinerama_screens(display_);
  if (monitors.empty()) monitors.push_back(screen);
  // The published work area spans every monitor less the panels: each monitor keeps its part
  // of it (the whole monitor when the area misses it, as a work area from a stale manager may).
  if (std::optional<RECT> work = published_work_area())
    for (RECT& m : monitors)
      if (RECT in = intersection(m, *work); !in.empty()) m = in;
  return monitors;
}

std::optional<RECT> X11Connection::window_rect_on_root(XWindow window) {
  if (lost_ || window == 0) return std::nullopt;
  ::Window root = 0, child = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  // A window that is gone raises BadWindow, which the error handler takes for the library.
  if (!XGetGeometry(display_, window, &root, &x, &y, &width, &height, &border, &depth)) return std::nullopt;
  if (!XTranslateCoordinates(display_, window, root_, 0, 0, &x, &y, &child)) return std::nullopt;
  return RECT{x, y, x + static_cast<LONG>(width), y + static_cast<LONG>(height)};
}

}  // namespace tvx::x11
