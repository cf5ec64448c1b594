#include "host_library.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

namespace demo {
namespace {

std::string beside_this_program(const char* file) {
  char self[PATH_MAX] = {};
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  std::string dir(self, static_cast<size_t>(n));
  dir.erase(dir.find_last_of('/') + 1);
  return dir + file;
}

}  // namespace

HostLibrary::HostLibrary() {
  const char* forced = getenv("TVX_LIBRARY");
  // The build tree keeps the library beside the program; installed, the loader finds it by its
  // SONAME (through the program's run path, or the system's directories).
  const std::string candidates[] = {forced ? forced : "", beside_this_program(TVX_LIBRARY_FILE), TVX_LIBRARY_FILE};
  for (const std::string& c : candidates) {
    if (c.empty() || (c.find('/') != std::string::npos && access(c.c_str(), R_OK) != 0)) continue;
    handle_ = dlopen(c.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) {
      path_ = c;
      break;
    }
    const char* why = dlerror();
    error_ = why ? why : "cannot load " + c;
  }
  if (!handle_) return;
  // Once, with the product identifier; the settings come from TVX_SETTINGS.
  if (auto init = function<decltype(InitTracerDLL)>("InitTracerDLL")) init(0);
}

HostLibrary::~HostLibrary() {
  if (handle_) dlclose(handle_);
}

void* HostLibrary::find(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

void HostLibrary::pump_messages() {
  auto get = function<decltype(tvx_host_get_message)>("tvx_host_get_message");
  auto dispatch = function<decltype(tvx_host_dispatch_message)>("tvx_host_dispatch_message");
  auto filter = function<decltype(FilterDllMsg)>("FilterDllMsg");
  auto idle = function<decltype(ProcessDllIdle)>("ProcessDllIdle");
  if (!get || !dispatch) return;
  tvx_msg m;
  while (get(&m, 0) == 1) {
    // As the suite's host does: the library's filter first (the modeless error list's keys).
    if (filter && filter(&m)) continue;
    dispatch(&m);
  }
  if (idle) idle();
}

}  // namespace demo
