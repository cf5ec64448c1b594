// How the list box's item store grows as items are added: at the end (a list filled without
// sorting), in order into a sorted list, and scrambled into a sorted list, at 10,000, 100,000 and
// 1,000,000 items. The block counts are kept up to date on every block split, so each step of
// ten should cost a little more than ten times the last, never a hundred.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/growth.h"
#include "platform/user/controls/list_items.h"

namespace tvx {
namespace {

std::vector<std::string> names(size_t count, bool scrambled) {
  std::vector<std::string> out;
  out.reserve(count);
  unsigned seed = 2024;
  for (size_t i = 0; i < count; ++i) {
    seed = seed * 1103515245u + 12345u;
    out.push_back(scrambled ? "Component " + std::to_string(seed % 10000000) + " of area " + std::to_string(i % 97)
                            : "Line " + std::to_string(10000000 + i));
  }
  return out;
}

enum class Adding { kAtEnd, kSortedInOrder, kSortedScrambled };

void add_items(benchmark::State& state, Adding how, const char* name) {
  auto count = static_cast<size_t>(state.range(0));
  auto texts = names(count, how == Adding::kSortedScrambled);
  bench::GrowthTimer timer(state, name, static_cast<double>(count));
  for (auto _ : state) {
    auto items = std::make_unique<ListItems>();
    for (const auto& t : texts) {
      size_t at = how == Adding::kAtEnd ? items->size() : items->sorted_position(t);
      items->insert(at, ListItem{t});
    }
    benchmark::DoNotOptimize(items->size());
    state.PauseTiming();
    items.reset();
    state.ResumeTiming();
  }
  timer.done();
  state.counters["per_item_ns"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ListItemsAddAtEnd(benchmark::State& s) { add_items(s, Adding::kAtEnd, "list items added at the end"); }
void BM_ListItemsAddSortedInOrder(benchmark::State& s) {
  add_items(s, Adding::kSortedInOrder, "list items added in order to a sorted list");
}
void BM_ListItemsAddSortedScrambled(benchmark::State& s) {
  add_items(s, Adding::kSortedScrambled, "list items added scrambled to a sorted list");
}
BENCHMARK(BM_ListItemsAddAtEnd)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListItemsAddSortedInOrder)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListItemsAddSortedScrambled)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
