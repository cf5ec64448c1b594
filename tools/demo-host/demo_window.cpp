/*
 * Drives an X11 window from which a person runs the library's exports and reads what came back.
 * open() must succeed before run(), whose loop hands X events to handle(), redraws when dirty_ is
 * set and pumps the library's messages. Keys and clicks change selected_ or reach run_selected(),
 * which blocks that loop for the length of the call and then fills last_call_. Library messages
 * arrive through on_host_message() and log(), possibly during such a call, so log() and
 * run_selected() draw at once instead of leaving it to the loop.
 */
#include "demo_window.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <cairo.h>

#include "list_placement.h"

// Last: Xlib's macros.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace demo {
namespace {

constexpr int kWidth = 920, kHeight = 580;
constexpr int kMargin = 16;
constexpr int kTitleHeight = 48;
constexpr int kRowHeight = 24;
constexpr int kListWidth = 340;
constexpr int kButtonHeight = 34;
// The list's box runs from 56 to 518 (580 - 16 - 34 - 12), and the Run button below it starts at
// 530. Drawing and hit tests both use these constants and must go on sharing them.
constexpr int kListTop = kTitleHeight + 8;
constexpr int kListBottom = kHeight - kMargin - kButtonHeight - 12;
constexpr int kDetailsLeft = kMargin + kListWidth + 24;
constexpr unsigned long kDoubleClickMs = 500;
constexpr size_t kLogLines = 8;
// Compared letter for letter with the X window name: with another title the list is not found, and
// so neither moved nor raised.
constexpr const char* kErrorListTitle = "Capital Cost Errors";

struct Colour {
  double r, g, b;
};
constexpr Colour kBackground{0.965, 0.961, 0.957}, kView{1, 1, 1}, kBorder{0.753, 0.749, 0.737},
    kText{0.141, 0.122, 0.192}, kDim{0.604, 0.600, 0.588}, kAccent{0.208, 0.518, 0.894}, kOnAccent{1, 1, 1};

// A viewable window with this title at most `depth` levels below w (a window manager puts each
// client into a frame of its own), or 0.
Window FindShownWindow(Display* d, Window w, const char* title, int depth) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
  Window found = 0;
  for (unsigned int i = 0; i < n && !found; ++i) {
    char* name = nullptr;
    XWindowAttributes a{};
    // IsViewable also asks that every ancestor is mapped, so a window hidden along with its frame
    // does not count.
    if (XFetchName(d, children[i], &name) && name && !std::strcmp(name, title) &&
        XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable)
      found = children[i];
    if (name) XFree(name);
    if (!found && depth > 1) found = FindShownWindow(d, children[i], title, depth - 1);
  }
  if (children) XFree(children);
  return found;
}

void set(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void text(cairo_t* cr, double x, double y, const std::string& s, Colour c, double size = 13, bool bold = false) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  set(cr, c);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s.c_str());
}

// Leaves only a path, for the caller to fill or stroke. Each arc turns a quarter circle (1.5708 is
// pi / 2) and cairo joins one to the next with a straight side; the new sub-path keeps out a line
// from an earlier point.
void rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -1.5708, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, 1.5708);
  cairo_arc(cr, x + r, y + h - r, r, 1.5708, 3.1416);
  cairo_arc(cr, x + r, y + r, r, 3.1416, 4.7124);
  cairo_close_path(cr);
}

// Words of the text in lines no wider than width.
std::vector<std::string> wrap(cairo_t* cr, const std::string& s, double width) {
  std::vector<std::string> lines;
  std::string line, word;
  // Measured in the font cr has at the moment, so the caller selects face and size first.
  auto fits = [&](const std::string& t) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, t.c_str(), &e);
    return e.x_advance <= width;
  };
  auto flush_word = [&] {
    if (word.empty()) return;
    std::string candidate = line.empty() ? word : line + " " + word;
    // A word too wide for the width still gets a line of its own, since an empty line accepts it.
    // With room for ten characters of equal width, "aaaa bbbb cccc" becomes "aaaa bbbb" and
    // "cccc".
    if (fits(candidate) || line.empty()) line = candidate;
    else lines.push_back(line), line = word;
    word.clear();
  };
  for (char c : s) {
    if (c == ' ') flush_word();
    else word += c;
  }
  flush_word();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

// rows_ keeps pointers into the SampleRows() table, which therefore has to outlive the window, as
// must the library.
DemoWindow::DemoWindow(HostLibrary& library) : library_(library) {
  for (const SampleRow& r : SampleRows()) {
    if (library_.find(r.name)) rows_.push_back(&r);
    else ++missing_;
  }
}

