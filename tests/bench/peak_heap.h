// The heap's high-water mark of a benchmark program: every allocation through operator new is
// counted. Include in exactly one unit of a program (it replaces the global operator new).
#pragma once
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace tvx::bench {

inline std::atomic<long long> g_heap_now{0};
inline std::atomic<long long> g_heap_peak{0};

// Starts a new high-water mark at what is in use now; PeakHeapSince gives the bytes above it.
inline long long ResetPeakHeap() {
  long long now = g_heap_now.load();
  g_heap_peak.store(now);
  return now;
}
inline double PeakHeapSince(long long base) { return static_cast<double>(g_heap_peak.load() - base); }

inline void* counted_alloc(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  long long now = g_heap_now += static_cast<long long>(malloc_usable_size(p));
  long long peak = g_heap_peak.load();
  while (now > peak && !g_heap_peak.compare_exchange_weak(peak, now)) {}
  return p;
}
inline void counted_free(void* p) {
  if (!p) return;
  g_heap_now -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace tvx::bench

void* operator new(std::size_t n) { return tvx::bench::counted_alloc(n); }
void* operator new[](std::size_t n) { return tvx::bench::counted_alloc(n); }
void operator delete(void* p) noexcept { tvx::bench::counted_free(p); }
void operator delete[](void* p) noexcept { tvx::bench::counted_free(p); }
void operator delete(void* p, std::size_t) noexcept { tvx::bench::counted_free(p); }
void operator delete[](void* p, std::size_t) noexcept { tvx::bench::counted_free(p); }
