// demo-host: a small host application for libtvxdlg32, loading it with dlopen as the suite's
// host does, with a window of its own that lists the exports and runs them with sample inputs.
//   TVX_SETTINGS=examples/settings.ini demo-host      (./dev.sh run does this)
#include <cstdio>

#include "demo_window.h"
#include "host_library.h"

// Under the leak checker: fontconfig keeps its configuration for the life of the process.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main() {
  demo::HostLibrary library;
  if (!library.loaded()) {
    std::fprintf(stderr, "demo-host: %s\n", library.error().c_str());
    return 1;
  }
  demo::DemoWindow window(library);
  std::string why;
  if (!window.open(&why)) {
    std::fprintf(stderr, "demo-host: %s\n", why.c_str());
    return 1;
  }
  window.run();
  return 0;
}