// The host window goes first, while the library is loaded and the X window it may wrap still
// exists; closing the display then removes window_ as well.
DemoWindow::~DemoWindow() {
  if (auto destroy = library_.function<decltype(tvx_host_destroy_window)>("tvx_host_destroy_window"); destroy && host_window_)
    destroy(host_window_);
  if (surface_) cairo_surface_destroy(surface_);
  if (display_) XCloseDisplay(display_);
}

// An X error about a request of ours (a window that went away, a focus refused) is reported and
// the demo goes on: Xlib's default handler would end the program.
static int report_x_error(Display* display, XErrorEvent* e) {
  char text[160] = "";
  XGetErrorText(display, e->error_code, text, sizeof text);
  std::fprintf(stderr, "demo-host: X error %s (request %d)\n", text, e->request_code);
  return 0;
}

bool DemoWindow::open(std::string* why) {
  XSetErrorHandler(report_x_error);
  display_ = XOpenDisplay(nullptr);
  if (!display_) return *why = "cannot open the display (is DISPLAY set?)", false;
  const int screen = DefaultScreen(display_);
  XSetWindowAttributes a{};
  a.background_pixmap = None;
  a.backing_store = WhenMapped;  // the window keeps its picture while a modal dialog runs
  a.event_mask = ExposureMask | KeyPressMask | ButtonPressMask | StructureNotifyMask;
  window_ = XCreateWindow(display_, RootWindow(display_, screen), 80, 60, kWidth, kHeight, 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWBackPixmap | CWBackingStore | CWEventMask, &a);
  XStoreName(display_, window_, "tvxdlg32 demo host");
  Atom close_box = XInternAtom(display_, "WM_DELETE_WINDOW", False);
  close_atom_ = close_box;
  XSetWMProtocols(display_, window_, &close_box, 1);
  XSizeHints size{};
  size.flags = PMinSize | PMaxSize;
  size.min_width = size.max_width = kWidth;
  size.min_height = size.max_height = kHeight;
  XSetWMNormalHints(display_, window_, &size);
  XWMHints hints{};
  hints.flags = InputHint;
  hints.input = True;  // a window manager gives it the keyboard
  XSetWMHints(display_, window_, &hints);
  XMapWindow(display_, window_);
  // Drawn on the client's side and put on the window: the picture a 24-bit screen takes as it is.
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);

  // The dialogs' owner: this X window, wrapped, so that dialogs are transient for it; its
  // messages (WM_EDIT_COMPONENT) come to the callback. Failing that, a plain host window.
  XFlush(display_);
  // The library has a connection of its own, so the request that creates window_ must have left
  // this one's buffer before the library is handed its id.
  auto wrap = library_.function<decltype(tvx_host_wrap_x11_window)>("tvx_host_wrap_x11_window");
  auto listen = library_.function<decltype(tvx_host_set_callback)>("tvx_host_set_callback");
  if (wrap && listen) {
    host_window_ = wrap(window_);
    if (host_window_ && !listen(host_window_, &DemoWindow::on_host_message, this)) host_window_ = nullptr;
  }
  if (!host_window_)
    if (auto create = library_.function<decltype(tvx_host_create_window)>("tvx_host_create_window"))
      host_window_ = create("tvxdlg32 demo host", &DemoWindow::on_host_message, this);
  if (!host_window_) log("no host window: dialogs open without an owner");
  return true;
}

intptr_t DemoWindow::on_host_message(tvx_hwnd, uint32_t message, uintptr_t wp, intptr_t lp, void* self) {
  auto* w = static_cast<DemoWindow*>(self);
  char line[160];
  // self is the window passed at registration. Messages below 0x0400 (WM_USER), other than
  // WM_EDIT_COMPONENT, leave no line, and the answer is 0 in each case.
  if (message == WM_EDIT_COMPONENT) {
    std::snprintf(line, sizeof line, "component %ld asked to be edited", static_cast<long>(lp));
    w->log(line);
  } else if (message >= 0x0400) {
    std::snprintf(line, sizeof line, "message 0x%04X (wParam %lu, lParam %ld)", message,
                  static_cast<unsigned long>(wp), static_cast<long>(lp));
    w->log(line);
  }
  return 0;
}

void DemoWindow::log(std::string line) {
  log_.push_back(std::move(line));
  if (log_.size() > kLogLines) log_.erase(log_.begin());
  // Drawn at once: the message may come while a dialog of the library runs.
  if (display_) draw(), XFlush(display_);
}

