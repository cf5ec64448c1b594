// RandR and Xinerama, loaded when dialog placement first asks for the monitors: linking them
// would load them into every process at start, also those that never show a window. Xinerama is
// loaded only for a server without RandR 1.5 monitors. Either is nullptr when it cannot be
// loaded; placement then uses the whole screen, as with a server without the extension.
#pragma once
// Xlib's macros (None, Bool, Status): include this header after the others.
#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

namespace tvx::x11 {

struct RandrLibrary {
  decltype(&::XRRQueryExtension) query_extension = nullptr;
  decltype(&::XRRQueryVersion) query_version = nullptr;
  decltype(&::XRRGetMonitors) get_monitors = nullptr;
  decltype(&::XRRFreeMonitors) free_monitors = nullptr;

  // Loaded on the first call, with every function found.
  static const RandrLibrary* get();
};

struct XineramaLibrary {
  decltype(&::XineramaQueryExtension) query_extension = nullptr;
  decltype(&::XineramaIsActive) is_active = nullptr;
  decltype(&::XineramaQueryScreens) query_screens = nullptr;

  static const XineramaLibrary* get();
};

}  // namespace tvx::x11
