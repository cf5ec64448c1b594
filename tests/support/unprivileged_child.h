// Runs a piece of a test as a user without privileges (nobody), so that permissions stop it as
// they stop a person: root passes read-only folders and unreadable files.
#pragma once
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tvx::testing {

constexpr uid_t kNobody = 65534;

// The body's result as the child's exit status: true when it returned true. Fails (false) when
// the test does not run as root, which alone may change its user.
inline bool run_as_nobody(const std::function<bool()>& body) {
  if (::geteuid() != 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const gid_t groups[] = {kNobody};
    if (::setgroups(1, groups) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tvx::testing