void DemoWindow::run() {
  const int fd = ConnectionNumber(display_);
  while (running_) {
    // Everything queued is handled before one redraw, so a burst of events costs a single draw()
    // here. The queue is emptied before poll(), which sees the socket and not the events Xlib has
    // already read.
    while (running_ && XPending(display_)) {
      XEvent e;
      XNextEvent(display_, &e);
      handle(e);
    }
    if (dirty_) draw();
    // The library's modeless error list lives on the host's loop, as on the suite's host; so does
    // the text a dialog copied, which other programs may still ask the library for.
    library_.pump_messages();
    XFlush(display_);
    if (!running_) break;
    pollfd p{fd, POLLIN, 0};
    // The wait watches only this connection, so its timeout sets how often the library's messages
    // are pumped: every 30 ms or so while the error list is open, else about every 100.
    poll(&p, 1, errors_.open() ? 30 : 100);
  }
}

void DemoWindow::handle(XEvent& e) {
  switch (e.type) {
    case Expose:
      if (e.xexpose.count == 0) dirty_ = true;
      break;
    case KeyPress: on_key(e); break;
    case ButtonPress: on_button(e); break;
    // The keyboard can be given only to a window that is viewable: under a window manager
    // that is some time after XMapWindow, when the manager has framed it.
    case MapNotify:
      if (e.xmap.window == window_) XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
      break;
    case ClientMessage:
      if (static_cast<unsigned long>(e.xclient.data.l[0]) == close_atom_) running_ = false;
      break;
    default: break;
  }
}

// (518 - 56) / 24 gives 19 whole rows; the 6 pixels left over show the top of a twentieth.
int DemoWindow::visible_rows() const { return (kListBottom - kListTop) / kRowHeight; }

void DemoWindow::select(int row) {
  if (rows_.empty()) return;
  // Callers may pass a row outside the list: Page Up from row 5 asks for 5 - 19 = -14 and gets 0.
  selected_ = std::clamp(row, 0, static_cast<int>(rows_.size()) - 1);
  if (selected_ < first_visible_) first_visible_ = selected_;
  // Scrolls just far enough: choosing row 19 with row 0 on top makes row 1 the top one (19 - 19 +
  // 1).
  if (selected_ >= first_visible_ + visible_rows()) first_visible_ = selected_ - visible_rows() + 1;
  dirty_ = true;
}

void DemoWindow::on_key(XEvent& e) {
  KeySym k = NoSymbol;
  char buffer[8];
  XLookupString(&e.xkey, buffer, sizeof buffer, &k, nullptr);
  switch (k) {
    case XK_Up: case XK_KP_Up: select(selected_ - 1); break;
    case XK_Down: case XK_KP_Down: select(selected_ + 1); break;
    case XK_Home: select(0); break;
    case XK_End: select(static_cast<int>(rows_.size()) - 1); break;
    case XK_Prior: select(selected_ - visible_rows()); break;
    case XK_Next: select(selected_ + visible_rows()); break;
    case XK_Return: case XK_KP_Enter: run_selected(); break;
    default: break;
  }
}

int DemoWindow::row_at(int x, int y) const {
  if (x < kMargin || x >= kMargin + kListWidth || y < kListTop || y >= kListBottom) return -1;
  // y = 104 with first_visible_ at 0 gives (104 - 56) / 24 = row 2. The partly shown last row
  // counts too, and select() then scrolls it into full view.
  const int row = first_visible_ + (y - kListTop) / kRowHeight;
  return row < static_cast<int>(rows_.size()) ? row : -1;
}

bool DemoWindow::over_run_button(int x, int y) const {
  return x >= kMargin && x < kMargin + kListWidth && y >= kHeight - kMargin - kButtonHeight && y < kHeight - kMargin;
}

void DemoWindow::on_button(XEvent& e) {
  const XButtonEvent& b = e.xbutton;
  // X reports wheel turns as presses of buttons 4 (up) and 5 (down). Only the view moves, by three
  // rows, and the selection may leave it; with 25 rows the top row stops at 6.
  if (b.button == Button4 || b.button == Button5) {
    const int most = std::max(0, static_cast<int>(rows_.size()) - visible_rows());
    first_visible_ = std::clamp(first_visible_ + (b.button == Button4 ? -3 : 3), 0, most);
    dirty_ = true;
    return;
  }
  if (b.button != Button1) return;
  if (over_run_button(b.x, b.y)) return run_selected();
  const int row = row_at(b.x, b.y);
  if (row < 0) return;
  const bool second = row == last_click_row_ && b.time - last_click_time_ <= kDoubleClickMs;
  // A completed double click forgets the row, so a third quick click starts a new pair instead of
  // running the export again.
  last_click_row_ = second ? -1 : row;
  last_click_time_ = b.time;
  select(row);
  if (second) run_selected();
}

