/*
 * Opens HarfBuzz and FriBidi at run time and fills a table of function pointers, so that callers
 * get either a complete table or nullptr. The first call to get does the loading and its outcome
 * is kept, a failure included, so missing libraries are not looked for again.
 */
#include "platform/gdi/shaping_library.h"

#include <dlfcn.h>

namespace tvx::gdi {
namespace {

ShapingLibrary* load() {
  void* harfbuzz = dlopen("libharfbuzz.so.0", RTLD_NOW | RTLD_LOCAL);
  void* fribidi = dlopen("libfribidi.so.0", RTLD_NOW | RTLD_LOCAL);
  // Kept for the life of the process, as linked libraries would be.
  static ShapingLibrary library;
  bool all = harfbuzz != nullptr && fribidi != nullptr;
// The first name found in neither library clears all, which skips the remaining lookups.
#define TVX_SHAPING_FIND(name)                                                                    \
  if (all) {                                                                                      \
    void* found = dlsym(harfbuzz, #name);                                                         \
    if (found == nullptr) found = dlsym(fribidi, #name);                                          \
    library.name = reinterpret_cast<decltype(library.name)>(found);                               \
    all = found != nullptr;                                                                       \
  }
  TVX_SHAPING_FUNCTIONS(TVX_SHAPING_FIND)
#undef TVX_SHAPING_FIND
  if (all) return &library;
  // The table may be partly filled here, but it is not handed out.
  if (harfbuzz) dlclose(harfbuzz);
  if (fribidi) dlclose(fribidi);
  return nullptr;
}

}  // namespace

const ShapingLibrary* ShapingLibrary::get() {
  static const ShapingLibrary* library = load();
  return library;
}

}  // namespace tvx::gdi
