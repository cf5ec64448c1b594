/*
 * Picks the scheme and accent that windows are drawn in, and redraws them when the pick changes.
 * The override sits in one shared slot, filled by SetAppearanceOverride or, if still empty, from
 * the environment during a refresh. RefreshAppearance merges that slot over the presenter's answer
 * through ChooseAppearance and hands the result to the theme.
 */
#include "platform/user/appearance.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "common/diagnostics.h"
#include "platform/user/presenter.h"
#include "platform/user/window_system.h"

namespace tvx {
namespace {

// An empty slot means no override was set yet. One whose parts are all unknown still fills the
// slot, and so keeps the environment from being read.
std::optional<DesktopAppearance>& override_slot() {
  static std::optional<DesktopAppearance> slot;
  return slot;
}

// The setting's value among the two it knows; nullopt (said once) for anything else.
std::optional<bool> read_choice(const char* name, std::string_view yes, std::string_view no) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  if (value == yes) return true;
  if (value == no) return false;
  diagnostics::report_once(name, std::string(name) + "=" + value + " is unknown (" + std::string(no) + " or " +
                                     std::string(yes) + "); the desktop's choice is taken");
  return std::nullopt;
}

void redraw_tree(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, TRUE);
  for (HWND child : GetChildren(hwnd)) redraw_tree(child);
}

}  // namespace

AppearanceChoice ChooseAppearance(const DesktopAppearance& desktop, const DesktopAppearance& override) {
  // Each part is settled on its own: an override of only prefer_dark = true on a high-contrast
  // desktop still gives high contrast.
  const bool high = override.high_contrast.value_or(desktop.high_contrast.value_or(false));
  const bool dark = override.prefer_dark.value_or(desktop.prefer_dark.value_or(false));
  if (high) return {.scheme = gdi::theme::Scheme::high_contrast};
  return {.scheme = dark ? gdi::theme::Scheme::dark : gdi::theme::Scheme::light,
          .accent = override.accent ? override.accent : desktop.accent};
}

DesktopAppearance AppearanceFromEnvironment() {
  return {.prefer_dark = read_choice("TVX_COLOR_SCHEME", "dark", "light"),
          .high_contrast = read_choice("TVX_CONTRAST", "high", "normal")};
}

void SetAppearanceOverride(const DesktopAppearance& override) {
  override_slot() = override;
  RefreshAppearance();
}

void RefreshAppearance() {
  static AppearanceChoice applied;
  auto& slot = override_slot();
  if (!slot) slot = AppearanceFromEnvironment();
  // The presenter is asked only when one is in force: choosing one is not this call's business.
  const DesktopAppearance desktop = has_presenter() ? presenter().desktop_appearance() : DesktopAppearance{};
  const AppearanceChoice choice = ChooseAppearance(desktop, *slot);
  gdi::theme::set_scheme(choice.scheme, choice.accent);
  // The first comparison is against light without an accent, so a first refresh that picks this
  // redraws nothing.
  if (choice == applied) return;
  applied = choice;
  for (HWND top : GetTopLevelWindows()) redraw_tree(top);
}

}  // namespace tvx
