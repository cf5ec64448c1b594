// The exception guard of an exported call: runs the body and turns an exception that escapes it
// into the export's guard value, so that no C++ exception ever crosses the C boundary.
//
// A class-library exception (CException*) is deleted and gives the guard value silently, as the
// class library's own guard does. Unlike that guard, every other exception (std::bad_alloc, a
// std::exception from the standard library, anything thrown) is caught as well and gives the same
// value: it could not be handled by the host, which is C.
#pragma once
#include <type_traits>
#include <utility>

#include "platform/afx/exception.h"
#include "platform/afx/ui_thread.h"

namespace tvx {

// Deletes a caught class-library exception (null is allowed).
inline void DeleteCaughtException(CException* e) noexcept {
  if (e) e->Delete();
}

// Runs body() and returns its result, or guard_value when an exception escapes it. A call from
// another thread than the UI thread (ui_thread.h) gives guard_value without running the body;
// caller names the export in the diagnostic.
template <class R, class F>
R GuardedExport(R guard_value, F&& body, const char* caller = __builtin_FUNCTION()) noexcept {
  if (!OnUiThread(caller)) return guard_value;
  try {
    return static_cast<R>(std::forward<F>(body)());
  } catch (CException* e) {
    DeleteCaughtException(e);
  } catch (...) {
  }
  return guard_value;
}

// For a body with no result: true when it ran to its end, false when an exception ended it.
template <class F>
bool GuardedCall(F&& body, const char* caller = __builtin_FUNCTION()) noexcept {
  if (!OnUiThread(caller)) return false;
  try {
    std::forward<F>(body)();
    return true;
  } catch (CException* e) {
    DeleteCaughtException(e);
  } catch (...) {
  }
  return false;
}

}  // namespace tvx
