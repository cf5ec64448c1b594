// Choosing the presenter: set by the host or a test, else picked from the environment.
#include "platform/user/presenter.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/diagnostics.h"
#include "platform/user/presenter_choice.h"

namespace tvx {
namespace {

std::unique_ptr<Presenter>& current() {
  static std::unique_ptr<Presenter> p;
  return p;
}

// The display that was asked for cannot be reached: nothing can be shown, and no input comes.
class NoDisplayPresenter : public Presenter {
 public:
  bool wait_input(std::optional<Clock::time_point>) override { return false; }
  RECT desktop_rect() const override { return RECT{0, 0, 1024, 768}; }
  const char* name() const override { return "none"; }
  bool can_show() const override { return false; }
};

}  // namespace

// Made by present/headless, present/x11 and present/wayland. The X11 one is weak, so that programs built
// without it still link; it returns nullptr when no display can be opened.
std::unique_ptr<Presenter> MakeHeadlessPresenter();
__attribute__((weak)) std::unique_ptr<Presenter> MakeX11Presenter();
// Made by present/wayland when it is built in; nullptr with the reason when no compositor answers.
__attribute__((weak)) std::unique_ptr<Presenter> MakeWaylandPresenter(std::string* why);

void Presenter::set_selection_text(Selection which, std::string utf8) {
  selections_[static_cast<int>(which)] = std::move(utf8);
}

std::optional<std::string> Presenter::selection_text(Selection which) { return selections_[static_cast<int>(which)]; }

bool Presenter::selection_has_text(Selection which) {
  const auto& text = selections_[static_cast<int>(which)];
  return text && !text->empty();
}

bool has_presenter() { return current() != nullptr; }

void TellDialogsCannotBeShown(const std::string& why) {
  diagnostics::report_once("no display", why + "; dialogs cannot be shown");
}

void set_presenter(std::unique_ptr<Presenter> p) {
  current() = std::move(p);
  if (current()) RefreshAppearance();
}

Presenter& presenter() {
  auto& p = current();
  if (!p) {
    const char* forced = std::getenv("TVX_PRESENTER");
    const char* display = std::getenv("DISPLAY");
    PresenterChoice choice = ChoosePresenter(forced ? forced : "", NotedOwnerKind(), std::getenv("WAYLAND_DISPLAY"), display);
    if (!choice.unknown.empty())
      diagnostics::report_once("TVX_PRESENTER", "TVX_PRESENTER=" + choice.unknown +
                                                    " is unknown (headless, x11, wayland or auto); choosing by the display");
    // Headless answering is only ever asked for (here, or by a script): a host without a display
    // that did not ask gets dialogs that cannot be shown, never a silent cancel.
    if (choice.kind == PresenterKind::headless) p = MakeHeadlessPresenter();
    if (choice.kind == PresenterKind::wayland) {
      std::string why = "the Wayland presenter is not built in";
      p = MakeWaylandPresenter ? MakeWaylandPresenter(&why) : nullptr;
      // A compositor that cannot be reached gives way to the X display beside it, when the
      // desktop alone chose.
      if (!p && choice.by_desktop && display && *display) choice.kind = PresenterKind::x11;
      else if (!p) {
        TellDialogsCannotBeShown(why);
        p = std::make_unique<NoDisplayPresenter>();
      }
    }
    if (choice.kind == PresenterKind::x11 || choice.kind == PresenterKind::none) {
      if (display && *display) p = MakeX11Presenter ? MakeX11Presenter() : nullptr;
      if (!p) {
        TellDialogsCannotBeShown(display && *display ? "cannot open display '" + std::string(display) + "'"
                                                     : std::string("cannot open a display (DISPLAY is not set)"));
        p = std::make_unique<NoDisplayPresenter>();
      }
    }
    RefreshAppearance();
  }
  return *p;
}

}  // namespace tvx
