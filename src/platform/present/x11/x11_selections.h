// The X selections behind the edit's copy and paste: CLIPBOARD (Copy, Cut, Paste) and PRIMARY
// (the text a person selected, pasted with the middle button), as the ICCCM has programs share them.
//
// Owning: the text is kept here and offered through an unmapped window of the library's own that
// lives as long as the presenter (the process), so the text stays on offer after the dialog that
// copied it has ended, for as long as the library's queue runs (a later dialog, or the host's loop
// through tvx_host_get_message). Requests are answered for TARGETS, TIMESTAMP, UTF8_STRING and
// STRING (Latin-1, "?" for what it lacks); texts larger than one chunk go by INCR, a chunk at a
// time as the requestor takes them. A transfer ends when its requestor's window goes, when the
// requestor asks again for the same property, or when it has taken no chunk for a while. When the
// library's last window goes and a clipboard manager runs (CLIPBOARD_MANAGER has an owner), the
// clipboard's text is handed to it with SAVE_TARGETS, so that it outlives the process too.
//
// Pasting: the owner's text is asked for as UTF8_STRING, else STRING, and waited for (INCR too)
// for a few seconds at most; what the library owns itself is answered at once.
#pragma once
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/user/presenter.h"
#include "platform/present/x11/x11_connection.h"

union _XEvent;

namespace tvx::x11 {

class X11Selections {
 public:
  using Selection = Presenter::Selection;
  using Clock = std::chrono::steady_clock;

  // A requestor that takes no chunk of an INCR transfer for this long has given up.
  static constexpr std::chrono::milliseconds kTransferIdle{10000};

  explicit X11Selections(X11Connection& connection, std::chrono::milliseconds transfer_idle = kTransferIdle);
  ~X11Selections();
  X11Selections(const X11Selections&) = delete;
  X11Selections& operator=(const X11Selections&) = delete;

  // Takes the selection with the text; time: the server time of the input that asked for it
  // (0: none known).
  void set_text(Selection which, std::string utf8, unsigned long time);
  // The selection's text as its owner gives it; nullopt when it has no owner or gives no text.
  std::optional<std::string> text(Selection which);
  // Whether a paste would find something: our own text is not empty, or another program owns it.
  bool has_text(Selection which);
  // Whether the library holds the selection now.
  bool owns(Selection which) const { return owned_[index(which)].owned; }

  // Answers an event that belongs to the selections (a request to the owner, the loss of a
  // selection, a step of a transfer); false for any other event.
  bool handle(_XEvent& event);

  // When the next INCR transfer whose requestor has stopped taking chunks is given up (nullopt:
  // none runs); the loop that waits for input wakes then and calls expire_idle_transfers.
  std::optional<Clock::time_point> next_expiry() const;
  // Ends the transfers whose requestor took no chunk for a while.
  void expire_idle_transfers();

  // A clipboard manager, when one runs, takes a copy of the clipboard's text (once per text).
  // Waits for its answer for a few seconds at most, answering its requests meanwhile.
  void hand_to_manager();

  // Bytes per property write: larger texts go by INCR.
  static constexpr std::size_t kChunkBytes = 64 * 1024;
  // A pasted text larger than this is refused (no edit holds it).
  static constexpr std::size_t kMaxPasteBytes = 64u << 20;

 private:

  enum Atom {
    clipboard,
    targets,
    timestamp,
    incr,
    string_latin1,
    utf8_string,
    clipboard_manager,
    save_targets,
    transfer_property,
    save_property,
    atom_count
  };

  struct Owned {
    bool owned = false;
    std::string utf8;
    unsigned long since = 0;  // server time the selection was taken at
  };
  // A text going to a requestor by INCR, a chunk each time it deletes the property.
  struct Transfer {
    XWindow requestor = 0;
    XAtom property = 0;
    XAtom type = 0;
    std::string data;
    std::size_t sent = 0;
    Clock::time_point last_step;
  };

  static int index(Selection which) { return which == Selection::clipboard ? 0 : 1; }
  XAtom selection_atom(Selection which) const;
  void serve(_XEvent& request);
  // The bytes of the text for a target (UTF8_STRING, STRING); false for other targets.
  bool convert(const Owned& owned, XAtom target, XAtom* type, std::string* out) const;
  void send_next_chunk(Transfer& t);
  void end_transfers_to(XWindow requestor, XAtom property);
  // Waits for an event of the selections' window that matches; others stay queued. Answers the
  // requests to the owner and transfer steps that come meanwhile.
  bool wait_for(int type, XAtom selection_or_property, _XEvent* out, Clock::time_point deadline);
  // Reads and deletes the transfer property of our window; type and format of what was there.
  bool take_property(std::string* out, XAtom* type);
  std::optional<std::string> convert_from_owner(XAtom selection, XAtom target);
  void wipe(Owned& owned);

  X11Connection& connection_;
  XWindow window_ = 0;
  XAtom atoms_[atom_count] = {};
  std::chrono::milliseconds transfer_idle_;
  Owned owned_[2];
  std::vector<Transfer> transfers_;
  bool saved_to_manager_ = false;
};

}  // namespace tvx::x11
