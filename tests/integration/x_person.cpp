/*
 * Acts as a user of an X server over a connection separate from that of the windows it watches: it
 * finds this process's windows in the server's tree, sends XTest keys and clicks, and reads back
 * properties, geometry and pixels. A typical run waits for a window by title or for a popup, sends
 * input to it, then inspects it or waits until it is gone. Waiting is done by polling against a
 * deadline, and a wait that runs out returns 0 or false. The methods share the one display
 * connection, which must have opened before they are used, and the list of borrowed keycodes that
 * the destructor gives back.
 */
#include "integration/x_person.h"

#include <unistd.h>

#include <set>
#include <thread>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tvx::testing {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPollInterval = std::chrono::milliseconds(10);

// Counts the zero bits below a colour mask: 0xFF00 gives 8. A zero mask gives 0, where the loop
// would otherwise never end.
int shift_of(unsigned long mask) {
  int s = 0;
  while (mask && !(mask & 1)) mask >>= 1, ++s;
  return s;
}

}  // namespace

// Stops counting once the limit is reached, so colours(2) > 1 asks whether the picture is more
// than one flat colour without reading the rest of it.
int Screenshot::colours(int limit) const {
  std::set<std::uint32_t> seen;
  for (std::uint32_t p : pixels) {
    seen.insert(p);
    if (static_cast<int>(seen.size()) >= limit) break;
  }
  return static_cast<int>(seen.size());
}

XPerson::XPerson(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

XPerson::~XPerson() {
  if (!display_) return;
  // A keyboard mapping belongs to the server and outlives this connection, so the borrowed
  // keycodes are emptied before it closes.
  for (int code : borrowed_keys_) {
    KeySym none = NoSymbol;
    XChangeKeyboardMapping(display_, code, 1, &none, 1);
  }
  XCloseDisplay(display_);
}

unsigned long XPerson::atom(const char* name) { return XInternAtom(display_, name, False); }

// Waits until the server has processed the requests sent so far. It does not wait for the program
// that receives the resulting events to handle them.
void XPerson::sync() { XSync(display_, False); }

std::vector<XWindowId> XPerson::own_windows(bool popups) {
  std::vector<XWindowId> found;
  collect_own_windows(DefaultRootWindow(display_), popups, 0, found);
  return found;
}

// A window manager puts each managed window into a frame of its own, so the dialog is a child
// (or grandchild) of a root child rather than a root child itself.
void XPerson::collect_own_windows(unsigned long parent_window, bool popups, int depth, std::vector<XWindowId>& found) {
  ::Window root_return = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, parent_window, &root_return, &parent, &children, &count)) return;
  const unsigned long pid_atom = atom("_NET_WM_PID");
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    // A child can vanish or be unmapped between the tree query and this call; it is then skipped
    // together with whatever is inside it.
    if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable) continue;
    ::Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    bool ours = false;
    if (XGetWindowProperty(display_, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after,
                           &data) == Success &&
        data) {
      // Xlib returns 32-bit items as longs, even where a long has 64 bits, hence the cast.
      ours = n == 1 && *reinterpret_cast<long*>(data) == static_cast<long>(getpid());
      XFree(data);
    }
    if (ours) {
      // Override-redirect windows count as popups, the others as ordinary windows. A window of
      // this process is not searched for further ones inside it.
      if ((a.override_redirect == True) == popups) found.push_back(children[i]);
    } else if (depth < 3 && !popups) {
      // The search starts at depth 0 with the root's children and ends with those looked at by the
      // call at depth 3, four levels down. Popups are sought among the root's children alone,
      // because a window manager does not frame override-redirect windows.
      collect_own_windows(children[i], popups, depth + 1, found);
    }
  }
  if (children) XFree(children);
}

XWindowId XPerson::wait_for_window(std::string_view title, std::chrono::milliseconds timeout) {
  for (auto until = Clock::now() + timeout; Clock::now() < until; std::this_thread::sleep_for(kPollInterval))
    for (XWindowId w : own_windows(false))
      if (text_property(w, "_NET_WM_NAME") == title) return w;
  return 0;
}

