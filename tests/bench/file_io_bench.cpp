// The atomic writer and the installation-file lookup as the inputs grow ten times: a locked update
// of a file of 1 MB and 10 MB (read, edit, write, sync, rename), a commit in a directory of 1,000
// and 10,000 other files (the scan for stale temporary files), and a file found ignoring case
// among 1,000 and 10,000 entries. Each cost must grow no faster than its input.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/file_io.h"
#include "services/installed_files.h"

namespace {

struct ScratchDir {
  ScratchDir() {
    std::string p = (std::filesystem::temp_directory_path() / "tvx-bench-files-XXXXXX").string();
    if (::mkdtemp(p.data())) path = p;
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  void fill(int entries) const {
    for (int i = 0; i < entries; ++i) std::ofstream(path + "/entry-" + std::to_string(i) + ".dat");
  }
  std::string path;
};

void BM_UpdateFile(benchmark::State& state) {
  ScratchDir dir;
  const std::string file = dir.path + "/profile.ini";
  tvx::files::replace_file(file, std::string(static_cast<std::size_t>(state.range(0)), 'x'));
  for (auto _ : state) {
    const bool ok = tvx::files::update_file(file, [](const std::string& text) -> std::optional<std::string> {
      std::string next = text;
      next[0] = next[0] == 'x' ? 'y' : 'x';
      return next;
    }).written;
    if (!ok) state.SkipWithError("update failed");
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateFile)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_CommitAmongOtherFiles(benchmark::State& state) {
  ScratchDir dir;
  dir.fill(static_cast<int>(state.range(0)));
  const std::string file = dir.path + "/STDBASIS.OBI";
  for (auto _ : state)
    if (!tvx::files::replace_file(file, "entry\n")) state.SkipWithError("commit failed");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CommitAmongOtherFiles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FindFileIgnoringCase(benchmark::State& state) {
  ScratchDir dir;
  dir.fill(static_cast<int>(state.range(0)));
  std::ofstream(dir.path + "/COSTCOA.DAT");
  for (auto _ : state) {
    auto found = tvx::install::find_file(dir.path, "costcoa.dat");
    if (!found) state.SkipWithError("not found");
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindFileIgnoringCase)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
