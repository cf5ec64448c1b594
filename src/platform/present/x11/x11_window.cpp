#include "platform/present/x11/x11_window.h"

#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/gdi/cairo_dc.h"
#include "common/code_page.h"
#include "platform/gdi/theme.h"
#include "platform/present/shown_as_popup.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/dialog_painter.h"
#include "platform/user/paint.h"
#include "platform/user/window_record.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>

namespace tvx::x11 {
namespace {

constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | FocusChangeMask | StructureNotifyMask;

// The window manager's functions and decorations of _MOTIF_WM_HINTS.
constexpr long kMwmHintsFunctions = 1, kMwmHintsDecorations = 2;
constexpr long kMwmFuncResize = 2, kMwmFuncMove = 4, kMwmFuncMinimize = 8, kMwmFuncMaximize = 16, kMwmFuncClose = 32;
constexpr long kMwmDecorBorder = 2, kMwmDecorResizeHandle = 4, kMwmDecorTitle = 8, kMwmDecorMenu = 16,
               kMwmDecorMinimize = 32, kMwmDecorMaximize = 64;

struct FrameHints {
  long functions = 0;
  long decorations = 0;
};

// What the frame offers, from the window's styles alone: a sizing border resizes, the boxes
// minimize and maximize, the system menu closes; a window with no caption has no title bar.
FrameHints frame_hints(DWORD style) {
  const bool sysmenu = (style & WS_SYSMENU) != 0, caption = (style & WS_CAPTION) == WS_CAPTION;
  const bool sizing = (style & WS_THICKFRAME) != 0;
  // The boxes are shown only in a caption with a system menu, as on the platform.
  const bool boxes = caption && sysmenu;
  FrameHints h;
  h.functions = kMwmFuncMove | (sysmenu ? kMwmFuncClose : 0) | (sizing ? kMwmFuncResize : 0) |
                (boxes && (style & WS_MINIMIZEBOX) ? kMwmFuncMinimize : 0) |
                (boxes && sizing && (style & WS_MAXIMIZEBOX) ? kMwmFuncMaximize : 0);
  h.decorations = kMwmDecorBorder | (caption ? kMwmDecorTitle : 0) | (sysmenu ? kMwmDecorMenu : 0) |
                  (sizing ? kMwmDecorResizeHandle : 0) | ((h.functions & kMwmFuncMinimize) ? kMwmDecorMinimize : 0) |
                  ((h.functions & kMwmFuncMaximize) ? kMwmDecorMaximize : 0);
  return h;
}

void set_atoms(Display* d, XWindow w, ::Atom property, const std::vector<::Atom>& values) {
  if (values.empty()) {
    XDeleteProperty(d, w, property);
    return;
  }
  XChangeProperty(d, w, property, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(values.data()),
                  static_cast<int>(values.size()));
}

// A colour component scaled into the bits of a true-colour visual's mask.
unsigned long scaled(std::uint32_t c8, unsigned long mask) {
  if (!mask) return 0;
  int shift = 0, bits = 0;
  while (!((mask >> shift) & 1)) ++shift;
  while ((mask >> (shift + bits)) & 1) ++bits;
  return (static_cast<unsigned long>(c8 >> (8 - std::min(bits, 8))) << shift) & mask;
}

unsigned long pixel_of(COLORREF c, const Visual* v) {
  return scaled(c & 0xFF, v->red_mask) | scaled((c >> 8) & 0xFF, v->green_mask) | scaled((c >> 16) & 0xFF, v->blue_mask);
}

bool fits_latin1(const std::string& utf8) {
  for (std::size_t i = 0; i < utf8.size();)
    if (chars::decode_char(utf8, i, chars::CodePage::Utf8) > 0xFF) return false;
  return true;
}

std::string latin1_of(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) out += static_cast<char>(chars::decode_char(utf8, i, chars::CodePage::Utf8));
  return out;
}

}  // namespace

bool X11Window::is_popup(HWND hwnd) { return ShownAsPopup(hwnd); }

RECT X11Window::screen_rect(HWND hwnd) {
  WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return {};
  if (is_popup(hwnd)) return w->rect;
  RECT c = ClientAreaInWindow(*w);
  return RECT{w->rect.left + c.left, w->rect.top + c.top, w->rect.left + c.right, w->rect.top + c.bottom};
}

