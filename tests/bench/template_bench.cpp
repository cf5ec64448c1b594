// Reading and writing a template of 100,000 entries; the goal is under 100 ms for each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "reporting/template_file.h"

namespace {

constexpr int kEntries = 100000;

using Template = tvx::TemplateEntries;

std::string ScratchPath() {
  std::string p = (std::filesystem::temp_directory_path() / "tvx-bench-template-XXXXXX").string();
  // mkstemp replaces the XXXXXX in p with a unique suffix and creates the empty file. The
  // descriptor is closed at once because the benchmarks need the name alone, and each caller
  // removes the file when it is done.
  int fd = ::mkstemp(p.data());
  if (fd >= 0) ::close(fd);
  return p;
}

void Fill(Template& t) {
  for (int i = 0; i < kEntries; ++i) {
    // Columns run from 1 to 250 and start again. Every third entry is a _RUN_ line and the others
    // name a file: i = 0 gives "1|_RUN_||||", i = 1 gives "2||CashFlow.ics|AB|2|".
    const int column = i % 250 + 1;
    const std::string label = "Entry " + std::to_string(i) + " Total Installed Cost";
    const std::string definition = i % 3 == 0 ? std::to_string(column) + "|_RUN_||||"
                                              : std::to_string(column) + "||CashFlow.ics|AB|" +
                                                    std::to_string(i % 10000 + 1) + "|";
    t.append(tvx::TemplateEntry{label, definition});
  }
}

void BM_WriteTemplate100k(benchmark::State& state) {
  Template t;
  Fill(t);
  const std::string path = ScratchPath();
  for (auto _ : state) {
    if (tvx::WriteTemplateFile(path, t) != 1) state.SkipWithError("write failed");
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteTemplate100k)->Unit(benchmark::kMillisecond);

void BM_ReadTemplate100k(benchmark::State& state) {
  const std::string path = ScratchPath();
  {
    // The inner scope frees the entries used for writing before the measured loop starts.
    Template t;
    Fill(t);
    tvx::WriteTemplateFile(path, t);
  }
  // An optional lets emplace() destroy the previous round's entries and build an empty set while
  // the clock is stopped.
  std::optional<Template> t;
  for (auto _ : state) {
    state.PauseTiming();  // making and freeing the entries is not part of reading
    t.emplace();
    state.ResumeTiming();
    if (!tvx::ReadTemplateFile(path, *t)) state.SkipWithError("read failed");
    if (t->size() != kEntries) state.SkipWithError("entries lost");
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadTemplate100k)->Unit(benchmark::kMillisecond);

}  // namespace
