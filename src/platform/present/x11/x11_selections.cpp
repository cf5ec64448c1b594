#include "platform/present/x11/x11_selections.h"

#include <poll.h>
#include <string.h>  // explicit_bzero

#include <algorithm>

#include "common/code_page.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace tvx::x11 {
namespace {

// Names in the order of the Atom enumeration.
const char* const kAtomNames[] = {
    "CLIPBOARD", "TARGETS", "TIMESTAMP", "INCR", "STRING", "UTF8_STRING",
    "CLIPBOARD_MANAGER", "SAVE_TARGETS", "TVX_SELECTION", "TVX_SAVE_TARGETS",
};

// How long a paste waits for the owner's next answer (each chunk of a large text restarts it), and
// a manager for its copy, at most: as long as toolkits wait, so that a busy owner is not taken
// for a gone one.
constexpr auto kAnswerWait = std::chrono::seconds(5);

// UTF-8 as STRING (Latin-1): what Latin-1 lacks becomes "?".
std::string latin1_of(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = chars::decode_char(utf8, i, chars::CodePage::Utf8);
    out += c <= 0xFF ? static_cast<char>(c) : '?';
  }
  return out;
}

std::string utf8_of_latin1(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size());
  for (unsigned char c : latin1) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

int poll_ms(std::chrono::steady_clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1000));
}

}  // namespace

X11Selections::X11Selections(X11Connection& connection, std::chrono::milliseconds transfer_idle)
    : connection_(connection), transfer_idle_(transfer_idle) {
  static_assert(sizeof(kAtomNames) / sizeof(kAtomNames[0]) == atom_count);
  Display* d = connection_.display();
  XInternAtoms(d, const_cast<char**>(kAtomNames), atom_count, False, atoms_);
  XSetWindowAttributes a{};
  a.event_mask = PropertyChangeMask;
  // Never mapped: it only owns selections and receives what is sent to it.
  window_ = XCreateWindow(d, connection_.root(), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask, &a);
}

X11Selections::~X11Selections() {
  for (Owned& o : owned_) wipe(o);
  if (!connection_.lost() && window_) XDestroyWindow(connection_.display(), window_);
}

void X11Selections::wipe(Owned& owned) {
  if (!owned.utf8.empty()) explicit_bzero(owned.utf8.data(), owned.utf8.size());
  owned.utf8.clear();
  owned.owned = false;
}

XAtom X11Selections::selection_atom(Selection which) const {
  return which == Selection::clipboard ? atoms_[clipboard] : static_cast<XAtom>(XA_PRIMARY);
}

void X11Selections::set_text(Selection which, std::string utf8, unsigned long time) {
  if (connection_.lost()) return;
  Display* d = connection_.display();
  Owned& o = owned_[index(which)];
  wipe(o);
  const XAtom selection = selection_atom(which);
  XSetSelectionOwner(d, selection, window_, time);
  // A time older than the last change of the owner is refused: then the present time is taken.
  if (XGetSelectionOwner(d, selection) != window_ && time != CurrentTime) {
    time = CurrentTime;
    XSetSelectionOwner(d, selection, window_, time);
  }
  if (XGetSelectionOwner(d, selection) != window_) return;
  o.owned = true;
  o.utf8 = std::move(utf8);
  o.since = time;
  if (which == Selection::clipboard) saved_to_manager_ = false;
}

bool X11Selections::has_text(Selection which) {
  const Owned& o = owned_[index(which)];
  if (o.owned) return !o.utf8.empty();
  if (connection_.lost()) return false;
  return XGetSelectionOwner(connection_.display(), selection_atom(which)) != 0;
}

std::optional<std::string> X11Selections::text(Selection which) {
  const Owned& o = owned_[index(which)];
  if (o.owned) return o.utf8;
  if (connection_.lost()) return std::nullopt;
  const XAtom selection = selection_atom(which);
  if (XGetSelectionOwner(connection_.display(), selection) == 0) return std::nullopt;
  if (std::optional<std::string> t = convert_from_owner(selection, atoms_[utf8_string])) return t;
  std::optional<std::string> latin1 = convert_from_owner(selection, atoms_[string_latin1]);
  if (!latin1) return std::nullopt;
  return utf8_of_latin1(*latin1);
}

std::optional<std::string> X11Selections::convert_from_owner(XAtom selection, XAtom target) {
  Display* d = connection_.display();
  const XAtom property = atoms_[transfer_property];
  XDeleteProperty(d, window_, property);
  XConvertSelection(d, selection, target, property, window_, CurrentTime);
  XEvent e;
  if (!wait_for(SelectionNotify, selection, &e, Clock::now() + kAnswerWait)) return std::nullopt;
  if (e.xselection.property == 0) return std::nullopt;  // the owner refused the target
  // The owner's write of the property came before its answer: its notice is no chunk of INCR.
  while (XCheckTypedWindowEvent(d, window_, PropertyNotify, &e)) {}
  std::string data;
  XAtom type = 0;
  if (!take_property(&data, &type)) return std::nullopt;
  if (type != atoms_[incr]) {
    if (type != target) return std::nullopt;
    return data;
  }
  // INCR: the owner writes a chunk each time we delete the property, and an empty one last.
  std::string text;
  for (;;) {
    if (!wait_for(PropertyNotify, property, &e, Clock::now() + kAnswerWait)) return std::nullopt;
    std::string chunk;
    if (!take_property(&chunk, &type)) return std::nullopt;
    if (chunk.empty()) break;
    if (text.size() + chunk.size() > kMaxPasteBytes) return std::nullopt;
    text += chunk;
  }
  if (type != target && !text.empty()) return std::nullopt;
  return text;
}

