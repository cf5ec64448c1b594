// An Xvfb of the test program's own: started on a display number the server picks (-displayfd),
// waited for until a client can connect, stopped at the end. Nothing else is needed to run the
// tests that show real windows, neither a display nor a window manager (one can be started on it).
#pragma once
#include <sys/types.h>

#include <string>

namespace tvx::testing {

class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer() { stop(); }
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Starts the server (1280 x 1024 at 24 bits, no TCP, black root); false with a reason when it
  // cannot be started or does not answer.
  bool start(std::string* why);
  // Starts a window manager (openbox, say) on the running server and waits until it manages the
  // screen; false with a reason when it does not.
  bool start_window_manager(const std::string& name, std::string* why);
  void stop();
  bool running() const { return pid_ > 0; }
  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  pid_t wm_pid_ = -1;
  std::string display_;
};

}  // namespace tvx::testing
