/*
 * Binds the library to the first calling thread, using atomics so that racing first calls settle
 * on one.
 */
#include "platform/afx/ui_thread.h"

#include <atomic>
#include <cstdio>
#include <thread>

namespace tvx {

bool OnUiThread(const char* export_name) noexcept {
  static std::atomic<std::thread::id> ui_thread{};
  static std::atomic<bool> told{false};
  const std::thread::id me = std::this_thread::get_id();
  std::thread::id expected{};
  // A failed exchange puts the stored id in expected, so the second test recognises later calls
  // from the UI thread.
  if (ui_thread.compare_exchange_strong(expected, me) || expected == me) return true;
  if (!told.exchange(true))
    std::fprintf(stderr,
                 "libtvxdlg32: %s was called from a thread other than the one that made the first call; "
                 "the library serves that thread only, and the call fails\n",
                 export_name && *export_name ? export_name : "an export");
  return false;
}

}  // namespace tvx
