#include <dlfcn.h>

#include "platform/present/x11/monitor_libraries.h"

namespace tvx::x11 {
namespace {

template <class F>
bool find(void* handle, const char* name, F* out) {
  *out = reinterpret_cast<F>(dlsym(handle, name));
  return *out != nullptr;
}

// The library by its soname, kept for the life of the process as a linked one would be; the
// filler finds its functions. nullptr when it is missing or lacks one.
template <class Library, class Fill>
const Library* load(const char* soname, Fill fill) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  static Library library;
  if (fill(handle, library)) return &library;
  dlclose(handle);
  return nullptr;
}

}  // namespace

const RandrLibrary* RandrLibrary::get() {
  static const RandrLibrary* library = load<RandrLibrary>("libXrandr.so.2", [](void* h, RandrLibrary& l) {
    return find(h, "XRRQueryExtension", &l.query_extension) && find(h, "XRRQueryVersion", &l.query_version) &&
           find(h, "XRRGetMonitors", &l.get_monitors) && find(h, "XRRFreeMonitors", &l.free_monitors);
  });
  return library;
}

const XineramaLibrary* XineramaLibrary::get() {
  static const XineramaLibrary* library = load<XineramaLibrary>("libXinerama.so.1", [](void* h, XineramaLibrary& l) {
    return find(h, "XineramaQueryExtension", &l.query_extension) && find(h, "XineramaIsActive", &l.is_active) &&
           find(h, "XineramaQueryScreens", &l.query_screens);
  });
  return library;
}

}  // namespace tvx::x11