bool X11Selections::take_property(std::string* out, XAtom* type) {
  Display* d = connection_.display();
  out->clear();
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ::Atom actual = 0;
  // The whole property in one read (its length in 32-bit units), deleted as it is read.
  if (XGetWindowProperty(d, window_, atoms_[transfer_property], 0, static_cast<long>(kMaxPasteBytes / 4), True,
                         AnyPropertyType, &actual, &format, &count, &after, &data) != Success)
    return false;
  *type = actual;
  if (data) {
    if (actual != atoms_[incr] && format == 8) out->assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
  }
  // What stayed unread is more than a paste takes.
  return after == 0;
}

bool X11Selections::wait_for(int type, XAtom what, XEvent* out, Clock::time_point deadline) {
  Display* d = connection_.display();
  for (;;) {
    if (connection_.lost()) return false;
    // The requests to the owner first: the owner may be this process (a text it lost to a
    // manager that asks it back), and a transfer may be going on.
    XEvent e;
    while (XCheckTypedEvent(d, SelectionRequest, &e)) handle(e);
    while (XCheckTypedWindowEvent(d, window_, type, &e)) {
      const bool match = type == SelectionNotify ? e.xselection.selection == what
                                                 : (e.xproperty.atom == what && e.xproperty.state == PropertyNewValue);
      if (match) {
        *out = e;
        return true;
      }
    }
    // Steps of our own transfers (a manager taking a large text) while we wait, and the end of a
    // requestor's window.
    std::vector<XWindow> requestors;
    for (const Transfer& t : transfers_) requestors.push_back(t.requestor);
    for (XWindow w : requestors) {
      while (XCheckTypedWindowEvent(d, w, PropertyNotify, &e)) handle(e);
      while (XCheckTypedWindowEvent(d, w, DestroyNotify, &e)) handle(e);
    }
    expire_idle_transfers();
    if (Clock::now() >= deadline) return false;
    pollfd p{connection_.fd(), POLLIN, 0};
    XFlush(d);
    if (XEventsQueued(d, QueuedAfterReading) == 0) poll(&p, 1, poll_ms(deadline));
  }
}

bool X11Selections::handle(XEvent& e) {
  switch (e.type) {
    case SelectionRequest:
      if (e.xselectionrequest.owner != window_) return false;
      serve(e);
      return true;
    case SelectionClear:
      if (e.xselectionclear.window != window_) return false;
      for (int i = 0; i < 2; ++i)
        if (e.xselectionclear.selection == selection_atom(i == 0 ? Selection::clipboard : Selection::primary))
          wipe(owned_[i]);
      return true;
    case PropertyNotify:
      if (e.xproperty.window == window_) return true;  // our own reads and writes
      if (e.xproperty.state != PropertyDelete) return false;
      for (std::size_t i = 0; i < transfers_.size(); ++i) {
        Transfer& t = transfers_[i];
        if (t.requestor != e.xproperty.window || t.property != e.xproperty.atom) continue;
        send_next_chunk(t);
        return true;
      }
      return false;
    case SelectionNotify: return e.xselection.requestor == window_;  // an answer that came late
    case DestroyNotify: {
      // A requestor's window went: its transfers end (the server may give the id to another).
      const XWindow gone = e.xdestroywindow.window;
      return std::erase_if(transfers_, [&](Transfer& t) {
               if (t.requestor != gone) return false;
               explicit_bzero(t.data.data(), t.data.size());
               return true;
             }) > 0;
    }
    default: return false;
  }
}

bool X11Selections::convert(const Owned& owned, XAtom target, XAtom* type, std::string* out) const {
  if (target == atoms_[utf8_string]) {
    *type = target;
    *out = owned.utf8;
    return true;
  }
  if (target == atoms_[string_latin1]) {
    *type = target;
    *out = latin1_of(owned.utf8);
    return true;
  }
  return false;
}