void DemoWindow::run_selected() {
  if (rows_.empty()) return;
  const SampleRow& row = *rows_[static_cast<size_t>(selected_)];
  // Shown before the call, because a modal dialog keeps row.run() from returning, and the loop
  // from drawing, until it is closed.
  last_call_ = {std::string(row.name) + " is running..."};
  draw();
  XFlush(display_);
  SampleCall call(library_, row.name, host_window_);
  const std::optional<std::int64_t> result = row.run(call);
  last_call_ = call.report(result);
  last_call_.insert(last_call_.begin(), row.name);
  // Read before after() updates the state: it tells a refusal caused by a list already open from a
  // list that could not be made.
  const bool was_open = errors_.open();
  for (std::string& line : errors_.after(row.modeless, result)) {
    last_call_.push_back(line);
    log(std::move(line));
  }
  if (row.modeless == Modeless::opens && result == 1) place_beside(kErrorListTitle);
  if (row.modeless == Modeless::opens && result != 1 && was_open) {
    // The open list is brought to the front where it shows; its Stop button may have hidden it.
    if (const Window list = FindShownWindow(display_, RootWindow(display_, DefaultScreen(display_)), kErrorListTitle, 3)) {
      XRaiseWindow(display_, list);
      log("the open error list is raised");
    } else {
      log("the open error list is hidden (its Stop button hides it)");
    }
  }
  library_.pump_messages();
  // The library disabled this window while its dialog ran: what the person did to it meanwhile
  // was refused, as a disabled window refuses it, and is not acted on now.
  XSync(display_, False);
  XEvent stale;
  // XSync has brought in what the server had sent, and this drops just the key and button presses;
  // Expose and close requests stay queued for handle().
  while (XCheckWindowEvent(display_, window_, KeyPressMask | ButtonPressMask, &stale)) {
  }
  dirty_ = true;
}

unsigned long DemoWindow::wait_for_shown(const char* title) {
  // The library shows its windows through a connection of its own: the window is found on the
  // display once it is up.
  const Window root = RootWindow(display_, DefaultScreen(display_));
  // Fifty tries 20 ms apart make about a second. The library's messages are pumped in each, as its
  // window may need them to appear.
  for (int attempt = 0; attempt < 50; ++attempt) {
    library_.pump_messages();
    XSync(display_, False);
    if (const Window w = FindShownWindow(display_, root, title, 3)) return w;
    usleep(20000);
  }
  return 0;
}

Box DemoWindow::outer_box(unsigned long window) const {
  XWindowAttributes a{};
  XGetWindowAttributes(display_, window, &a);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display_, window, a.root, 0, 0, &x, &y, &child);
  Box box{x, y, a.width, a.height};
  // A window manager's frame around it (left, right, top, bottom), where the manager says.
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom extents = XInternAtom(display_, "_NET_FRAME_EXTENTS", False);
  if (XGetWindowProperty(display_, window, extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data && format == 32 && count == 4) {
    // Xlib hands over format 32 data as longs, even where a long has 64 bits. A 400 x 300 client
    // at (100, 200) with extents 5, 5, 30, 5 gives a box at (95, 170) of 410 x 335.
    const long* e = reinterpret_cast<const long*>(data);
    box = {x - static_cast<int>(e[0]), y - static_cast<int>(e[2]), a.width + static_cast<int>(e[0] + e[1]),
           a.height + static_cast<int>(e[2] + e[3])};
  }
  if (data) XFree(data);
  return box;
}

void DemoWindow::place_beside(const char* title) {
  const Window list = wait_for_shown(title);
  if (!list) return log("the error list is open but not shown yet: it may open over this window");
  const int screen = DefaultScreen(display_);
  // Both boxes include the frames the manager reports, so the gap lies between the visible edges
  // and not between the client areas.
  const Box host = outer_box(window_), shown = outer_box(list);
  const Box whole{0, 0, DisplayWidth(display_, screen), DisplayHeight(display_, screen)};
  const Placement p = PlaceBeside(host, shown.width, shown.height, whole, kMargin);
  // A move of a framed client places its frame's corner (north-west gravity).
  XMoveWindow(display_, list, p.x, p.y);
  XFlush(display_);
  log("the error list stands " + p.where + ": double-click a message in it");
}

