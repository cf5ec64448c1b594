// Starting a program that the caller does not wait for.
#pragma once
#include <string>
#include <vector>

namespace tvx::process {

// Starts argv[0] (searched on PATH) with the arguments, no shell involved, standard input and
// output on /dev/null, in a session of its own. The program is started from a short-lived
// intermediate child that is reaped here, so the program is adopted by init and never stays a
// zombie of the caller. True when the program was started.
bool launch_detached(const std::vector<std::string>& argv);

}  // namespace tvx::process
