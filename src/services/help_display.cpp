// The help display: a sink for headless runs, else a viewer program started detached.
#include <cstdlib>

#include "services/detached_launch.h"
#include "common/hook_slot.h"
#include "tvx/help.h"
#include "tvx/settings.h"

namespace tvx::help {

display_sink set_display_sink(display_sink s) { return services::slot<display_sink>().replace(std::move(s)); }

std::string viewer_program() {
  if (const char* v = std::getenv("TVX_HELP_VIEWER"); v && *v) return v;
  if (auto configured = settings::value("help", "viewer"); !configured.empty()) return configured;
  return "xdg-open";
}

bool start_viewer(const std::string& location) {
  return process::launch_detached({viewer_program(), location}, std::chrono::milliseconds(500));
}

}  // namespace tvx::help

bool DisplayHTMLHelp(std::string location) {
  try {
    if (location.empty() || location.front() == '-') return false;
    if (auto& sink = tvx::services::slot<tvx::help::display_sink>()) return sink(location);
    return tvx::help::start_viewer(location);
  } catch (...) {
    return false;
  }
}
