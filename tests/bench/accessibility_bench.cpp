// An assistive tool walking a long list as the bus lets it: the count, each entry by its index,
// its description (role, name, states), its place among its siblings and on the screen. The walk
// must stay linear in the entries (no entry asks for the list of all of them).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "growth.h"
#include "platform/accessibility/accessible_tree.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/window_system.h"

namespace tvx {
namespace {

void BM_WalkAList(benchmark::State& state) {
  if (!has_presenter()) set_presenter(std::make_unique<HeadlessPresenter>());
  const int n = static_cast<int>(state.range(0));
  RegisterClass("TvxAccessibilityBenchOwner", DefWindowProc);
  HWND owner = CreateWindowEx(0, "TvxAccessibilityBenchOwner", "Bench", WS_POPUP, 0, 0, 400, 400, nullptr, 0);
  HWND list = CreateWindowEx(0, kListBoxClass, "", WS_CHILD | WS_VISIBLE, 10, 10, 300, 300, owner, 1);
  for (int i = 0; i < n; ++i)
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("Stream " + std::to_string(100000 + i)).c_str()));
  SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(n / 2));
  const accessibility::NodeId node{list};
  bench::GrowthTimer timer(state, "accessibility: walk a list's entries", n);
  for (auto _ : state) {
    int selected = 0;
    const int count = accessibility::ChildCount(node);
    for (int i = 0; i < count; ++i) {
      auto child = accessibility::ChildAt(node, i);
      accessibility::NodeInfo info = accessibility::Describe(*child);
      selected += (info.states & accessibility::kSelected) != 0;
      benchmark::DoNotOptimize(accessibility::IndexInParent(*child));
      benchmark::DoNotOptimize(accessibility::ExtentsOf(*child));
    }
    if (count != n || selected != 1) state.SkipWithError("the walk saw another list");
  }
  timer.done();
  DestroyWindow(owner);
}

BENCHMARK(BM_WalkAList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
