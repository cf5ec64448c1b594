// "Tarvel.ver" of n and 10 n lines: reading it, and the whole cost basis dialog shown headless and
// closed by a script. The complexity line says how the cost grows with the file's size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "product/cost_basis_file.h"
#include "tvx/automation.h"
#include "tvxdlg32.h"

namespace {

// A scratch installation whose cost basis file has this many regional lines.
class Installation {
 public:
  explicit Installation(int lines) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tvx-bench-costbasis-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    std::ofstream ver(file());
    ver << "COSTBASE: 1Q 2020\r\nHEADING:Region    Currency  Basis\r\n";
    const char* regions[] = {"USA", "UK", "EU", "ME", "JAPAN", "OTHER"};
    for (int i = 0; i < lines; ++i) ver << regions[i % 6] << ":Region " << i << "  USD       1Q 2020\r\n";
    std::ofstream(dir_ + "/settings.ini") << "[product]\nname = TVX\n[install]\nSourceDir = " << dir_ << "\n";
    setenv("TVX_SETTINGS", (dir_ + "/settings.ini").c_str(), 1);
    setenv("TVX_PRESENTER", "headless", 1);
  }
  ~Installation() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string file() const { return dir_ + "/Tarvel.ver"; }

 private:
  std::string dir_;
};

void BM_ReadCostBasisFile(benchmark::State& state) {
  Installation inst(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    tvx::CostBasisTexts texts;
    if (!tvx::ReadCostBasisFile(inst.file(), texts)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(texts.data_list.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadCostBasisFile)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_CostBasisDialog(benchmark::State& state) {
  Installation inst(static_cast<int>(state.range(0)));
  InitTracerDLL(0);
  static const char script[] = "dialog \"Show Cost Basis\"\nexpect 1181 text \"Cost Basis:  1Q 2020\"\nkey Enter\n";
  for (auto _ : state) {
    tvx_auto_begin(script, sizeof script - 1);
    if (tvx_dlgs_costbasis(nullptr) != 1) state.SkipWithError("the dialog was not shown");
    if (tvx_auto_end() != 0) state.SkipWithError("the script failed");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CostBasisDialog)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
