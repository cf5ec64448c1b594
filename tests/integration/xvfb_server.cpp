#include "integration/xvfb_server.h"
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/end_child.h"

#include <X11/Xlib.h>

namespace tvx::testing {
namespace {

// Reads the display number Xvfb writes once it accepts connections; empty after the timeout.
std::string read_display_number(int fd, std::chrono::milliseconds timeout) {
  std::string number;
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char c = 0;
    if (read(fd, &c, 1) != 1) break;
    if (c == '\n') return number;
    number += c;
  }
  return {};
}

bool answers(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  XCloseDisplay(d);
  return true;
}

// A window manager announces itself with _NET_SUPPORTING_WM_CHECK on the root window.
bool managed(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (!d) return false;
  Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), type = 0;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format,
                                        &n, &after, &data) == Success &&
                     data && n == 1;
  if (data) XFree(data);
  XCloseDisplay(d);
  return found;
}

}  // namespace

bool XvfbServer::start_window_manager(const std::string& name, std::string* why) {
  // Openbox says when it has started up (until then a window mapped may go unmanaged): it runs
  // the --startup command, which leaves a file behind. Other managers are waited for by their
  // _NET_SUPPORTING_WM_CHECK alone.
  std::string pattern = (std::filesystem::temp_directory_path() / "tvx-wm-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return *why = "no temporary directory", false;
  const std::string dir = pattern;
  const std::string ready = dir + "/ready";
  const std::string startup = "touch '" + ready + "'";
  const bool says_ready = name == "openbox";
  const pid_t pid = fork();
  if (pid < 0) return *why = "fork failed", false;
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO), dup2(null, STDERR_FILENO);
    setenv("DISPLAY", display_.c_str(), 1);
    if (says_ready)
      execlp(name.c_str(), name.c_str(), "--startup", startup.c_str(), static_cast<char*>(nullptr));
    else
      execlp(name.c_str(), name.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  wm_pid_ = pid;
  bool up = false;
  for (int attempt = 0; attempt < 200 && !up; ++attempt) {
    up = managed(display_) && (!says_ready || access(ready.c_str(), F_OK) == 0);
    int status = 0;
    if (!up && waitpid(pid, &status, WNOHANG) == pid) {
      wm_pid_ = -1;
      break;
    }
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  unlink(ready.c_str());
  rmdir(dir.c_str());
  if (up) return true;
  if (wm_pid_ < 0) return *why = "the window manager " + name + " ended at once (is it installed?)", false;
  return *why = "the window manager " + name + " does not manage " + display_, false;
}

bool XvfbServer::start(std::string* why) {
  int fds[2];
  if (pipe(fds) != 0) return *why = "no pipe", false;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]), close(fds[1]);
    return *why = "fork failed", false;
  }
  if (pid == 0) {
    // The server goes with the test program, even when that one is killed or aborts.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(fds[0]);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO), dup2(null, STDERR_FILENO);
    const std::string fd = std::to_string(fds[1]);
    // -noreset: the server would otherwise reset (and refuse connections for a moment) each
    // time its last client leaves, as the probe below does.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-br",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  pid_ = pid;
  const std::string number = read_display_number(fds[0], std::chrono::seconds(20));
  close(fds[0]);
  if (number.empty()) {
    stop();
    return *why = "Xvfb did not start (is it installed?)", false;
  }
  display_ = ":" + number;
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (answers(display_)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  stop();
  return *why = "Xvfb on " + display_ + " does not answer", false;
}

void XvfbServer::stop() {
  if (wm_pid_ > 0) EndChild(wm_pid_);
  wm_pid_ = -1;
  if (pid_ > 0) EndChild(pid_);
  pid_ = -1;
}

}  // namespace tvx::testing
