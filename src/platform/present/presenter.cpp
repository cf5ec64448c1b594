// Choosing the presenter: set by the host or a test, else picked from the environment.
#include "platform/present/presenter.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/report/diagnostics.h"

namespace tvx {
namespace {

std::unique_ptr<Presenter>& current() {
  static std::unique_ptr<Presenter> p;
  return p;
}

}  // namespace

// Made by present/headless and present/x11. The X11 one is weak, so that programs built
// without it still link; it returns nullptr when no display can be opened.
std::unique_ptr<Presenter> MakeHeadlessPresenter();
__attribute__((weak)) std::unique_ptr<Presenter> MakeX11Presenter();

bool has_presenter() { return current() != nullptr; }

void set_presenter(std::unique_ptr<Presenter> p) { current() = std::move(p); }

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
    if (want != "headless") {
      const char* display = std::getenv("DISPLAY");
      if (want == "x11" || (display && *display)) p = MakeX11Presenter ? MakeX11Presenter() : nullptr;
    }
    if (!p) p = MakeHeadlessPresenter();
  }
  return *p;
}

}  // namespace tvx