XWindowId XPerson::wait_for_popup(std::chrono::milliseconds timeout) {
  for (auto until = Clock::now() + timeout; Clock::now() < until; std::this_thread::sleep_for(kPollInterval)) {
    std::vector<XWindowId> popups = own_windows(true);
    // XQueryTree lists children from bottom to top, so the last one is the topmost popup.
    if (!popups.empty()) return popups.back();
  }
  return 0;
}

// The focus must be on the window itself; focus on its frame or on a child does not count.
bool XPerson::wait_for_keyboard(XWindowId w, std::chrono::milliseconds timeout) {
  for (auto until = Clock::now() + timeout; Clock::now() < until; std::this_thread::sleep_for(kPollInterval)) {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    if (focus == w) return true;
  }
  return false;
}

bool XPerson::viewable(XWindowId w) {
  for (XWindowId own : own_windows(false))
    if (own == w) return true;
  for (XWindowId own : own_windows(true))
    if (own == w) return true;
  return false;
}

// A window that is merely unmapped counts as gone too, since the search passes over windows that
// are not viewable.
bool XPerson::wait_gone(XWindowId w, std::chrono::milliseconds timeout) {
  for (auto until = Clock::now() + timeout; Clock::now() < until; std::this_thread::sleep_for(kPollInterval))
    if (!viewable(w)) return true;
  return false;
}

void XPerson::press(unsigned long keysym, bool shift) {
  const KeyCode code = XKeysymToKeycode(display_, keysym);
  if (code == 0) return;
  // For 'A' the key's plain level holds 'a' and its shifted level 'A', so Shift is added without
  // the caller asking. A keysym on the plain level keeps the caller's choice.
  if (XkbKeycodeToKeysym(display_, code, 0, 0) != keysym && XkbKeycodeToKeysym(display_, code, 0, 1) == keysym)
    shift = true;
  const KeyCode shift_code = XKeysymToKeycode(display_, XK_Shift_L);
  // Shift goes down before the key and up after it; left down, it would change the keys that
  // follow.
  if (shift) XTestFakeKeyEvent(display_, shift_code, True, 0);
  XTestFakeKeyEvent(display_, code, True, 0);
  XTestFakeKeyEvent(display_, code, False, 0);
  if (shift) XTestFakeKeyEvent(display_, shift_code, False, 0);
  sync();
}

// Types a character the keymap lacks by putting it on an unused keycode. Nothing is typed when no
// keycode is free.
void XPerson::press_unmapped(unsigned long keysym) {
  if (XKeysymToKeycode(display_, keysym) != 0) return press(keysym);
  int min = 0, max = 0, per = 0;
  XDisplayKeycodes(display_, &min, &max);
  KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(min), max - min + 1, &per);
  if (!map) return;
  int spare = 0;
  // Zero can stand for "none found" because X keycodes start at 8.
  for (int code = max; code >= min && !spare; --code) {
    bool empty = true;
    // The map holds one row of per keysyms for each keycode: with per at 7, keycode min + 2 starts
    // at index 14.
    for (int j = 0; j < per; ++j) empty = empty && map[(code - min) * per + j] == NoSymbol;
    if (empty) spare = code;
  }
  XFree(map);
  if (!spare) return;
  KeySym both[2] = {keysym, keysym};
  XChangeKeyboardMapping(display_, spare, 2, both, 1);
  // The mapping stays until the destructor: the receiving program looks the keycode up when it
  // handles the event, and might find it empty if it were cleared here.
  borrowed_keys_.push_back(spare);
  sync();
  XTestFakeKeyEvent(display_, static_cast<unsigned>(spare), True, 0);
  XTestFakeKeyEvent(display_, static_cast<unsigned>(spare), False, 0);
  sync();
}

void XPerson::type(std::string_view text) {
  for (char c : text) {
    // Latin-1 keysyms equal their character codes, so byte 0xE9 is é. The cast keeps such bytes
    // from turning negative, and a UTF-8 sequence is typed as one key per byte.
    unsigned long keysym = static_cast<unsigned char>(c);
    if (c == '\n' || c == '\r') keysym = XK_Return;
    else if (c == '\b') keysym = XK_BackSpace;
    else if (c == '\t') keysym = XK_Tab;
    press(keysym);
  }
}

void XPerson::move(int x, int y) {
  XTestFakeMotionEvent(display_, -1, x, y, 0);
  sync();
}

