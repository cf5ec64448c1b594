// Goals: a selection list of 10,000 names opens in under 50 ms and one of 100,000 in under 500 ms;
// a category file of 100,000 lines is listed in under 100 ms. Each runs headless at two sizes ten
// times apart; the fitted complexity (the _BigO line) and the cost per item show how it grows.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tvx/automation.h"
#include "tvx/lists.h"
#include "tvxdlg32.h"

namespace {

void headless() { setenv("TVX_PRESENTER", "headless", 1); }

// The cost per item, as a counter beside the time.
void per_item(benchmark::State& state, long items) {
  state.SetComplexityN(items);
  // Seconds per item and iteration.
  state.counters["per_item"] = benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate |
                                                                                benchmark::Counter::kInvert);
}

CStrList names(long n, unsigned long long value) {
  CStrList list;
  for (long i = 0; i < n; ++i) list.AddItem(("Area U-" + std::to_string(100000 + i) + " of the plant").c_str(), value);
  return list;
}

// The list opened, filled and cancelled.
void BM_SelectionListOpens(benchmark::State& state) {
  headless();
  const CStrList items = names(state.range(0), 0);
  static const char script[] = "click 2\n";
  for (auto _ : state) {
    CStrList in = items, out;
    tvx_auto_begin(script, sizeof script - 1);
    benchmark::DoNotOptimize(tvx_dlgs_show_list_merge(nullptr, CtvString("P"), CtvString("S"), &in, &out, 37));
    tvx_auto_end();
  }
  per_item(state, state.range(0));
}
BENCHMARK(BM_SelectionListOpens)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Every item marked and returned by OK (a mode without a limit).
void BM_SelectionListReturnsEveryMark(benchmark::State& state) {
  headless();
  const CStrList items = names(state.range(0), 1);
  static const char script[] = "click 1\n";
  for (auto _ : state) {
    CStrList in = items, out;
    tvx_auto_begin(script, sizeof script - 1);
    benchmark::DoNotOptimize(tvx_dlgs_show_list_merge(nullptr, CtvString(), CtvString(), &in, &out, 0));
    tvx_auto_end();
  }
  per_item(state, state.range(0));
}
BENCHMARK(BM_SelectionListReturnsEveryMark)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// A new component among many areas: the list filled and the area passed in found.
void BM_NewComponentAmongAreas(benchmark::State& state) {
  headless();
  CStrList areas = names(state.range(0), 0);
  const std::string last = "Area U-" + std::to_string(100000 + state.range(0) - 1) + " of the plant";
  static const char script[] = "type 1143 \"D\"\nkey Enter\n";
  for (auto _ : state) {
    char description[26] = "", tag[13] = "", area[64] = "";
    last.copy(area, sizeof area - 1);
    tvx_auto_begin(script, sizeof script - 1);
    benchmark::DoNotOptimize(tvx_dlgs_drop_comp(nullptr, "Pump", description, tag, &areas, area));
    tvx_auto_end();
  }
  per_item(state, state.range(0));
}
BENCHMARK(BM_NewComponentAmongAreas)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// An installation whose category file has the number of lines asked for.
class CategoryInstallation {
 public:
  explicit CategoryInstallation(long lines) {
    dir_ = (std::filesystem::temp_directory_path() / ("tvx-bench-coa-" + std::to_string(lines))).string();
    std::filesystem::create_directories(dir_);
    std::ofstream file(dir_ + "/costcoa.dat", std::ios::binary | std::ios::trunc);
    char line[64];
    for (long i = 0; i < lines; ++i) {
      const long code = 100 + i % 200;  // codes 100 to 299: nothing ends the list early
      std::snprintf(line, sizeof line, "COA  %03ld Equipment category %-12ld\r\n", code, i);
      file << line;
    }
    std::ofstream(dir_ + "/settings.ini") << "[install]\nSourceDir = " << dir_ << "\nHelpDir = " << dir_ << "\n";
    setenv("TVX_SETTINGS", (dir_ + "/settings.ini").c_str(), 1);
    InitTracerDLL(0);
  }
  ~CategoryInstallation() {
    unsetenv("TVX_SETTINGS");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
};

// The category file read and listed, then the dialog closed.
void BM_CategoryFileListed(benchmark::State& state) {
  headless();
  CategoryInstallation installation(state.range(0));
  static const char script[] = "close\n";
  for (auto _ : state) {
    tvx_auto_begin(script, sizeof script - 1);
    benchmark::DoNotOptimize(tvx_dlgs_select_coa(nullptr, "Pump"));
    tvx_auto_end();
  }
  per_item(state, state.range(0));
}
BENCHMARK(BM_CategoryFileListed)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The last category chosen: the file read twice, the second time to its end.
void BM_CategoryChosenFromTheEnd(benchmark::State& state) {
  headless();
  CategoryInstallation installation(state.range(0));
  static const char script[] = "key End\nkey Enter\n";
  for (auto _ : state) {
    tvx_auto_begin(script, sizeof script - 1);
    benchmark::DoNotOptimize(tvx_dlgs_select_coa(nullptr, "Pump"));
    tvx_auto_end();
  }
  per_item(state, state.range(0));
}
BENCHMARK(BM_CategoryChosenFromTheEnd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
