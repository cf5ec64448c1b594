#include "platform/present/x11/x11_presenter.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/accessibility/accessibility.h"
#include "platform/gdi/screen.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/present/portal/portal_answers.h"
#include "platform/present/portal/portal_session.h"
#include "platform/present/x11/x11_window.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/host_window.h"
#include "platform/user/window_record.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names above.
#include <X11/Xlib.h>

namespace tvx {

namespace {

// The X server's resolution as the desktop announces it (the Xft.dpi resource), 0 when none.
double announced_dpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  if (!resources) return 0;
  const char* at = std::strstr(resources, "Xft.dpi:");
  return at ? std::strtod(at + std::strlen("Xft.dpi:"), nullptr) : 0;
}

}  // namespace

std::unique_ptr<Presenter> MakeX11Presenter() {
  std::unique_ptr<x11::X11Connection> connection = x11::X11Connection::open();
  if (!connection) return nullptr;
  // HiDPI: without a scale of the user's own, the desktop's resolution decides.
  if (!gdi::screen_scale_configured())
    if (double dpi = announced_dpi(connection->display()); dpi >= 48) gdi::set_screen_scale(dpi / 96.0);
  return std::make_unique<x11::X11Presenter>(std::move(connection));
}

namespace x11 {
namespace {

// Focus changes that a person caused: not the ones a grab brings, nor the pointer's.
bool is_real_focus_change(const XFocusChangeEvent& e) {
  if (e.mode == NotifyGrab || e.mode == NotifyUngrab) return false;
  return e.detail != NotifyPointer && e.detail != NotifyPointerRoot && e.detail != NotifyDetailNone &&
         e.detail != NotifyInferior;
}

int poll_timeout_ms(std::optional<Presenter::Clock::time_point> deadline) {
  if (!deadline) return -1;
  auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Presenter::Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1 << 30));
}

}  // namespace

X11Presenter::X11Presenter(std::unique_ptr<X11Connection> connection)
    : connection_(std::move(connection)), input_(*connection_), selections_(*connection_) {}

// The windows go first (members in reverse order), then the input method, then the display.
X11Presenter::~X11Presenter() {
  // The portal session outlives the presenter: its callbacks must not reach a presenter gone.
  if (portal_appearance_asked_)
    if (portal::Session* session = portal::SessionIfAny()) session->forget_appearance();
}

X11Window* X11Presenter::window_of(HWND hwnd) const {
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : it->second.get();
}

X11Window* X11Presenter::window_of_id(XWindow id) const {
  for (const auto& [hwnd, w] : windows_)
    if (w->id() == id) return w.get();
  return nullptr;
}

XWindow X11Presenter::x_window_of(HWND hwnd) const {
  X11Window* w = window_of(hwnd);
  return w ? w->id() : 0;
}

XWindow X11Presenter::owner_id(HWND hwnd) const {
  // The nearest owner that is on the screen: one of ours, or the host's wrapped window.
  for (HWND owner = GetWindow(hwnd, GW_OWNER); owner; owner = GetWindow(owner, GW_OWNER)) {
    if (X11Window* w = window_of(owner)) return w->id();
    if (unsigned long xid = ForeignWindowId(owner)) return xid;
  }
  return 0;
}

X11Window& X11Presenter::ensure_window(HWND hwnd) {
  if (X11Window* w = window_of(hwnd)) return *w;
  connection_->use_detectable_autorepeat();
  auto w = std::make_unique<X11Window>(*connection_, hwnd, owner_id(hwnd));
  if (modal_.count(hwnd)) w->set_modal(true);
  return *windows_.emplace(hwnd, std::move(w)).first->second;
}

void X11Presenter::window_shown(HWND hwnd, bool visible) {
  WindowRecord* r = FindWindowRecord(hwnd);
  if (!r || r->is_host || !r->top_level() || connection_->lost()) return;
  if (visible) {
    // Mapped and painted when the queue runs dry (present_windows).
    X11Window& w = ensure_window(hwnd);
    w.follow_rect();
    w.show();
    if (w.popup()) {
      std::erase(popups_, hwnd);
      popups_.push_back(hwnd);
    }
  } else if (X11Window* w = window_of(hwnd)) {
    w->hide();
    if (w->popup()) popup_gone(hwnd);
    // The host may not wait for input again for a while: the window goes now.
    XFlush(connection_->display());
  }
}

