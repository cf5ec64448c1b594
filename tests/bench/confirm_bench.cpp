// Headless confirmation dialogs answered by a script, as a host's test suite runs them:
// time per call, and the memory in use before and after many calls (it must not grow).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>

#include "tvx/automation.h"
#include "tvxdlg32.h"

namespace {

size_t heap_in_use() { return mallinfo2().uordblks; }

void run_one() {
  static const char script[] = "key Enter\n";
  tvx_auto_begin(script, sizeof script - 1);
  benchmark::DoNotOptimize(tvx_dlgs_confirm(nullptr, "Delete", "Delete the selected area?"));
  tvx_auto_end();
}

void BM_ScriptedConfirm(benchmark::State& state) {
  setenv("TVX_PRESENTER", "headless", 1);
  for (int i = 0; i < 100; ++i) run_one();  // fonts, templates and caches are made once
  ProcessDllIdle();
  const size_t before = heap_in_use();
  for (auto _ : state) run_one();
  ProcessDllIdle();
  const size_t after = heap_in_use();
  state.counters["heap_growth_bytes"] = static_cast<double>(after) - static_cast<double>(before);
}
BENCHMARK(BM_ScriptedConfirm)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