X11Window::X11Window(X11Connection& connection, HWND hwnd, XWindow owner)
    : connection_(connection), hwnd_(hwnd), popup_(is_popup(hwnd)) {
  Display* d = connection_.display();
  if (WindowRecord* w = FindWindowRecord(hwnd); w && !popup_) resizable_ = (w->style & WS_THICKFRAME) != 0;
  rect_ = screen_rect(hwnd);
  min_size_ = SIZE{rect_.width(), rect_.height()};
  XSetWindowAttributes a{};
  // The surface's colour until the first picture is put: the window is mapped before it is
  // painted, so that it appears as soon as it can.
  a.background_pixel = pixel_of(popup_ ? gdi::theme::colors().view : gdi::theme::colors().window, DefaultVisual(d, connection_.screen()));
  a.bit_gravity = NorthWestGravity;
  a.event_mask = kEventMask;
  a.override_redirect = popup_ ? True : False;
  id_ = XCreateWindow(d, connection_.root(), rect_.left, rect_.top, static_cast<unsigned>(std::max(1, rect_.width())),
                      static_cast<unsigned>(std::max(1, rect_.height())), 0, CopyFromParent, InputOutput, CopyFromParent,
                      CWBackPixel | CWBitGravity | CWEventMask | CWOverrideRedirect, &a);
  set_properties(owner);
}

X11Window::~X11Window() {
  if (connection_.lost()) return;
  if (cursor_) XFreeCursor(connection_.display(), cursor_);
  if (input_context_) XDestroyIC(static_cast<XIC>(input_context_));
  XDestroyWindow(connection_.display(), id_);
}

