// How the list box's item store grows as items are added: at the end (a list filled without
// sorting) and in order into a sorted list at 10,000, 100,000 and 1,000,000 items, and scrambled
// into a sorted list at 1,000,000, 3,000,000 and 10,000,000, where a split that moved every later
// block would show. Each step should cost a little more than the step in size (n log n), never
// its square.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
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
// The same scrambled names into a std::multiset under the same order: the textbook n log n
// structure, whose growth (memory that outgrows the caches included) is the one to compare with.
void BM_MultisetAddScrambled(benchmark::State& state) {
  auto count = static_cast<size_t>(state.range(0));
  auto texts = names(count, true);
  struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const { return CompareNoCase(a, b) < 0; }
  };
  bench::GrowthTimer timer(state, "std::multiset of the scrambled names (for comparison)", static_cast<double>(count));
  for (auto _ : state) {
    auto set = std::make_unique<std::multiset<std::string, NoCase>>();
    for (const auto& t : texts) set->insert(t);
    benchmark::DoNotOptimize(set->size());
    state.PauseTiming();
    set.reset();
    state.ResumeTiming();
  }
  timer.done();
}

BENCHMARK(BM_ListItemsAddAtEnd)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListItemsAddSortedInOrder)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListItemsAddSortedScrambled)->Arg(1000000)->Arg(3000000)->Arg(10000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultisetAddScrambled)->Arg(1000000)->Arg(3000000)->Arg(10000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