void X11Presenter::window_destroyed(HWND hwnd) {
  const bool had = window_of(hwnd) != nullptr;
  drop_window(hwnd);
  if (connection_->lost()) return;
  XFlush(connection_->display());
  // The last window of the library went: the clipboard's text goes to a manager, when one runs,
  // so that it lives on even if nothing of the library's serves it any more.
  if (had && !any_window_shown()) selections_.hand_to_manager();
}

void X11Presenter::set_selection_text(Selection which, std::string utf8) {
  if (connection_->lost()) return Presenter::set_selection_text(which, std::move(utf8));
  selections_.set_text(which, std::move(utf8), user_time_);
}

std::optional<std::string> X11Presenter::selection_text(Selection which) {
  if (connection_->lost()) return Presenter::selection_text(which);
  return selections_.text(which);
}

DesktopAppearance X11Presenter::desktop_appearance() {
  // The appearance portal speaks for the desktop where it answered; the X settings otherwise.
  if (portal_appearance_) return portal::AppearanceOf(*portal_appearance_);
  if (auto theme = settings_.theme_name()) return AppearanceFromThemeName(*theme);
  return {};
}

// The portal is asked once the first window is on the screen, so that no first frame waits for
// the bus (the X settings, which desktops keep in step with the portal, draw it), and again when
// it tells of a change; each answer is drawn when it comes.
void X11Presenter::ask_portal_appearance() {
  portal::Session* session = desktop_portals();
  if (!session) return;
  if (!following_portal_appearance_) {
    following_portal_appearance_ = true;
    session->on_appearance_changed([this] { ask_portal_appearance(); });
  }
  session->read_appearance([this](std::optional<portal::AppearanceReply> reply) {
    if (!reply) return;
    portal_appearance_ = *reply;
    RefreshAppearance();
  });
}

portal::Session* X11Presenter::desktop_portals() const {
  return connection_->lost() ? nullptr : portal::SessionIfAny();
}

std::string X11Presenter::portal_parent(HWND owner) const {
  XWindow id = 0;
  if (X11Window* w = owner ? window_of(GetAncestorTop(owner)) : nullptr) id = w->id();
  else if (owner) id = ForeignWindowId(owner);
  if (!id) return {};
  char text[32];
  std::snprintf(text, sizeof text, "x11:%lx", id);
  return text;
}

// The desktop's dialogs, where the portals answer (and the setting does not keep ours). Each
// answer is handed on from inside wait_input, and an empty message wakes the loop that waits.
bool X11Presenter::start_desktop_file_chooser(const DesktopFileRequest& request,
                                              std::function<void(DesktopFileAnswer)> done) {
  portal::Session* session = builtin_wanted() ? nullptr : desktop_portals();
  if (!session || !session->offers_file_chooser()) return false;
  return count_desktop_dialog(session->choose_file(
      portal::CallFor(request, portal_parent(request.owner)),
      [this, done = std::move(done)](const portal::FileChooserReply& reply) {
        desktop_dialog_answered();
        done(portal::AnswerOf(reply));
      }));
}

bool X11Presenter::start_desktop_print_setup(HWND owner, const std::string& title,
                                             std::function<void(DesktopPrintSetup)> done) {
  portal::Session* session = builtin_wanted() ? nullptr : desktop_portals();
  if (!session || !session->offers_print()) return false;
  return count_desktop_dialog(
      session->prepare_print(portal_parent(owner), title,
                             [this, done = std::move(done)](const portal::PrintSetupReply& reply) {
                               desktop_dialog_answered();
                               done(portal::SetupOf(reply));
                             }));
}

