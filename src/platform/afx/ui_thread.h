// The library serves one thread: the thread of the first exported call (the host's UI thread).
// Windows, the queue, the presenter and the caches belong to it; a call from any other thread
// is refused before it touches them.
#pragma once

namespace tvx {

// True on the UI thread (the first call makes its thread the UI thread). On another thread,
// false, and one line on the standard error the first time, naming the export.
bool OnUiThread(const char* export_name) noexcept;

}  // namespace tvx
