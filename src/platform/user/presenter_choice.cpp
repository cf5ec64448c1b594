/*
 * Turns the forced name, the owner's kind and the two display variables into one choice, where the
 * first that decides wins; the owner's kind waits in a process-wide static until a caller reads it
 * back and passes it in.
 */
#include "platform/user/presenter_choice.h"

namespace tvx {
namespace {

OwnerKind& noted() {
  static OwnerKind kind = OwnerKind::none;
  return kind;
}

bool set(const char* v) { return v && *v; }

}  // namespace

void NoteOwnerKind(OwnerKind kind) { noted() = kind; }
OwnerKind NotedOwnerKind() { return noted(); }

PresenterChoice ChoosePresenter(std::string_view forced, OwnerKind owner, const char* wayland_display,
                                const char* display) {
  PresenterChoice c;
  if (forced == "headless") return c.kind = PresenterKind::headless, c;
  if (forced == "x11") return c.kind = PresenterKind::x11, c;
  if (forced == "wayland") return c.kind = PresenterKind::wayland, c;
  // An unknown name is recorded without ending the choice: "foo" with no owner and only DISPLAY
  // set gives x11.
  if (!forced.empty() && forced != "auto") c.unknown = std::string(forced);
  if (owner == OwnerKind::x11) return c.kind = PresenterKind::x11, c;
  if (owner == OwnerKind::wayland) return c.kind = PresenterKind::wayland, c;
  c.by_desktop = true;
  if (set(wayland_display)) c.kind = PresenterKind::wayland;
  else if (set(display)) c.kind = PresenterKind::x11;
  return c;
}

}  // namespace tvx
