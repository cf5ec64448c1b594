// Starting a program that the caller does not wait for.
#pragma once
#include <chrono>
#include <string>
#include <vector>

namespace tvx::process {

// Starts argv[0] (searched on PATH) with the arguments, no shell involved, standard input and
// output on /dev/null, in a session of its own. The program is started from a short-lived
// intermediate child that is reaped here, so the program is adopted by init and never stays a
// zombie of the caller. True when the program was started.
// With a watch time, the intermediate child waits up to that long for the program: one that ends
// with a failure (a status other than 0, or a signal) within it counts as not started, as a help
// viewer that finds nothing to show a page with ends at once. One still running then, or ended
// with 0, is started; the caller waits at most the watch time.
bool launch_detached(const std::vector<std::string>& argv,
                     std::chrono::milliseconds watch = std::chrono::milliseconds(0));

}  // namespace tvx::process