bool X11Presenter::start_desktop_print(HWND owner, const std::string& title, const std::string& pdf_path,
                                       std::uint32_t token, std::function<void(DesktopPrintDone)> done) {
  portal::Session* session = desktop_portals();
  if (!session) return false;
  // The bus takes its own copy of the descriptor.
  const int fd = open(pdf_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool started = session->print(portal_parent(owner), title, fd, token,
                                      [this, done = std::move(done)](const portal::PrintReply& reply) {
                                        desktop_dialog_answered();
                                        done(DesktopPrintDone{.printed = reply.printed, .message = reply.error});
                                      });
  close(fd);
  return count_desktop_dialog(started);
}

bool X11Presenter::builtin_wanted() {
  const char* chooser = std::getenv("TVX_FILE_CHOOSER");
  return chooser && std::strcmp(chooser, "builtin") == 0;
}

bool X11Presenter::count_desktop_dialog(bool started) {
  if (started) ++desktop_dialogs_;
  return started;
}

void X11Presenter::desktop_dialog_answered() {
  --desktop_dialogs_;
  PostMessage(nullptr, WM_NULL, 0, 0);
}

bool X11Presenter::selection_has_text(Selection which) {
  if (connection_->lost()) return Presenter::selection_has_text(which);
  return selections_.has_text(which);
}

void X11Presenter::drop_window(HWND hwnd) {
  modal_.erase(hwnd);
  if (x_focus_ == hwnd) x_focus_ = nullptr;
  if (deactivated_ == hwnd) deactivated_ = nullptr;
  auto it = windows_.find(hwnd);
  if (it == windows_.end()) return;
  input_.forget(*it->second);
  const bool popup = it->second->popup();
  windows_.erase(it);
  if (popup) popup_gone(hwnd);
}

void X11Presenter::popup_gone(HWND hwnd) {
  const bool held = !popups_.empty() && popups_.back() == hwnd;
  std::erase(popups_, hwnd);
  if (!held || connection_->lost()) return;
  if (popups_.empty()) {
    XUngrabPointer(connection_->display(), CurrentTime);
    XUngrabKeyboard(connection_->display(), CurrentTime);
  } else if (X11Window* below = window_of(popups_.back())) {
    below->grab_input();
  }
}

void X11Presenter::window_moved(HWND hwnd) {
  if (syncing_) return;
  if (X11Window* w = window_of(hwnd)) w->follow_rect();
}

void X11Presenter::window_text_changed(HWND hwnd) {
  X11Window* w = window_of(hwnd);
  WindowRecord* r = FindWindowRecord(hwnd);
  if (w && r) w->set_title(r->text);
}

void X11Presenter::invalidate(HWND hwnd) {
  if (X11Window* w = window_of(GetAncestorTop(hwnd))) w->invalidate();
}

void X11Presenter::flush(HWND hwnd) {
  X11Window* w = window_of(hwnd);
  if (!w || !w->mapped() || !w->dirty() || connection_->lost()) return;
  w->paint();
  XFlush(connection_->display());
}

void X11Presenter::modal_started(HWND hwnd) {
  modal_.insert(hwnd);
  accessibility::NoteModal(hwnd, true);
  if (X11Window* w = window_of(hwnd)) w->set_modal(true);
}

void X11Presenter::modal_ended(HWND hwnd) {
  modal_.erase(hwnd);
  accessibility::NoteModal(hwnd, false);
  if (X11Window* w = window_of(hwnd)) w->set_modal(false);
}

RECT X11Presenter::desktop_rect() const { return connection_->desktop_rect(); }

std::vector<RECT> X11Presenter::monitor_work_areas() const { return connection_->monitor_work_areas(); }

std::optional<RECT> X11Presenter::foreign_window_rect(HWND hwnd) const {
  unsigned long xid = ForeignWindowId(hwnd);
  return xid ? connection_->window_rect_on_root(xid) : std::nullopt;
}

void X11Presenter::beep(UINT) {
  if (connection_->lost()) return;
  XBell(connection_->display(), 0);
  XFlush(connection_->display());
}

bool X11Presenter::wait_input(std::optional<Clock::time_point> deadline) {
  Display* d = connection_->display();
  for (;;) {
    if (connection_->lost()) return give_up();
    if (drain_events()) {
      if (HWND h = blinker_.restart(Clock::now())) invalidate(h);
      return true;
    }
    const Clock::time_point now = Clock::now();
    if (HWND h = blinker_.follow(caret_window(), now)) invalidate(h);
    if (HWND h = blinker_.flip_if_due(now)) invalidate(h);
    selections_.expire_idle_transfers();
    present_windows();
    follow_activation();
    if (connection_->lost()) return give_up();
    // XPending sends what is buffered and reads what has come meanwhile (an Expose of the map).
    if (XPending(d) > 0) continue;
    // Input can still come while the desktop's chooser is up, though none of ours is.
    if (!deadline && !any_window_shown() && desktop_dialogs_ == 0) return false;
    if (deadline && *deadline <= Clock::now()) return true;
    std::optional<Clock::time_point> wake = deadline;
    if (auto flip = blinker_.next_flip(); flip && (!wake || *flip < *wake)) wake = flip;
    if (auto expiry = selections_.next_expiry(); expiry && (!wake || *expiry < *wake)) wake = expiry;
    // Assistive tools are looked for once, after the first window is on the screen (its first
    // frame waits for no bus): the bus's launcher announces itself on the root window.
    if (!portal_appearance_asked_ && any_window_shown()) {
      portal_appearance_asked_ = true;
      ask_portal_appearance();
    }
    if (!accessibility_asked_ && any_window_shown()) {
      accessibility_asked_ = true;
      accessibility::StartIfWanted([this] { return connection_->root_has_property("AT_SPI_BUS"); },
                                   [this] {
                                     portal::Session* session = desktop_portals();
                                     return session && session->assistive_tool_on();
                                   });
      continue;  // what the start may have queued is looked at before the wait
    }
    // The accessibility bus is served in the same poll (nothing is added when no bus runs).
    std::vector<pollfd> fds{pollfd{connection_->fd(), POLLIN, 0}};
    int timeout = poll_timeout_ms(wake);
    accessibility::PreparePoll(fds, &timeout);
    portal::PreparePoll(fds, &timeout);
    const int ready = poll(fds.data(), fds.size(), timeout);
    if (ready < 0 && errno != EINTR) return true;
    // An answer of the desktop's dialogs is input: the loop that waits for it looks again.
    const int waiting = desktop_dialogs_;
    portal::DispatchPoll(fds);
    if (desktop_dialogs_ != waiting) return true;
    // A tool's request may have put input into the queue.
    if (accessibility::DispatchPoll(fds)) return true;
    // A timeout is the deadline (a timer is due) or the caret's next flip, which the loop makes.
  }
}

void X11Presenter::offer_input(HWND) {
  constexpr auto kEvery = std::chrono::milliseconds(20);
  const Clock::time_point now = Clock::now();
  if (now - last_offer_ < kEvery) return;
  last_offer_ = now;
  wait_input(now);
}

HWND X11Presenter::caret_window() const {
  HWND focus = GetFocus();
  if (!focus || GetClassName(focus) != kEditClass) return nullptr;
  HWND top = GetAncestorTop(focus);
  X11Window* w = window_of(top);
  return (w && w->shown() && GetActiveWindow() == top) ? focus : nullptr;
}

bool X11Presenter::drain_events() {
  Display* d = connection_->display();
  bool posted = false;
  // One piece of input at a time: keyboard messages are addressed to the focus when they are
  // posted, so the next key must wait until the queue has run what the last one did (a Tab that
  // moves the focus before the Enter that follows it).
  while (!posted && !connection_->lost() && XPending(d) > 0) {
    XEvent e;
    XNextEvent(d, &e);
    if (input_.filter(e)) continue;
    posted = handle(e);
  }
  // The X focus went to another client (no FocusIn of ours followed once every event is taken):
  // the window system's active window is deactivated; a dialog keeps its focused control for when
  // it is activated again.
  if (HWND lost = deactivated_; lost && !posted) {
    deactivated_ = nullptr;
    if (GetActiveWindow() == lost) {
      SetActiveWindow(nullptr);
      x_focus_ = nullptr;
      posted = true;
    }
  }
  return posted;
}

bool X11Presenter::handle(XEvent& e) {
  if (e.type == MappingNotify) {
    XRefreshKeyboardMapping(&e.xmapping);
    return false;
  }
  if (selections_.handle(e)) return false;
  if (settings_.handle(e)) {
    RefreshAppearance();
    return false;
  }
  X11Window* w = window_of_id(e.xany.window);
  if (!w) return false;
  if (e.type == KeyPress || e.type == ButtonPress) user_time_ = e.type == KeyPress ? e.xkey.time : e.xbutton.time;
  switch (e.type) {
    case KeyPress: w->note_user_time(e.xkey.time); return input_.key(e, *w);
    case KeyRelease: return input_.key(e, *w);
    case ButtonPress:
      w->note_user_time(e.xbutton.time);
      // The library's own frame answers presses on its caption and buttons itself.
      if (e.xbutton.button == Button1 && w->frame_press(e.xbutton.x, e.xbutton.y, e.xbutton.time)) return true;
      return input_.button(e, *w);
    case ButtonRelease: return input_.button(e, *w);
    case MotionNotify: return input_.motion(e, *w);
    case FocusIn: return is_real_focus_change(e.xfocus) && on_focus_in(*w);
    case FocusOut:
      if (is_real_focus_change(e.xfocus) && !w->popup()) deactivated_ = w->hwnd();
      return false;
    case Expose:
      if (e.xexpose.count == 0) w->expose();
      return false;
    // A window manager's frame moves the window on the root without a ConfigureNotify of its own.
    case ConfigureNotify: case ReparentNotify: on_configure(*w); return false;
    // The keyboard can be given only to a mapped window, and the server takes it from one it
    // unmaps: at either, the active window is given the keyboard again (follow_activation).
    case MapNotify: case UnmapNotify:
      on_configure(*w);
      w->set_viewable(e.type == MapNotify);
      if (x_focus_ == w->hwnd()) x_focus_ = nullptr;
      return false;
    case ClientMessage: return on_close_request(*w, e);
    default: return false;
  }
}

bool X11Presenter::on_focus_in(X11Window& window) {
  deactivated_ = nullptr;
  if (window.popup()) return false;
  HWND hwnd = window.hwnd();
  x_focus_ = hwnd;
  if (!IsWindowEnabled(hwnd)) {
    // A window that a modal loop has disabled hands the focus to the window it waits for.
    for (HWND owner = hwnd; owner;) {
      HWND next = nullptr;
      for (HWND top : GetTopLevelWindows())
        if (GetWindow(top, GW_OWNER) == owner && IsWindowVisible(top) && window_of(top) && !window_of(top)->popup())
          next = top;
      owner = next;
      if (X11Window* modal = owner ? window_of(owner) : nullptr; modal && IsWindowEnabled(owner)) {
        // A dialog not yet mapped takes the keyboard once it is (follow_activation), so it is not
        // counted as focused before then.
        if (modal->viewable()) XSetInputFocus(connection_->display(), modal->id(), RevertToParent, CurrentTime);
        x_focus_ = modal->viewable() ? owner : nullptr;
        break;
      }
    }
    return false;
  }
  if (GetActiveWindow() == hwnd) return false;
  SetActiveWindow(hwnd);
  return true;
}

bool X11Presenter::on_close_request(X11Window& window, XEvent& e) {
  const XClientMessageEvent& m = e.xclient;
  if (m.message_type == connection_->atom(AtomId::wm_protocols) && m.format == 32 &&
      static_cast<XAtom>(m.data.l[0]) == connection_->atom(AtomId::net_wm_ping)) {
    // The window manager asks whether the program still answers: the ping goes back to the root.
    XEvent pong = e;
    pong.xclient.window = connection_->root();
    XSendEvent(connection_->display(), connection_->root(), False, SubstructureNotifyMask | SubstructureRedirectMask,
               &pong);
    XFlush(connection_->display());
    return false;
  }
  if (m.message_type == connection_->atom(AtomId::wm_protocols) && m.format == 32 &&
      static_cast<XAtom>(m.data.l[0]) == connection_->atom(AtomId::net_wm_context_help)) {
    // The window manager's help button: the dialog enters help mode, as its own "?" would.
    HWND hwnd = window.hwnd();
    if (!(GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_CONTEXTHELP) || !IsWindowEnabled(hwnd)) return false;
    return PostMessage(hwnd, WM_SYSCOMMAND, SC_CONTEXTHELP, 0) != FALSE;
  }
  if (m.message_type != connection_->atom(AtomId::wm_protocols) || m.format != 32 ||
      static_cast<XAtom>(m.data.l[0]) != connection_->atom(AtomId::wm_delete_window))
    return false;
  HWND hwnd = window.hwnd();
  // The close box of a window with a system menu; a window a modal loop disabled refuses.
  if (!(GetWindowLongPtr(hwnd, GWL_STYLE) & WS_SYSMENU) || !IsWindowEnabled(hwnd)) return false;
  return PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE;
}

void X11Presenter::on_configure(X11Window& window) {
  if (window.popup()) return;
  int x = 0, y = 0;
  ::Window child = 0;
  if (!XTranslateCoordinates(connection_->display(), window.id(), connection_->root(), 0, 0, &x, &y, &child)) return;
  HWND hwnd = window.hwnd();
  const RECT now = X11Window::screen_rect(hwnd);
  WindowRecord* r = FindWindowRecord(hwnd);
  if (!r || (now.left == x && now.top == y)) return;
  // The window manager placed the window elsewhere: the window system follows, so that clicks
  // and popups (a combo box's list) land where the person sees the window.
  // The X window is the client area, or the whole window where it draws its own frame.
  const RECT client = X11Window::draws_own_frame(hwnd) ? RECT{} : ClientAreaInWindow(*r);
  syncing_ = true;
  SetWindowPos(hwnd, nullptr, x - client.left, y - client.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  syncing_ = false;
  if (X11Window* still = window_of(hwnd)) still->note_placed();
}

void X11Presenter::follow_activation() {
  HWND active = GetActiveWindow();
  if (!active || active == x_focus_ || connection_->lost()) return;
  Display* d = connection_->display();
  XWindow target = 0;
  if (X11Window* w = window_of(active)) {
    if (w->popup() || !w->viewable()) return;
    target = w->id();
    // The first of our windows to take the focus remembers where it was, for the host.
    if (!window_of(x_focus_)) {
      ::Window before = 0;
      int revert = 0;
      XGetInputFocus(d, &before, &revert);
      if (before > PointerRoot && !window_of_id(before)) focus_before_ = before;
    }
  } else if (!(target = ForeignWindowId(active))) {
    // The host's window becomes active again when the last dialog over it closes: its own X
    // window when it gave one, else the window that had the focus before ours.
    target = focus_before_;
  }
  if (!target) return;
  XSetInputFocus(d, target, RevertToParent, CurrentTime);
  x_focus_ = active;
}

void X11Presenter::present_windows() {
  // Painting runs WM_PAINT handlers, which may destroy windows: the handles are taken first.
  std::vector<HWND> due;
  for (const auto& [hwnd, w] : windows_) {
    if (w->needs_map() || (w->mapped() && w->dirty())) due.push_back(hwnd);
    if (!w->popup()) w->show_help_cursor(IsInContextHelpMode(hwnd));
  }
  for (HWND hwnd : due) {
    X11Window* w = window_of(hwnd);
    if (!w) continue;
    if (!w->needs_map()) {
      w->paint();
      continue;
    }
    // Mapped first (the map goes out at once) and painted while the server shows it.
    w->map();
    XFlush(connection_->display());
    if (w->popup() && !popups_.empty() && popups_.back() == hwnd) w->grab_input();
    w->expose();
  }
}

bool X11Presenter::any_window_shown() const {
  for (const auto& [hwnd, w] : windows_)
    if (w->shown()) return true;
  return false;
}

bool X11Presenter::can_show() const { return !connection_->lost(); }

// The display went away: the dialogs that are up could never be answered, so they end as dialogs
// that could not be created (not as a Cancel or a No), and no other can be made.
bool X11Presenter::give_up() {
  // The connection told of the loss as it broke.
  bool destroyed = false;
  for (HWND h : GetTopLevelWindows())
    if (WindowRecord* w = FindWindowRecord(h); w && !w->is_host && IsWindow(h)) destroyed = DestroyWindow(h) || destroyed;
  // Wakes the loop that waited on them.
  if (destroyed) PostMessage(nullptr, WM_NULL, 0, 0);
  return false;
}

}  // namespace x11
}  // namespace tvx
