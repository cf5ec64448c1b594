// Counts the heap blocks of at least a given size that a piece of code allocates, and the most of
// them alive at once, through the sanitizer's allocation hooks (the test build runs under ASan).
// Without the hooks (a build without sanitizers) available() is false and a test skips.
#pragma once
#include <atomic>
#include <cstddef>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                          void (*free_hook)(const volatile void*))
    __attribute__((weak));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p) __attribute__((weak));

namespace tvx::testing {

class LargeAllocations {
 public:
  explicit LargeAllocations(std::size_t threshold) {
    state().threshold = threshold;
    state().count = 0;
    state().live = 0;
    state().peak = 0;
    state().on = available();
  }
  ~LargeAllocations() { state().on = false; }
  static bool available() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks && __sanitizer_get_allocated_size &&
                                  __sanitizer_install_malloc_and_free_hooks(&on_malloc, &on_free) != 0;
    return installed;
  }
  // Blocks of at least the threshold allocated, and the most alive at once, since construction.
  int count() const { return state().count; }
  int peak() const { return state().peak; }

 private:
  struct State {
    std::atomic<bool> on{false};
    std::size_t threshold = 0;
    std::atomic<int> count{0}, live{0}, peak{0};
  };
  static State& state() {
    static State s;
    return s;
  }
  static void on_malloc(const volatile void*, std::size_t size) {
    State& s = state();
    if (!s.on || size < s.threshold) return;
    ++s.count;
    int now = ++s.live;
    int peak = s.peak.load();
    while (now > peak && !s.peak.compare_exchange_weak(peak, now)) {}
  }
  static void on_free(const volatile void* p) {
    State& s = state();
    if (!s.on || !p || __sanitizer_get_allocated_size(p) < s.threshold) return;
    --s.live;
  }
};

}  // namespace tvx::testing
