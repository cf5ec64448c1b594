/*
 * Loads the portal module on first demand and ties its bus connection into the presenter's poll
 * loop. SessionIfAny decides once and keeps the result in a static Loader. PreparePoll must run
 * before the poll and DispatchPoll after it with the same vector, because the index of the bus's
 * descriptor is carried between them in that Loader.
 */
#include "platform/present/portal/portal_session.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "common/diagnostics.h"

namespace tvx::portal {
namespace {

struct Loader {
  bool decided = false;
  Session* session = nullptr;  // the module's, for the life of the process
  int fd_index = -1;           // where PreparePoll put the bus's descriptor
};

Loader& state() {
  static Loader s;
  return s;
}

bool session_bus_exists() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  struct stat st {};
  return runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// The module beside the library: <dir of the library>/tvxdlg32/tvxdlg32-portal.so.
std::string module_path() {
  // The address of a function in this library makes dladdr report the library's own file, wherever
  // it is installed.
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&SessionIfAny), &info) || !info.dli_fname) return {};
  const std::string self = info.dli_fname;
  const std::size_t slash = self.rfind('/');
  return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/tvxdlg32/tvxdlg32-portal.so";
}

Session* open_session() {
  if (const char* off = std::getenv("TVX_PORTALS"); off && std::strcmp(off, "0") == 0) return nullptr;
  if (!session_bus_exists()) return nullptr;
  const std::string path = module_path();
  // RTLD_NOW makes a missing dependency or symbol fail here instead of at a later call. The module
  // is not closed after a successful open, since the session's code lives in it.
  void* module = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    const char* why = dlerror();
    diagnostics::debug("the desktop portals are not asked: " + std::string(why ? why : "no module path"));
    return nullptr;
  }
  auto open = reinterpret_cast<SessionOpen>(dlsym(module, kModuleEntryPoint));
  Session* session = open ? open(kModuleVersion) : nullptr;
  if (!session) diagnostics::debug("the desktop portals are not asked: no connection to the session bus");
  return session;
}

}  // namespace

Session* SessionIfAny() {
  Loader& s = state();
  if (!s.decided) {
    // Set before the attempt, so a failure is remembered as well and not tried again.
    s.decided = true;
    s.session = open_session();
  }
  return s.session;
}

void PreparePoll(std::vector<pollfd>& fds, int* timeout_ms) {
  Loader& s = state();
  s.fd_index = -1;
  // Reads the stored session rather than calling SessionIfAny, so that polling alone does not load
  // the module.
  if (!s.session) return;
  s.fd_index = static_cast<int>(fds.size());
  fds.push_back(pollfd{s.session->fd(), s.session->events(), 0});
  const int due = s.session->timeout_ms();
  // A negative timeout means wait without limit, so any due time replaces it; otherwise the
  // shorter one wins.
  if (due >= 0 && (*timeout_ms < 0 || due < *timeout_ms)) *timeout_ms = due;
}

void DispatchPoll(const std::vector<pollfd>& fds) {
  Loader& s = state();
  if (!s.session || s.fd_index < 0 || static_cast<std::size_t>(s.fd_index) >= fds.size()) return;
  // Replies are also served when only a timeout passed: sd-bus ends calls that waited too long.
  s.session->process();
}

}  // namespace tvx::portal
