// Which presenter the environment asks for, when none was set: TVX_PRESENTER first, then the kind
// of the host's window that owns the dialogs, then the desktop the process runs on.
#pragma once
#include <string>
#include <string_view>

namespace tvx {

// none: no desktop to show them on (headless is only ever asked for).
enum class PresenterKind { headless, x11, wayland, none };
enum class OwnerKind { none, x11, wayland };

struct PresenterChoice {
  PresenterKind kind = PresenterKind::none;
  // The name TVX_PRESENTER gave that is no presenter's ("" when it named one, or none).
  std::string unknown;
  // Chosen by the desktop alone (no TVX_PRESENTER, no owner): a Wayland compositor that cannot be
  // reached may give way to the X display beside it (XWayland).
  bool by_desktop = false;
};

// forced: TVX_PRESENTER ("headless", "x11", "wayland", "auto" or empty); wayland_display and
// display: WAYLAND_DISPLAY and DISPLAY (nullptr or empty when unset). An owner decides "auto"; without
// one, WAYLAND_DISPLAY chooses Wayland, else DISPLAY X11, else none.
PresenterChoice ChoosePresenter(std::string_view forced, OwnerKind owner, const char* wayland_display,
                                const char* display);

// The kind of window the host named as the owner (tvx/host.h), which "auto" follows; set before
// the host's window is wrapped.
void NoteOwnerKind(OwnerKind kind);
OwnerKind NotedOwnerKind();

}  // namespace tvx