void X11Selections::serve(XEvent& event) {
  Display* d = connection_.display();
  const XSelectionRequestEvent& r = event.xselectionrequest;
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = d;
  reply.xselection.requestor = r.requestor;
  reply.xselection.selection = r.selection;
  reply.xselection.target = r.target;
  reply.xselection.time = r.time;
  reply.xselection.property = 0;
  // Obsolete requestors name no property: the target is the property.
  const XAtom property = r.property ? r.property : r.target;
  const Owned* owned = nullptr;
  for (int i = 0; i < 2; ++i)
    if (r.selection == selection_atom(i == 0 ? Selection::clipboard : Selection::primary) && owned_[i].owned)
      owned = &owned_[i];
  expire_idle_transfers();
  if (owned) {
    XAtom type = 0;
    std::string data;
    if (r.target == atoms_[targets]) {
      const long list[] = {static_cast<long>(atoms_[targets]), static_cast<long>(atoms_[timestamp]),
                           static_cast<long>(atoms_[utf8_string]), static_cast<long>(atoms_[string_latin1])};
      XChangeProperty(d, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(list), 4);
      reply.xselection.property = property;
    } else if (r.target == atoms_[timestamp]) {
      const long t = static_cast<long>(owned->since);
      XChangeProperty(d, r.requestor, property, XA_INTEGER, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&t), 1);
      reply.xselection.property = property;
    } else if (convert(*owned, r.target, &type, &data)) {
      if (data.size() <= kChunkBytes) {
        XChangeProperty(d, r.requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
      } else {
        // INCR: the size first; a chunk follows each time the requestor deletes the property. A
        // transfer still going to the same property was given up by its requestor.
        end_transfers_to(r.requestor, property);
        // Its deletions drive the transfer; the window's end ends it.
        XSelectInput(d, r.requestor, PropertyChangeMask | StructureNotifyMask);
        const long size = static_cast<long>(data.size());
        XChangeProperty(d, r.requestor, property, atoms_[incr], 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&size), 1);
        transfers_.push_back(Transfer{r.requestor, property, type, std::move(data), 0, Clock::now()});
      }
      reply.xselection.property = property;
    }
  }
  XSendEvent(d, r.requestor, False, NoEventMask, &reply);
  XFlush(d);
}

void X11Selections::send_next_chunk(Transfer& t) {
  Display* d = connection_.display();
  const std::size_t n = std::min(kChunkBytes, t.data.size() - t.sent);
  // The last write is empty: it tells the requestor that the text is complete.
  XChangeProperty(d, t.requestor, t.property, t.type, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(t.data.data() + t.sent), static_cast<int>(n));
  t.sent += n;
  t.last_step = Clock::now();
  if (n == 0) {
    const XWindow requestor = t.requestor;
    explicit_bzero(t.data.data(), t.data.size());
    transfers_.erase(transfers_.begin() + (&t - transfers_.data()));
    // Nothing more to hear from that window, unless another transfer goes to it.
    if (std::none_of(transfers_.begin(), transfers_.end(), [&](const Transfer& o) { return o.requestor == requestor; }))
      XSelectInput(d, requestor, NoEventMask);
  }
  XFlush(d);
}

void X11Selections::end_transfers_to(XWindow requestor, XAtom property) {
  std::erase_if(transfers_, [&](Transfer& t) {
    if (t.requestor != requestor || t.property != property) return false;
    explicit_bzero(t.data.data(), t.data.size());
    return true;
  });
}

void X11Selections::expire_idle_transfers() {
  const Clock::time_point now = Clock::now();
  std::vector<XWindow> left;
  std::erase_if(transfers_, [&](Transfer& t) {
    if (now - t.last_step < transfer_idle_) return false;
    explicit_bzero(t.data.data(), t.data.size());
    left.push_back(t.requestor);
    return true;
  });
  if (left.empty() || connection_.lost()) return;
  for (XWindow w : left)
    if (std::none_of(transfers_.begin(), transfers_.end(), [&](const Transfer& o) { return o.requestor == w; }))
      XSelectInput(connection_.display(), w, NoEventMask);
  XFlush(connection_.display());
}

std::optional<X11Selections::Clock::time_point> X11Selections::next_expiry() const {
  std::optional<Clock::time_point> first;
  for (const Transfer& t : transfers_)
    if (!first || t.last_step + transfer_idle_ < *first) first = t.last_step + transfer_idle_;
  return first;
}

void X11Selections::hand_to_manager() {
  if (connection_.lost() || saved_to_manager_ || !owned_[0].owned) return;
  Display* d = connection_.display();
  if (XGetSelectionOwner(d, atoms_[clipboard_manager]) == 0) return;
  saved_to_manager_ = true;
  // The targets worth keeping; the manager asks for each as any requestor does.
  const long list[] = {static_cast<long>(atoms_[utf8_string]), static_cast<long>(atoms_[string_latin1])};
  XChangeProperty(d, window_, atoms_[save_property], XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(list), 2);
  XConvertSelection(d, atoms_[clipboard_manager], atoms_[save_targets], atoms_[save_property], window_, CurrentTime);
  XEvent e;
  const Clock::time_point deadline = Clock::now() + kAnswerWait;
  wait_for(SelectionNotify, atoms_[clipboard_manager], &e, deadline);
  // A large text may still be going to the manager by INCR when it answered: finish it.
  while (!transfers_.empty() && Clock::now() < deadline) {
    XEvent other;
    wait_for(SelectionNotify, 0, &other, std::min(deadline, Clock::now() + std::chrono::milliseconds(50)));
  }
}

}  // namespace tvx::x11
