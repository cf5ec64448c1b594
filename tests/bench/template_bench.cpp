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

// Owns both list handles and deletes them with itself, so pass it by reference: a copy would
// delete the same two lists again.
struct Template {
  tvx_list2_handle labels = list2_create();
  tvx_list2_handle definitions = list2_create();
  ~Template() {
    list2_delete(labels);
    list2_delete(definitions);
  }
};

// mkstemp fills in the X's in place and creates the file empty; only the name is kept, and the
// caller removes the file.
std::string ScratchPath() {
  std::string p = (std::filesystem::temp_directory_path() / "tvx-bench-template-XXXXXX").string();
  int fd = ::mkstemp(p.data());
  if (fd >= 0) ::close(fd);
  return p;
}

void Fill(Template& t) {
  for (int i = 0; i < kEntries; ++i) {
    // Columns cycle from 1 to 250: entry 249 gets 250 and entry 250 gets 1 again.
    const int column = i % 250 + 1;
    const std::string label = "Entry " + std::to_string(i) + " Total Installed Cost";
    // Every third entry takes the short form: entry 3 gives "4|_RUN_||||", entry 4 gives
    // "5||CashFlow.ics|AB|5|".
    const std::string definition = i % 3 == 0 ? std::to_string(column) + "|_RUN_||||"
                                              : std::to_string(column) + "||CashFlow.ics|AB|" +
                                                    std::to_string(i % 10000 + 1) + "|";
    list2_append_to_end(t.labels, label.c_str(), column);
    list2_append_to_end(t.definitions, definition.c_str(), column);
  }
}

void BM_WriteTemplate100k(benchmark::State& state) {
  Template t;
  Fill(t);
  const std::string path = ScratchPath();
  for (auto _ : state) {
    // Each round writes to the same path, so it replaces a file that already exists.
    if (tvx::WriteTemplateFile(path, t.labels, t.definitions) != 1) state.SkipWithError("write failed");
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteTemplate100k)->Unit(benchmark::kMillisecond);

void BM_ReadTemplate100k(benchmark::State& state) {
  const std::string path = ScratchPath();
  {
    // This scope frees the source lists before the timed loop starts.
    Template t;
    Fill(t);
    tvx::WriteTemplateFile(path, t.labels, t.definitions);
  }
  std::optional<Template> t;
  for (auto _ : state) {
    state.PauseTiming();  // making and freeing the lists is not part of reading
    // Destroys the previous round's lists and creates empty ones, so the count checked below comes
    // from this read alone.
    t.emplace();
    state.ResumeTiming();
    if (!tvx::ReadTemplateFile(path, t->labels, t->definitions)) state.SkipWithError("read failed");
    if (list2_length(t->labels) != kEntries) state.SkipWithError("entries lost");
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadTemplate100k)->Unit(benchmark::kMillisecond);

}  // namespace
