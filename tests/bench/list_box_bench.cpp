// Goals: a sorted list box filled with 100,000 names in under 50 ms in all (scrambled or in
// order), and a string search over such a list in under 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/present/headless/headless_presenter.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/window_system.h"

namespace tvx {
namespace {

// Fills a real LBS_SORT list box through window messages, so message dispatch is part of the cost
// along with finding each item's place. The names are generated before the timed loop, and every
// fill pass gets a new window, since a second fill of the same list would start from 100,000
// items. The search case fills one list once and only reads it afterwards.
constexpr int kItems = 100000;

std::vector<std::string> scrambled_names() {
  std::vector<std::string> names;
  names.reserve(kItems);
  unsigned seed = 2024;
  for (int i = 0; i < kItems; ++i) {
    // Unsigned arithmetic wraps by definition, and the fixed seed gives the same order on every
    // run, so timings stay comparable.
    seed = seed * 1103515245u + 12345u;
    names.push_back("Component " + std::to_string(seed % 1000000) + " of area " + std::to_string(i % 97));
  }
  return names;
}

std::vector<std::string> ordered_names() {
  std::vector<std::string> names;
  names.reserve(kItems);
  for (int i = 0; i < kItems; ++i) names.push_back("Line " + std::to_string(1000000 + i));
  return names;
}

class ListWindow {
 public:
  ListWindow() {
    if (!has_presenter()) set_presenter(std::make_unique<HeadlessPresenter>());
    RegisterClass("TvxListBenchOwner", DefWindowProc);
    owner_ = CreateWindowEx(0, "TvxListBenchOwner", "Bench", WS_POPUP, 0, 0, 400, 400, nullptr, 0);
    DWORD style = WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_NOTIFY;
    list_ = CreateWindowEx(0, kListBoxClass, "", style, 10, 10, 300, 300, owner_, 1);
  }
  // Destroying the owner destroys its child list too.
  ~ListWindow() { DestroyWindow(owner_); }
  void fill(const std::vector<std::string>& names) const {
    for (const auto& n : names) SendMessage(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
  }
  HWND list() const { return list_; }

 private:
  HWND owner_ = nullptr;
  HWND list_ = nullptr;
};

void fill_benchmark(benchmark::State& state, const std::vector<std::string>& names) {
  for (auto _ : state) {
    state.PauseTiming();
    // Held by pointer so that both creation and destruction fall in the paused stretches.
    auto window = std::make_unique<ListWindow>();
    state.ResumeTiming();
    window->fill(names);
    state.PauseTiming();
    benchmark::DoNotOptimize(SendMessage(window->list(), LB_GETCOUNT, 0, 0));
    window.reset();
    state.ResumeTiming();
  }
}

void BM_SortedFillScrambled(benchmark::State& state) { fill_benchmark(state, scrambled_names()); }
BENCHMARK(BM_SortedFillScrambled)->Unit(benchmark::kMillisecond);

void BM_SortedFillInOrder(benchmark::State& state) { fill_benchmark(state, ordered_names()); }
BENCHMARK(BM_SortedFillInOrder)->Unit(benchmark::kMillisecond);

// A search that finds nothing reads every item once.
void BM_FindStringMissing(benchmark::State& state) {
  ListWindow window;
  window.fill(scrambled_names());
  // Neither text can match: the numbers stay below 1000000, so none begins with 99999999, and
  // every name ends in a digit, not x. Argument 1 picks the prefix search, 0 the exact one.
  const char* text = state.range(0) ? "component 99999999" : "Component 999999 of area 96x";
  UINT msg = state.range(0) ? LB_FINDSTRING : LB_FINDSTRINGEXACT;
  // A start index of -1 searches from the top of the list.
  for (auto _ : state)
    benchmark::DoNotOptimize(SendMessage(window.list(), msg, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
}
BENCHMARK(BM_FindStringMissing)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tvx