void X11Window::set_properties(XWindow owner) {
  Display* d = connection_.display();
  WindowRecord* w = FindWindowRecord(hwnd_);
  const DWORD style = w ? w->style : 0;
  const bool sysmenu = (style & WS_SYSMENU) != 0;

  XClassHint cls;
  cls.res_name = const_cast<char*>("tvxdlg32");
  cls.res_class = const_cast<char*>("Tvxdlg32");
  XSetClassHint(d, id_, &cls);
  if (owner) XSetTransientForHint(d, id_, owner);
  const long pid = static_cast<long>(getpid());
  XChangeProperty(d, id_, connection_.atom(AtomId::net_wm_pid), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  // _NET_WM_PID means something only together with the machine the process runs on.
  char host[256] = "";
  if (gethostname(host, sizeof host - 1) == 0 && host[0]) {
    XTextProperty machine{};
    char* list[] = {host};
    if (XStringListToTextProperty(list, 1, &machine)) {
      XSetWMClientMachine(d, id_, &machine);
      XFree(machine.value);
    }
  }
  set_title(w ? w->text : std::string());

  if (popup_) {
    const bool combo = w && w->class_name == kComboLBoxClass;
    set_atoms(d, id_, connection_.atom(AtomId::net_wm_window_type),
              {connection_.atom(combo ? AtomId::net_wm_window_type_combo : AtomId::net_wm_window_type_popup_menu)});
    return;
  }
  // A window with no owner to stay above is a window of its own, listed in the task list, so that
  // the person finds it again once another window covers it.
  set_atoms(d, id_, connection_.atom(AtomId::net_wm_window_type),
            {connection_.atom(owner ? AtomId::net_wm_window_type_dialog : AtomId::net_wm_window_type_normal)});
  // The close box is offered only to a window with a system menu, as on Windows; every dialog
  // answers the window manager's ping, so that a host that hangs is recognised as hung.
  std::vector<::Atom> protocols = {connection_.atom(AtomId::net_wm_ping)};
  if (sysmenu) protocols.insert(protocols.begin(), connection_.atom(AtomId::wm_delete_window));
  // A dialog with a help button asks for the window manager's, where it offers one.
  if (sysmenu && w && (w->ex_style & WS_EX_CONTEXTHELP) && connection_.window_manager_offers_context_help())
    protocols.push_back(connection_.atom(AtomId::net_wm_context_help));
  set_atoms(d, id_, connection_.atom(AtomId::wm_protocols), protocols);
  const FrameHints frame = frame_hints(style);
  long mwm[5] = {kMwmHintsFunctions | kMwmHintsDecorations, frame.functions, frame.decorations, 0, 0};
  const ::Atom mwm_atom = connection_.atom(AtomId::motif_wm_hints);
  XChangeProperty(d, id_, mwm_atom, mwm_atom, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(mwm), 5);
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = True;
  hints.initial_state = NormalState;
  XSetWMHints(d, id_, &hints);
  set_size_hints(rect_.width(), rect_.height());
}

void X11Window::note_user_time(unsigned long time) {
  if (connection_.lost() || popup_ || !time) return;
  const long value = static_cast<long>(time);
  XChangeProperty(connection_.display(), id_, connection_.atom(AtomId::net_wm_user_time), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
}

void X11Window::set_size_hints(int width, int height) {
  XSizeHints size{};
  // Fixed size, unless a sizing border lets the person resize it down to the size it was made
  // with (its controls keep their places); the position is the client area's own (static
  // gravity), as the library placed it.
  size.flags = PPosition | PMinSize | (resizable_ ? 0 : PMaxSize) | PWinGravity;
  size.x = rect_.left;
  size.y = rect_.top;
  size.min_width = size.max_width = std::max(1, resizable_ ? min_size_.cx : width);
  size.min_height = size.max_height = std::max(1, resizable_ ? min_size_.cy : height);
  size.win_gravity = StaticGravity;
  XSetWMNormalHints(connection_.display(), id_, &size);
}

void X11Window::set_title(const std::string& caption) {
  if (connection_.lost() || popup_) return;
  Display* d = connection_.display();
  const std::string utf8 = chars::to_utf8(caption);
  const ::Atom utf8_type = connection_.atom(AtomId::utf8_string);
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  XChangeProperty(d, id_, connection_.atom(AtomId::net_wm_name), utf8_type, 8, PropModeReplace, bytes,
                  static_cast<int>(utf8.size()));
  // WM_NAME is Latin-1 by definition; a caption beyond it goes as UTF-8, as most clients do.
  if (fits_latin1(utf8)) {
    const std::string latin1 = latin1_of(utf8);
    XChangeProperty(d, id_, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
  } else {
    XChangeProperty(d, id_, XA_WM_NAME, utf8_type, 8, PropModeReplace, bytes, static_cast<int>(utf8.size()));
  }
}

void X11Window::set_modal(bool modal) {
  if (connection_.lost() || popup_ || modal == modal_) return;
  modal_ = modal;
  Display* d = connection_.display();
  const ::Atom state = connection_.atom(AtomId::net_wm_state);
  const ::Atom modal_atom = connection_.atom(AtomId::net_wm_state_modal);
  if (!mapped_ || !connection_.window_manager_running()) {
    // Before the map (or with no window manager to keep it) the property is the client's to write.
    set_atoms(d, id_, state, modal ? std::vector<::Atom>{modal_atom} : std::vector<::Atom>{});
    return;
  }
  // Once mapped, the window manager keeps the property and is asked through the root window.
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = id_;
  e.xclient.message_type = state;
  e.xclient.format = 32;
  e.xclient.data.l[0] = modal ? 1 : 0;  // _NET_WM_STATE_ADD, _NET_WM_STATE_REMOVE
  e.xclient.data.l[1] = static_cast<long>(modal_atom);
  e.xclient.data.l[3] = 1;  // a normal application asks
  XSendEvent(d, connection_.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void X11Window::map() {
  if (connection_.lost() || mapped_) return;
  mapped_ = true;
  XMapRaised(connection_.display(), id_);
  // No window manager stands between an override-redirect window and the screen.
  if (popup_) viewable_ = true;
}

void X11Window::hide() {
  shown_ = false;
  if (connection_.lost() || !mapped_) return;
  mapped_ = false;
  viewable_ = false;
  XUnmapWindow(connection_.display(), id_);
  // A managed window is withdrawn once the window manager hears of it (ICCCM 4.1.4).
  if (!popup_) {
    XEvent e{};
    e.xunmap.type = UnmapNotify;
    e.xunmap.event = connection_.root();
    e.xunmap.window = id_;
    XSendEvent(connection_.display(), connection_.root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
  }
}

void X11Window::follow_rect() {
  if (connection_.lost()) return;
  const RECT r = screen_rect(hwnd_);
  if (r == rect_) return;
  const bool sized = r.width() != rect_.width() || r.height() != rect_.height();
  rect_ = r;
  Display* d = connection_.display();
  if (sized) {
    if (!popup_) set_size_hints(r.width(), r.height());
    XMoveResizeWindow(d, id_, r.left, r.top, static_cast<unsigned>(std::max(1, r.width())),
                      static_cast<unsigned>(std::max(1, r.height())));
    dirty_ = true;
  } else {
    XMoveWindow(d, id_, r.left, r.top);
  }
}

void X11Window::paint() {
  if (connection_.lost()) return;
  const int width = std::max(1, rect_.width()), height = std::max(1, rect_.height());
  if (!dc_ || dc_->get_device_caps(gdi::HORZRES) != width || dc_->get_device_caps(gdi::VERTRES) != height)
    dc_ = gdi::CairoDC::create_image(width, height);
  if (!dc_) return;
  dirty_ = false;
  const int saved = dc_->save_dc();
  if (popup_) {
    // What a rounded frame leaves out shows the popup's own surface: an X window has no
    // transparent pixels, and no compositor is assumed.
    dc_->fill_rect(RECT{0, 0, width, height}, popup_ ? gdi::theme::colors().view : gdi::theme::colors().window);
    PaintWholeWindow(hwnd_, *dc_);
  } else {
    PaintWindowTree(hwnd_, *dc_);
  }
  dc_->restore_dc(saved);
  cairo_surface_flush(dc_->surface());
  put_on_screen();
}

void X11Window::expose() {
  if (dirty_ || !dc_) paint();
  else put_on_screen();
}

void X11Window::put_on_screen() {
  if (!dc_ || !mapped_) return;
  Display* d = connection_.display();
  const int screen = connection_.screen();
  cairo_surface_t* s = dc_->surface();
  const int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
  const int depth = DefaultDepth(d, screen);
  XImage* image = XCreateImage(d, DefaultVisual(d, screen), static_cast<unsigned>(depth), ZPixmap, 0,
                               reinterpret_cast<char*>(cairo_image_surface_get_data(s)), static_cast<unsigned>(width),
                               static_cast<unsigned>(height), 32, cairo_image_surface_get_stride(s));
  if (!image) return;
  // cairo's pixels are 32-bit words 0xAARRGGBB in the machine's order: the server takes them as
  // they are when it is a 24-bit true-colour screen of that order and masks.
  const bool same_layout = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                           image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                           image->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
  if (same_layout) {
    XPutImage(d, id_, DefaultGC(d, screen), image, 0, 0, 0, 0, static_cast<unsigned>(width),
              static_cast<unsigned>(height));
    image->data = nullptr;  // cairo's
    XDestroyImage(image);
    return;
  }
  image->data = nullptr;
  XDestroyImage(image);
  put_pixels_one_by_one();
}

void X11Window::put_pixels_one_by_one() {
  // Any other screen: the pixels are converted to the visual's layout one by one.
  Display* d = connection_.display();
  const int screen = connection_.screen();
  cairo_surface_t* s = dc_->surface();
  const int width = cairo_image_surface_get_width(s), height = cairo_image_surface_get_height(s);
  XImage* image = XCreateImage(d, DefaultVisual(d, screen), static_cast<unsigned>(DefaultDepth(d, screen)), ZPixmap,
                               0, nullptr, static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (!image) return;
  image->data = static_cast<char*>(std::malloc(static_cast<size_t>(image->bytes_per_line) * height));
  if (!image->data) {
    XDestroyImage(image);
    return;
  }
  const Visual* v = DefaultVisual(d, screen);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      XPutPixel(image, x, y, pixel_of(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF), v));
    }
  }
  XPutImage(d, id_, DefaultGC(d, screen), image, 0, 0, 0, 0, static_cast<unsigned>(width),
            static_cast<unsigned>(height));
  XDestroyImage(image);  // frees the data
}

bool X11Window::grab_input() {
  if (connection_.lost() || !viewable_) return false;
  Display* d = connection_.display();
  const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  // Owner events: our own windows still hear of the pointer over them; a press anywhere else
  // comes to the popup, which closes as Windows closes a menu on a click outside.
  const bool pointer = XGrabPointer(d, id_, True, mask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) ==
                       GrabSuccess;
  const bool keyboard = XGrabKeyboard(d, id_, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
  return pointer && keyboard;
}

void X11Window::show_help_cursor(bool help) {
  if (help == help_cursor_ || connection_.lost() || popup_) return;
  help_cursor_ = help;
  Display* d = connection_.display();
  if (help) {
    if (!cursor_) cursor_ = XCreateFontCursor(d, XC_question_arrow);
    XDefineCursor(d, id_, cursor_);
  } else {
    XUndefineCursor(d, id_);
  }
}

}  // namespace tvx::x11
