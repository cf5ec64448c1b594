// The desktop's X settings (the XSETTINGS protocol): a settings daemon owns the selection
// _XSETTINGS_S<screen> and keeps every setting in one property of its window. The theme's name
// tells dark and high-contrast desktops where no appearance portal answers.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/present/x11/x11_connection.h"
#include "platform/user/appearance.h"

union _XEvent;

namespace tvx::x11 {

// The string setting of that name in an _XSETTINGS_SETTINGS property; nullopt when the data is
// not well formed or holds no such string.
std::optional<std::string> FindXSettingsString(const unsigned char* data, std::size_t size, std::string_view name);

// What a GTK theme's name says: "…-dark" prefers dark, "HighContrast…" is high contrast.
DesktopAppearance AppearanceFromThemeName(std::string_view theme);

class X11Settings {
 public:
  explicit X11Settings(X11Connection& connection) : connection_(connection) {}

  // The desktop's theme name (Net/ThemeName); nullopt without a settings daemon. The first call
  // starts following the daemon's window.
  std::optional<std::string> theme_name();
  // Whether the event says the settings changed (the property, or the daemon went away).
  bool handle(_XEvent& event);

 private:
  void find_owner();

  X11Connection& connection_;
  bool asked_ = false;
  XWindow owner_ = 0;
  XAtom selection_ = 0, property_ = 0;
};

}  // namespace tvx::x11
