// Ends a child process a test started (a display server, a window manager, a helper): the signal,
// a short wait, then SIGKILL for one that does not go, and always reaped.
#pragma once
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace tvx::testing {

inline void EndChild(pid_t pid, int signal = SIGTERM) {
  if (pid <= 0) return;
  kill(pid, signal);
  int status = 0;
  for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
}

}  // namespace tvx::testing
