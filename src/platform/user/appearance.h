// Which of the theme's schemes windows are drawn in: what the desktop says (through the presenter:
// its appearance portal or its X settings), with the host's or a test's choice over it.
#pragma once
#include <optional>

#include "platform/gdi/theme.h"
#include "platform/types.h"

namespace tvx {

// The desktop's looks; each part is unknown until a source tells it.
struct DesktopAppearance {
  std::optional<bool> prefer_dark;
  std::optional<bool> high_contrast;
  std::optional<COLORREF> accent;  // the desktop's accent colour, where it has one
};

// The scheme and accent for a desktop's appearance, where every part the override knows wins.
// High contrast keeps its own accent: a desktop's accent could weaken it.
struct AppearanceChoice {
  gdi::theme::Scheme scheme = gdi::theme::Scheme::light;
  std::optional<COLORREF> accent;
  bool operator==(const AppearanceChoice&) const = default;
};
AppearanceChoice ChooseAppearance(const DesktopAppearance& desktop, const DesktopAppearance& override);

// TVX_COLOR_SCHEME (light, dark) and TVX_CONTRAST (high, normal), as an override. A value it
// does not know is said once on the standard error and ignored.
DesktopAppearance AppearanceFromEnvironment();

// The override every later choice takes (the environment's when never set): the gallery draws
// each scheme through it.
void SetAppearanceOverride(const DesktopAppearance& override);

// Asks the presenter for the desktop's appearance and applies the choice; when the scheme or
// accent changed, every window is drawn again. Presenters call it when the desktop changes.
void RefreshAppearance();

}  // namespace tvx