void XPerson::click(int x, int y, unsigned button) {
  XTestFakeMotionEvent(display_, -1, x, y, 0);
  XTestFakeButtonEvent(display_, button, True, 0);
  XTestFakeButtonEvent(display_, button, False, 0);
  sync();
}

void XPerson::focus(XWindowId w) {
  XSetInputFocus(display_, w, RevertToParent, CurrentTime);
  sync();
}

// Sends the message a window manager sends when its close button is used, so it also works on a
// bare server. The program decides what to do with it.
void XPerson::close_box(XWindowId w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = atom("WM_PROTOCOLS");
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, w, False, NoEventMask, &e);
  sync();
}

bool XPerson::ping(XWindowId w, std::chrono::milliseconds timeout) {
  const ::Window root = DefaultRootWindow(display_);
  // The answer to a ping is sent to the root window, so its events must be selected before the
  // ping goes out.
  XSelectInput(display_, root, SubstructureNotifyMask);
  const long stamp = 4242;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = atom("WM_PROTOCOLS");
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(atom("_NET_WM_PING"));
  e.xclient.data.l[1] = stamp;
  e.xclient.data.l[2] = static_cast<long>(w);
  XSendEvent(display_, w, False, NoEventMask, &e);
  sync();
  bool answered = false;
  for (auto until = Clock::now() + timeout; !answered && Clock::now() < until;) {
    // XPending is asked first because XNextEvent blocks on an empty queue. Other events that
    // arrive meanwhile are dropped.
    while (!answered && XPending(display_)) {
      XEvent got;
      XNextEvent(display_, &got);
      answered = got.type == ClientMessage && got.xclient.window == root &&
                 static_cast<unsigned long>(got.xclient.data.l[0]) == atom("_NET_WM_PING") &&
                 got.xclient.data.l[1] == stamp && static_cast<XWindowId>(got.xclient.data.l[2]) == w;
    }
    if (!answered) std::this_thread::sleep_for(kPollInterval);
  }
  XSelectInput(display_, root, NoEventMask);
  return answered;
}

long XPerson::cardinal_property(XWindowId w, const char* property) {
  return one_long_property(w, property, XA_CARDINAL).value_or(-1);
}

// XKillClient closes the connection that created the window, not just the window. Windows from
// create_window carry no _NET_WM_PID, so they do not lead it to the person's own connection.
void XPerson::hang_up_on_this_process() {
  for (bool popups : {false, true})
    for (XWindowId w : own_windows(popups)) XKillClient(display_, w);
  sync();
}

Screenshot XPerson::screenshot(XWindowId w) {
  Screenshot shot;
  XWindowAttributes a;
  if (!XGetWindowAttributes(display_, w, &a)) return shot;
  XImage* image = XGetImage(display_, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                            AllPlanes, ZPixmap);
  if (!image) return shot;
  shot.width = a.width;
  shot.height = a.height;
  shot.pixels.reserve(static_cast<size_t>(a.width) * a.height);
  // With a red mask of 0xFF0000 the shift is 16, and pixel 0x123456 gives red 0x12. Channels are
  // not scaled, so the result is 0x00RRGGBB for masks eight bits wide.
  const int rs = shift_of(image->red_mask), gs = shift_of(image->green_mask), bs = shift_of(image->blue_mask);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      const std::uint32_t r = (p & image->red_mask) >> rs, g = (p & image->green_mask) >> gs,
                          b = (p & image->blue_mask) >> bs;
      shot.pixels.push_back((r << 16) | (g << 8) | b);
    }
  XDestroyImage(image);
  return shot;
}

// A window can be mapped before it is painted, so a single flat colour is taken as not drawn yet.
// When the time runs out the last picture is returned, blank or not.
Screenshot XPerson::drawn_screenshot(XWindowId w, std::chrono::milliseconds timeout) {
  Screenshot shot;
  for (auto until = Clock::now() + timeout; Clock::now() < until; std::this_thread::sleep_for(kPollInterval)) {
    shot = screenshot(w);
    if (shot.colours(2) > 1) break;
  }
  return shot;
}

