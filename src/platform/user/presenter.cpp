// Choosing the presenter: set by the host or a test, else picked from the environment.
#include "platform/user/presenter.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/diagnostics.h"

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

// Made by present/headless and present/x11. The X11 one is weak, so that programs built
// without it still link; it returns nullptr when no display can be opened.
std::unique_ptr<Presenter> MakeHeadlessPresenter();
__attribute__((weak)) std::unique_ptr<Presenter> MakeX11Presenter();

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
    std::string want = forced ? forced : "";
    if (!want.empty() && want != "headless" && want != "x11" && want != "auto") {
      diagnostics::report_once("TVX_PRESENTER", "TVX_PRESENTER=" + want +
                                                    " is unknown (headless, x11 or auto); choosing by the display");
      want.clear();
    }
    // Headless answering is only ever asked for (here, or by a script): a host without a display
    // that did not ask gets dialogs that cannot be shown, never a silent cancel.
    if (want == "headless") {
      p = MakeHeadlessPresenter();
    } else {
      const char* display = std::getenv("DISPLAY");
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
