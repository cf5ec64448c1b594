// A headless sway of the test program's own (WLR_BACKENDS=headless, no input devices, one
// 1280 x 1024 output) in a private runtime folder, so nothing else is needed to run the tests that
// show real Wayland windows. sway refuses to run as root: as root it runs as "nobody". A virtual
// keyboard (wtype) is held for the server's life, so that the seat always has a keyboard and no
// client misses the first key of a person's; a virtual pointer likewise (see wayland_person.h).
#pragma once
#include <sys/types.h>

#include <string>

namespace tvx::testing {

class SwayServer {
 public:
  SwayServer() = default;
  ~SwayServer() { stop(); }
  SwayServer(const SwayServer&) = delete;
  SwayServer& operator=(const SwayServer&) = delete;

  // Starts the compositor and waits until it answers; false with a reason when it cannot.
  // scale: the output's (integer) scale.
  bool start(std::string* why, int scale = 1);
  // Ends the compositor at once (SIGKILL): what a crash looks like to its clients.
  void kill_now();
  void stop();
  bool running() const { return pid_ > 0; }
  // For WAYLAND_DISPLAY, XDG_RUNTIME_DIR and SWAYSOCK.
  const std::string& socket() const { return socket_; }
  const std::string& runtime_dir() const { return dir_; }
  const std::string& ipc_socket() const { return ipc_; }
  // The environment for a tool run against this compositor (a prefix for a shell command).
  std::string env() const;

 private:
  pid_t pid_ = -1;
  pid_t keyboard_pid_ = -1;
  std::string dir_, socket_, ipc_;
};

// A headless weston of the test's own: a compositor without xdg-decoration and xdg-foreign, on
// which the presenter's fallbacks show. No seat of its own: nothing can type or click there.
class WestonServer {
 public:
  WestonServer() = default;
  ~WestonServer() { stop(); }
  WestonServer(const WestonServer&) = delete;
  WestonServer& operator=(const WestonServer&) = delete;

  bool start(std::string* why);
  void stop();
  const std::string& socket() const { return socket_; }
  const std::string& runtime_dir() const { return dir_; }

 private:
  pid_t pid_ = -1;
  std::string dir_, socket_;
};

// The output of a shell command (its standard output), with its exit status.
std::string run_command(const std::string& command, int* status = nullptr);

}  // namespace tvx::testing