void DemoWindow::draw() {
  dirty_ = false;
  cairo_t* cr = cairo_create(surface_);
  cairo_push_group(cr);
  set(cr, kBackground);
  cairo_paint(cr);
  text(cr, kMargin, 30, "tvxdlg32 demo host", kText, 17, true);
  char count[96];
  std::snprintf(count, sizeof count, "%zu exports in this library%s", rows_.size(),
                missing_ ? ", more to come" : "");
  cairo_text_extents_t title{};
  // The title's width sets where the count begins. It has to be measured here, while cr still
  // holds the title's font: the next text() selects another.
  cairo_text_extents(cr, "tvxdlg32 demo host", &title);
  text(cr, kMargin + title.x_advance + 16, 30, count, kDim);
  draw_list(cr);
  draw_details(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_destroy(cr);
  // cairo may hold drawing back; its pixels are read directly below, so they must be complete.
  cairo_surface_flush(surface_);
  const int screen = DefaultScreen(display_);
  XImage* image = XCreateImage(display_, DefaultVisual(display_, screen), static_cast<unsigned>(DefaultDepth(display_, screen)),
                               ZPixmap, 0, reinterpret_cast<char*>(cairo_image_surface_get_data(surface_)), kWidth,
                               kHeight, 32, cairo_image_surface_get_stride(surface_));
  if (!image) return;
  XPutImage(display_, window_, DefaultGC(display_, screen), image, 0, 0, 0, 0, kWidth, kHeight);
  // The image only borrows these pixels, and XDestroyImage would free them along with it.
  image->data = nullptr;  // cairo's
  XDestroyImage(image);
}

void DemoWindow::draw_list(cairo_t* cr) {
  set(cr, kView);
  rounded(cr, kMargin + 0.5, kListTop + 0.5, kListWidth - 1, kListBottom - kListTop - 1, 5);
  cairo_fill_preserve(cr);
  set(cr, kBorder);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_rectangle(cr, kMargin + 1, kListTop + 1, kListWidth - 2, kListBottom - kListTop - 2);
  cairo_clip(cr);
  // One row more than fits whole, cut off by the clip, shows that the list goes on.
  for (int i = 0; i < visible_rows() + 1; ++i) {
    const int row = first_visible_ + i;
    if (row >= static_cast<int>(rows_.size())) break;
    const double y = kListTop + i * kRowHeight;
    const bool chosen = row == selected_;
    if (chosen) {
      set(cr, kAccent);
      rounded(cr, kMargin + 4, y + 2, kListWidth - 8, kRowHeight - 2, 4);
      cairo_fill(cr);
    }
    text(cr, kMargin + 12, y + 17, rows_[static_cast<size_t>(row)]->name, chosen ? kOnAccent : kText);
  }
  cairo_restore(cr);
  // The Run button, the default action.
  const double by = kHeight - kMargin - kButtonHeight;
  set(cr, kAccent);
  // The same rectangle as in over_run_button(), y from 530 to 564: change them together.
  rounded(cr, kMargin, by, kListWidth, kButtonHeight, 5);
  cairo_fill(cr);
  text(cr, kMargin + kListWidth / 2.0 - 70, by + 22, "Run (Enter, double click)", kOnAccent);
}

void DemoWindow::draw_details(cairo_t* cr) {
  const double width = kWidth - kDetailsLeft - kMargin;
  // Baseline of the next line, moved on by both lambdas: a heading at 70 puts its first line at
  // 90, and after one line the next heading stands at 122.
  double y = kListTop + 14;
  auto heading = [&](const char* s) {
    text(cr, kDetailsLeft, y, s, kDim, 12, true);
    y += 20;
  };
  auto lines = [&](const std::vector<std::string>& ls) {
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 13);
    for (const std::string& l : ls)
      for (const std::string& w : wrap(cr, l, width)) {
        text(cr, kDetailsLeft, y, w, kText);
        y += 18;
      }
    y += 14;
  };
  // Without rows selected_ indexes nothing, so this branch leaves before rows_ is read.
  if (rows_.empty()) {
    heading("NO EXPORTS");
    lines({library_.loaded() ? "The library has none of the exports this host knows." : library_.error()});
    return;
  }
  const SampleRow& row = *rows_[static_cast<size_t>(selected_)];
  heading("SAMPLE ARGUMENTS");
  lines({row.arguments});
  heading("LAST CALL");
  lines(last_call_.empty() ? std::vector<std::string>{"none yet"} : last_call_);
  heading("MESSAGES TO THE HOST WINDOW");
  lines(log_.empty() ? std::vector<std::string>{"none yet"} : log_);
  text(cr, kDetailsLeft, kHeight - kMargin - 4, "Library: " + library_.path(), kDim, 11);
}

}  // namespace demo
