// The project and file dialogs with inputs a user controls, each at two sizes ten times apart,
// headless and answered by a script: the names in use of a new file, the properties and imports
// of a project, the entries of a catalogue, a description's length, the files of a folder.
// The reported complexity must not exceed n log n.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/growth.h"
#include "projects/property_row.h"
#include "tvx/automation.h"
#include "tvxdlg32.h"

namespace {

namespace fs = std::filesystem;

// An installation in a temporary directory: the project archive with a standard basis
// catalogue of as many entries as asked, and a folder of files for the chooser.
struct Installation {
  fs::path root;
  Installation() {
    std::string pattern = (fs::temp_directory_path() / "tvx-bench-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    fs::create_directories(root / "archive");
    fs::create_directories(root / "files");
    std::ofstream(root / "settings.ini") << "[install]\nProjectArchiveDir = archive\nWorkingDir = files\n";
    setenv("TVX_SETTINGS", (root / "settings.ini").c_str(), 1);
    setenv("TVX_PRESENTER", "headless", 1);
    InitTracerDLL(0);
  }
  ~Installation() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void catalogue(int entries) const {
    std::ofstream out(root / "archive" / "STDBASIS.OBI");
    out << "# tvx catalogue 1\n[Standard Basis Files]\n";
    for (int i = 0; i < entries; ++i) out << "STD" << i << " = Standard basis number " << i << " of the plant\n";
  }
  void files(int count) const {
    std::error_code ec;
    fs::remove_all(root / "files", ec);
    fs::create_directories(root / "files");
    for (int i = 0; i < count; ++i) std::ofstream(root / "files" / ("report" + std::to_string((i * 7919) % count) + ".tra"));
  }
};

Installation& installation() {
  static Installation inst;
  return inst;
}

template <class Call>
void scripted(const char* script, Call call) {
  tvx_auto_begin(script, std::strlen(script));
  benchmark::DoNotOptimize(call());
  tvx_auto_end();
}

void BM_SaveAsNamesInUse(benchmark::State& state) {
  installation();
  std::string current;
  for (int64_t i = 0; i < state.range(0); ++i) current += "MAP" + std::to_string((i * 7919) % state.range(0)) + "\n";
  for (auto _ : state) {
    char name[9];
    // A name in use is refused, then a new one taken (kind 12: no catalogue is written).
    scripted("type 1106 \"MAP1\"\nkey Enter\nmsgbox OK\nkey Home\nkey Shift+End\ntype 1106 \"NEW\"\nkey Enter\n",
             [&] { return tvx_dlgs_saveas_descr(nullptr, current.c_str(), name, "", 12); });
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveAsNamesInUse)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

// The properties dialog with rows that each name an entry of the standard basis catalogue,
// grown in both: the rows over a catalogue of 10,000 entries, and the catalogue's entries under
// 1,000 rows. Each must grow linearly, never as rows times entries.
void edit_project_properties(benchmark::State& state, int64_t rows, int entries, const char* name, double size) {
  installation().catalogue(entries);
  std::vector<std::string> names;
  for (int64_t i = 0; i < rows; ++i) names.push_back("std" + std::to_string((i * 7919) % entries));
  std::vector<ProjectPropertyItem> items;
  for (const std::string& n : names) items.push_back({3, n.c_str()});
  tvx::bench::GrowthTimer timer(state, name, size);
  for (auto _ : state)
    scripted("key End\nkey Enter\n", [&] {
      return tvx_dlgs_edit_project(nullptr, "Bench", items.data(), static_cast<int32_t>(items.size()), 0);
    });
  timer.done();
  state.SetComplexityN(static_cast<int64_t>(size));
}

void BM_EditProjectPropertiesRows(benchmark::State& state) {
  edit_project_properties(state, state.range(0), 10000, "project properties rows over 10,000 entries",
                          static_cast<double>(state.range(0)));
}
BENCHMARK(BM_EditProjectPropertiesRows)->Arg(100)->Arg(1000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_EditProjectPropertiesEntries(benchmark::State& state) {
  edit_project_properties(state, 1000, static_cast<int>(state.range(0)), "project properties entries under 1,000 rows",
                          static_cast<double>(state.range(0)));
}
BENCHMARK(BM_EditProjectPropertiesEntries)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_PropertyLookupCatalogueEntries(benchmark::State& state) {
  installation().catalogue(static_cast<int>(state.range(0)));
  const std::string last = "STD" + std::to_string(state.range(0) - 1);
  for (auto _ : state) benchmark::DoNotOptimize(tvx::PropertyRow({3, last.c_str()}, 0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PropertyLookupCatalogueEntries)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMicrosecond);

void BM_EditImports(benchmark::State& state) {
  installation();
  std::vector<std::string> names, descriptions;
  for (int64_t i = 0; i < state.range(0); ++i) {
    names.push_back("Import " + std::to_string((i * 7919) % state.range(0)));
    descriptions.push_back("Section " + std::to_string(i) + "\nfrom the simulator");
  }
  std::vector<ImportItem> items;
  for (std::size_t i = 0; i < names.size(); ++i) items.push_back({names[i].c_str(), descriptions[i].c_str()});
  for (auto _ : state) {
    char selected[32];
    // The last row chosen (its description found), then Delete.
    scripted("key End\nclick 1011\n", [&] {
      return tvx_dlgs_edit_imports(nullptr, "Bench", items.data(), static_cast<int32_t>(items.size()), selected);
    });
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EditImports)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_ShortDescription(benchmark::State& state) {
  const std::string text(static_cast<std::size_t>(state.range(0)), 'd');
  for (auto _ : state) benchmark::DoNotOptimize(tvx::ShortDescription(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ShortDescription)->Arg(100000)->Arg(1000000)->Complexity()->Unit(benchmark::kMicrosecond);

void BM_FileChooserFolder(benchmark::State& state) {
  installation().files(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    char path[260];
    scripted("file \"chosen.tra\"\n", [&] { return tvx_dlgs_filedlg(nullptr, 0, "tra", nullptr, path); });
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FileChooserFolder)->Arg(1000)->Arg(10000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
