#include "services/detached_launch.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace tvx::process {

namespace {

// Spawn settings made before the fork, so that the intermediate child only calls posix_spawnp.
struct spawn_setup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  bool have_actions = false, have_attributes = false;
  bool ok = false;

  spawn_setup() {
    have_actions = posix_spawn_file_actions_init(&actions) == 0;
    have_attributes = posix_spawnattr_init(&attributes) == 0;
    ok = have_actions && have_attributes;
    for (int fd = 0; fd <= 2; ++fd)
      ok = ok && posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0) == 0;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    ok = ok && posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0;  // the host's descriptors stay its own
#endif
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
#ifdef POSIX_SPAWN_SETSID
    flags |= POSIX_SPAWN_SETSID;
#endif
    ok = ok && posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
         posix_spawnattr_setsigmask(&attributes, &none) == 0 && posix_spawnattr_setflags(&attributes, flags) == 0;
  }
  ~spawn_setup() {
    if (have_actions) posix_spawn_file_actions_destroy(&actions);
    if (have_attributes) posix_spawnattr_destroy(&attributes);
  }
  spawn_setup(const spawn_setup&) = delete;
  spawn_setup& operator=(const spawn_setup&) = delete;
};

}  // namespace

bool launch_detached(const std::vector<std::string>& argv, std::chrono::milliseconds watch) {
  if (argv.empty() || argv.front().empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  spawn_setup setup;
  if (!setup.ok) return false;

  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    // Only async-signal-safe calls from here on: the caller may have threads.
    pid_t program = 0;
    const int rc = posix_spawnp(&program, args[0], &setup.actions, &setup.attributes, args.data(), environ);
    if (rc != 0) ::_exit(127);
    const long long steps = watch.count() / 10;  // looked at every 10 ms
    for (long long i = 0; i < steps; ++i) {
      int status = 0;
      const pid_t ended = ::waitpid(program, &status, WNOHANG);
      if (ended == program) ::_exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
      if (ended < 0 && errno != EINTR) break;
      const struct timespec step = {0, 10 * 1000 * 1000};
      ::nanosleep(&step, nullptr);
    }
    ::_exit(0);
  }
  int status = 0;
  for (;;) {
    if (::waitpid(child, &status, 0) == child) break;
    if (errno == EINTR) continue;
    return true;  // the host reaps children itself (SIGCHLD ignored or handled): the outcome is unknown
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tvx::process