Geometry XPerson::geometry(XWindowId w) {
  Geometry g;
  XWindowAttributes a;
  if (!XGetWindowAttributes(display_, w, &a)) return g;
  ::Window child = 0;
  // The attributes give a position relative to the parent, which may be a frame. Translating the
  // window's own origin gives root coordinates: at (4, 24) in a borderless frame at (100, 100), it
  // is (104, 124).
  XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &g.x, &g.y, &child);
  g.width = a.width;
  g.height = a.height;
  return g;
}

std::vector<long> XPerson::longs(XWindowId w, const char* property) {
  ::Atom type = 0;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, w, atom(property), 0, 64, False, AnyPropertyType, &type, &format, &n, &after,
                         &data) != Success ||
      !data)
    return {};
  std::vector<long> out;
  if (format == 32) out.assign(reinterpret_cast<const long*>(data), reinterpret_cast<const long*>(data) + n);
  XFree(data);
  return out;
}

std::vector<std::string> XPerson::atom_names(XWindowId w, const char* property) {
  std::vector<std::string> names;
  ::Atom type = 0;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, w, atom(property), 0, 64, False, XA_ATOM, &type, &format, &n, &after, &data) !=
          Success ||
      !data)
    return names;
  const auto* atoms = reinterpret_cast<const ::Atom*>(data);
  for (unsigned long i = 0; i < n; ++i) {
    char* name = XGetAtomName(display_, atoms[i]);
    names.emplace_back(name ? name : "");
    if (name) XFree(name);
  }
  XFree(data);
  return names;
}

XWindowId XPerson::window_property(XWindowId w, const char* property) {
  return static_cast<XWindowId>(one_long_property(w, property, XA_WINDOW).value_or(0));
}

// A property of one 32-bit item of the type (Xlib hands such items over as longs).
std::optional<long> XPerson::one_long_property(XWindowId w, const char* property, unsigned long type) {
  ::Atom got = 0;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<long> value;
  // Asks for one item, so a longer property yields its first. A missing property or one of another
  // type gives no value.
  if (XGetWindowProperty(display_, w, atom(property), 0, 1, False, type, &got, &format, &n, &after, &data) == Success &&
      data) {
    if (n == 1 && format == 32) value = *reinterpret_cast<const long*>(data);
    XFree(data);
  }
  return value;
}

std::string XPerson::text_property(XWindowId w, const char* property) {
  ::Atom type = 0;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  std::string value;
  // The length is in 32-bit units: text beyond 4096 bytes is cut off.
  if (XGetWindowProperty(display_, w, atom(property), 0, 1024, False, AnyPropertyType, &type, &format, &n, &after,
                         &data) == Success &&
      data) {
    if (format == 8) value.assign(reinterpret_cast<const char*>(data), n);
    XFree(data);
  }
  return value;
}

XPerson::SizeLimits XPerson::size_limits(XWindowId w) {
  SizeLimits limits;
  XSizeHints hints{};
  long supplied = 0;
  if (!XGetWMNormalHints(display_, w, &hints, &supplied)) return limits;
  // A limit counts only when its flag is set; otherwise the defaults of SizeLimits stay.
  if (hints.flags & PMinSize) limits.min_width = hints.min_width, limits.min_height = hints.min_height;
  if (hints.flags & PMaxSize) limits.max_width = hints.max_width, limits.max_height = hints.max_height;
  return limits;
}

XWindowId XPerson::create_window(int x, int y, int width, int height) {
  const int screen = DefaultScreen(display_);
  ::Window w = XCreateSimpleWindow(display_, RootWindow(display_, screen), x, y, static_cast<unsigned>(width),
                                   static_cast<unsigned>(height), 0, BlackPixel(display_, screen),
                                   WhitePixel(display_, screen));
  XMapWindow(display_, w);
  sync();
  // A window manager maps it when it has framed it: wait, so that it can take the focus.
  for (auto until = Clock::now() + std::chrono::seconds(5); Clock::now() < until; std::this_thread::sleep_for(kPollInterval)) {
    XWindowAttributes a;
    if (XGetWindowAttributes(display_, w, &a) && a.map_state == IsViewable) break;
  }
  return w;
}

void XPerson::destroy_window(XWindowId w) {
  XDestroyWindow(display_, w);
  sync();
}

}  // namespace tvx::testing
