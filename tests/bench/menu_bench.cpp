// A popup menu of many items, opened and its last item chosen through the scripted user: the goal
// is under 100 ms for 100,000 items (the menu is laid out once; a hit test is a binary search).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "growth.h"
#include "platform/user/menu.h"
#include "platform/user/window_system.h"
#include "tvx/automation.h"
#include "tvx/host.h"

namespace tvx {
namespace {

void BM_ChooseTheLastItem(benchmark::State& state) {
  setenv("TVX_PRESENTER", "headless", 1);
  const int n = static_cast<int>(state.range(0));
  HMENU menu = CreatePopupMenu();
  for (int i = 0; i < n; ++i) AppendMenu(menu, MF_STRING, static_cast<std::uintptr_t>(i + 1), ("i" + std::to_string(i)).c_str());
  const std::string script = "menu \"i" + std::to_string(n - 1) + "\"\n";
  tvx_hwnd owner = tvx_host_create_window("Owner", nullptr, nullptr);
  bench::GrowthTimer timer(state, "popup menu: open and choose the last item", n);
  for (auto _ : state) {
    tvx_auto_begin(script.data(), script.size());
    BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 100, 100, 0, reinterpret_cast<HWND>(owner), nullptr);
    tvx_auto_end();
    if (chosen != n) state.SkipWithError("another item was chosen");
  }
  timer.done();
  tvx_host_destroy_window(owner);
  DestroyMenu(menu);
}
BENCHMARK(BM_ChooseTheLastItem)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
