/*
 * Runs a headless sway or weston as a child process in a fresh temporary folder that serves as its
 * runtime folder. Each start() makes the folder, forks, and polls for the compositor's socket
 * while watching for an early exit; sway must also answer a command and get a keyboard from a
 * second child. The process ids and the folder are the state that stop() ends and removes. The
 * sway probes go through run_command() with env() in front, so they reach this compositor and not
 * the session's own.
 */
#include "integration/wayland/sway_server.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/end_child.h"

namespace tvx::testing {
namespace {

// The file in the folder whose name starts so (the sockets sway makes), empty when none.
std::string find_in(const std::string& dir, const std::string& prefix, const std::string& not_suffix) {
  // With an error code given, a folder that cannot be opened yields an empty range and so an empty
  // name.
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    // For the Wayland socket, "wayland-1" is taken while its lock file "wayland-1.lock" is passed
    // over.
    if (name.starts_with(prefix) && !name.ends_with(not_suffix)) return name;
  }
  return {};
}

}  // namespace

std::string run_command(const std::string& command, int* status) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  // Reads to the end of the output before pclose(), so that a command with much to say is not cut
  // off.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  const int rc = pclose(p);
  // A command ended by a signal has no exit code and reports -1.
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

std::string SwayServer::env() const {
  // Ends in a space so that a command can be appended directly. The socket names are filled in by
  // start().
  return "XDG_RUNTIME_DIR='" + dir_ + "' WAYLAND_DISPLAY='" + socket_ + "' SWAYSOCK='" + dir_ + "/" + ipc_ + "' ";
}

bool SwayServer::start(std::string* why, int scale) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tvx-sway-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return *why = "no temporary directory", false;
  dir_ = pattern;
  const std::string config = dir_ + "/config";
  // The temporary stream closes at the end of this statement, so the file is complete before sway
  // reads it. With scale 2 the output measures 640 x 512 in logical units.
  std::ofstream(config) << "output HEADLESS-1 resolution 1280x1024 scale " << scale << "\n"
                           "default_border normal\nfocus_on_window_activation focus\n"
                           "focus_follows_mouse no\nmouse_warping none\n";
  // As root the file stays root's, so "nobody" needs the read permission for others.
  chmod(config.c_str(), 0644);
  uid_t uid = getuid();
  gid_t gid = getgid();
  if (uid == 0) {
    // sway refuses root; its runtime folder must be its own.
    const passwd* nobody = getpwnam("nobody");
    if (!nobody) return *why = "no user nobody to run sway as", false;
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
    if (chown(dir_.c_str(), uid, gid) != 0) return *why = "cannot give the runtime folder to nobody", false;
  }
  chmod(dir_.c_str(), 0700);
  const pid_t pid = fork();
  if (pid < 0) return *why = "fork failed", false;
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO), dup2(null, STDERR_FILENO);
    // The order matters: after setuid() the process may no longer change its groups.
    if (getuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) _exit(126);
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    setenv("HOME", dir_.c_str(), 1);
    // The headless backend needs no screen, and pixman draws in software, so no GPU is needed
    // either.
    setenv("WLR_BACKENDS", "headless", 1);
    setenv("WLR_LIBINPUT_NO_DEVICES", "1", 1);
    setenv("WLR_RENDERER", "pixman", 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    execlp("sway", "sway", "-c", config.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit() skips the test program's exit handlers and the stdio
    // buffers copied by fork().
    _exit(127);
  }
  pid_ = pid;
  // Up to 200 tries 25 ms apart, about 5 seconds, until both sockets are there.
  for (int attempt = 0; attempt < 200 && (socket_.empty() || ipc_.empty()); ++attempt) {
    socket_ = find_in(dir_, "wayland-", ".lock");
    ipc_ = find_in(dir_, "sway-ipc", ".none");
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // waitpid() has reaped the child, so its id must not be signalled later. The folder stays
      // until stop() or the destructor.
      pid_ = -1;
      return *why = "sway ended at once (is it installed?)", false;
    }
    if (socket_.empty() || ipc_.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  int status = 0;
  // A socket file alone does not prove that sway serves it, so a real request must succeed as
  // well.
  if (socket_.empty() || (run_command(env() + "swaymsg -t get_version >/dev/null 2>&1", &status), status != 0)) {
    stop();
    return *why = "sway does not answer in " + dir_, false;
  }
  // The keyboard held for the server's life.
  const pid_t keyboard = fork();
  if (keyboard == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    setenv("WAYLAND_DISPLAY", socket_.c_str(), 1);
    // Only sleeps and types nothing: 86400000 ms is 24 hours, and the virtual keyboard exists as
    // long as this process does.
    execlp("wtype", "wtype", "-s", "86400000", static_cast<char*>(nullptr));
    _exit(127);
  }
  keyboard_pid_ = keyboard;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // A seat without devices reports capabilities 0, so the wait lasts until wtype's keyboard has
    // been added.
    if (run_command(env() + "swaymsg -t get_seats").find("\"capabilities\": 0") == std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  stop();
  return *why = "wtype gives sway no keyboard (is it installed?)", false;
}

// Leaves dir_ in place, so a later stop() or the destructor still removes the folder.
void SwayServer::kill_now() {
  EndChild(keyboard_pid_, SIGKILL);
  keyboard_pid_ = -1;
  EndChild(pid_, SIGKILL);
  pid_ = -1;
}

void SwayServer::stop() {
  EndChild(keyboard_pid_, SIGTERM);
  keyboard_pid_ = -1;
  // The processes are ended before their folder is removed, since they keep their sockets in it.
  EndChild(pid_, SIGTERM);
  pid_ = -1;
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    dir_.clear();
  }
}

bool WestonServer::start(std::string* why) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tvx-weston-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return *why = "no temporary directory", false;
  dir_ = pattern;
  chmod(dir_.c_str(), 0700);
  // A fixed name cannot clash, because the runtime folder is new for each start, and it spares the
  // search that sway's sockets need.
  socket_ = "tvx-weston";
  const pid_t pid = fork();
  if (pid < 0) return *why = "fork failed", false;
  if (pid == 0) {
    // Linux ties this signal to the thread that forked: weston is killed when that thread ends,
    // even if the process lives on.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO), dup2(null, STDERR_FILENO);
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    execlp("weston", "weston", "--backend=headless-backend.so", ("--socket=" + socket_).c_str(), "--idle-time=0",
           "--width=1280", "--height=1024", static_cast<char*>(nullptr));
    _exit(127);
  }
  pid_ = pid;
  for (int attempt = 0; attempt < 200; ++attempt) {
    // The socket file's appearance counts as ready here; no request is sent to weston.
    if (std::filesystem::exists(dir_ + "/" + socket_)) return true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return *why = "weston ended at once (is it installed?)", false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  stop();
  return *why = "weston made no socket in " + dir_, false;
}

void WestonServer::stop() {
  EndChild(pid_, SIGTERM);
  pid_ = -1;
  if (!dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    dir_.clear();
  }
}

}  // namespace tvx::testing
