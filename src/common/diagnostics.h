// What the library tells the person who runs the host on the standard error: problems with the
// environment and the settings (each kind once per process), and under TVX_DEBUG=1 a line for each
// dialog's creation, end and result. Every line starts with "libtvxdlg32: ".
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace tvx::diagnostics {

// Writes the line the first time the key is reported (a key names a kind of problem, such as
// "TVX_SCALE"); later reports under the same key are dropped. Returns whether it was written.
bool report_once(std::string_view key, std::string_view text);

// Writes the line every time: a call that fails tells the host why, once per failure.
void report(std::string_view text);

// Whether TVX_DEBUG asks for the debug log ("1", "yes", "true", "on"); read once.
bool debug_enabled();
// Writes the line when the debug log is on.
void debug(std::string_view text);

// Where the lines go instead of the standard error (tests); an empty sink puts the standard
// error back. Returns the sink it replaces.
using Sink = std::function<void(std::string_view line)>;
Sink set_sink(Sink sink);
// Forgets which keys were reported and re-reads TVX_DEBUG (tests).
void reset();

}  // namespace tvx::diagnostics
