// The C interface of tvx/automation.h over the automation session. No exception leaves it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "automation/automation_session.h"
#include "common/file_io.h"
#include "tvx/automation.h"
#include "common/code_page.h"

namespace {

tvx::AutomationSession& session() { return tvx::AutomationSession::instance(); }

// The most a script read from a pipe or a terminal may hold.
constexpr std::size_t kMaxStreamedScript = 64u << 20;

// A script from a regular file, or from a pipe or a terminal (/dev/stdin, a shell's <(...)) read
// to its end. Nothing when it cannot be read (a directory, a missing file).
std::optional<std::string> read_script(const char* path) {
  struct stat st {};
  if (::stat(path, &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  if (S_ISREG(st.st_mode)) return tvx::files::read_file(path);
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char block[65536];
  for (;;) {
    const ssize_t n = ::read(fd, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || text.size() + static_cast<std::size_t>(n) > kMaxStreamedScript) {
      ::close(fd);
      if (n == 0) return text;
      return std::nullopt;
    }
    text.append(block, static_cast<std::size_t>(n));
  }
}

}  // namespace

extern "C" {

int tvx_auto_begin(const char* script, size_t length) {
  try {
    return session().begin(script ? std::string_view(script, length) : std::string_view());
  } catch (...) {
    return -1;
  }
}

int tvx_auto_begin_file(const char* path) {
  try {
    if (!path) return -1;
    std::optional<std::string> text = read_script(path);
    if (!text) return -1;
    return session().begin(*text);
  } catch (...) {
    return -1;
  }
}

int tvx_auto_set_trace_file(const char* path) {
  try {
    return session().trace().set_file(path ? path : "") ? 0 : -1;
  } catch (...) {
    return -1;
  }
}

void tvx_auto_set_trace_callback(tvx_auto_trace_callback callback, void* user) {
  try {
    if (!callback) {
      session().trace().set_callback({});
      return;
    }
    session().trace().set_callback([callback, user](std::string_view line) { callback(line.data(), line.size(), user); });
  } catch (...) {
  }
}

int tvx_auto_end(void) {
  try {
    return session().end();
  } catch (...) {
    return 1;
  }
}

size_t tvx_auto_last_error(char* buffer, size_t size) {
  try {
    const std::string& e = session().first_error();
    tvx::chars::copy_to_buffer(e, buffer, size);
    return e.size();
  } catch (...) {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
}

}  // extern "C"
