/*
 * Resolves the libcups functions at run time, all or nothing: load() fills the table and get()
 * keeps its answer.
 */
#include "platform/gdi/cups_library.h"

#include <dlfcn.h>

namespace tvx::gdi {
namespace {

template <class F>
bool find(void* handle, const char* name, F* out) {
  *out = reinterpret_cast<F>(dlsym(handle, name));
  return *out != nullptr;
}

CupsLibrary* load() {
  void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  // Kept for the life of the process, as a linked library would be.
  static CupsLibrary cups;
  // The chain stops at the first missing symbol; the partly filled table is then never handed out.
  const bool all = find(handle, "cupsGetDests2", &cups.get_dests) && find(handle, "cupsFreeDests", &cups.free_dests) &&
                   find(handle, "cupsGetOption", &cups.get_option) && find(handle, "cupsPrintFile", &cups.print_file) &&
                   find(handle, "pwgMediaForPWG", &cups.media_for_pwg) &&
                   find(handle, "pwgMediaForLegacy", &cups.media_for_legacy);
  if (all) return &cups;
  dlclose(handle);
  return nullptr;
}

}  // namespace

const CupsLibrary* CupsLibrary::get() {
  // The static runs load() once, even with concurrent first calls, and a failure is remembered
  // too.
  static const CupsLibrary* library = load();
  return library;
}

}  // namespace tvx::gdi
