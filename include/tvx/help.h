// The help display: hands a help location (built by the caller, such as "file:///dir/page.htm#29")
// to a viewer program, or to a sink that records it.
#pragma once
#include <functional>
#include <string>

// Shows the location. With a display sink set, the sink receives it (and answers whether it was
// shown) and nothing is started.
// Otherwise the viewer program (TVX_HELP_VIEWER, else the setting [help] viewer, else xdg-open) is
// started with the location as its one argument, without a shell and without waiting for it.
// False for an empty location, one that starts with "-" (a viewer would take it for an option), or
// a viewer that could not be started.
bool DisplayHTMLHelp(std::string location);

namespace tvx::help {

// Receives a location to show; false when it could not be shown.
using display_sink = std::function<bool(const std::string& location)>;

// Replaces the sink (an empty one restores the viewer); returns the previous sink.
display_sink set_display_sink(display_sink sink);

// The viewer program that DisplayHTMLHelp starts now.
std::string viewer_program();

// Starts the viewer program with the location, as DisplayHTMLHelp does without a sink: false when
// it cannot be started, or ends with a failure within half a second (xdg-open without a program
// to show the page with, say).
bool start_viewer(const std::string& location);

}  // namespace tvx::help
