// List handles at the sizes of large hosts: a million appends, and a walk by position over them.
// Goal: each under 100 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tvx/lists.h"

namespace {

// Measures the list handles through their public functions: building a list, reading it back by
// index, and assigning one CStrList to another. The two handle cases share fill, which stores each
// text with its own index as the value. Each handle made by list2_create is released with
// list2_delete outside the measured time.
constexpr int kItems = 1'000'000;

// Texts made once, so that the timings are those of the list.
const std::vector<std::string>& texts() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> v;
    v.reserve(kItems);
    for (int i = 0; i < kItems; ++i) v.push_back("/projects/report-" + std::to_string(i) + ".tra");
    return v;
  }();
  return all;
}

void fill(tvx_list2_handle l) {
  const auto& t = texts();
  for (int i = 0; i < kItems; ++i) list2_append_to_end(l, t[static_cast<std::size_t>(i)].c_str(), i);
}

void BM_AppendToEnd(benchmark::State& state) {
  // Builds the shared texts before the loop; otherwise the first timed fill would pay for them.
  texts();
  for (auto _ : state) {
    tvx_list2_handle l = list2_create();
    fill(l);
    benchmark::DoNotOptimize(list2_length(l));
    state.PauseTiming();
    list2_delete(l);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_AppendToEnd)->Unit(benchmark::kMillisecond);

void BM_WalkByPosition(benchmark::State& state) {
  tvx_list2_handle l = list2_create();
  fill(l);
  for (auto _ : state) {
    // The values add up to 499,999,500,000, too large for 32 bits.
    long long sum = 0;
    const int32_t n = list2_length(l);
    for (int32_t i = 0; i < n; ++i) {
      long long v = 0;
      benchmark::DoNotOptimize(list2_get_item(l, i, &v));
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kItems);
  list2_delete(l);
}
BENCHMARK(BM_WalkByPosition)->Unit(benchmark::kMillisecond);

void BM_StrListCopy(benchmark::State& state) {
  CStrList source;
  for (int i = 0; i < kItems; ++i) source.AddItem("AREA", static_cast<unsigned long long>(i));
  for (auto _ : state) {
    // The copy is made and destroyed inside the loop, so the time covers the assignment and the
    // release of its items.
    CStrList copy;
    copy = source;
    benchmark::DoNotOptimize(copy.GetLength());
  }
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_StrListCopy)->Unit(benchmark::kMillisecond);

}  // namespace
