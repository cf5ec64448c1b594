// The reporting assistant with templates of many entries and a long list of templates: the
// template page opening a template in the editor (read, listed, the first entry shown), New Entry,
// Delete Entry and an entry committed at the end of a long template. Each runs at two sizes ten
// times apart; the fitted growth and the cost per entry are printed (flat per-entry costs mean
// linear growth). The goal: a template of 100,000 entries opens in under 200 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "support/script_session.h"
#include "tvx/lists.h"
#include "tvxdlg32.h"

namespace {

using tvx::testing::ScratchDir;
using tvx::testing::ScriptSession;
using tvx::testing::TestInstallation;

std::string TemplateText(int entries) {
  std::string text = "Reporting Assistant Template";
  for (int i = 0; i < entries; ++i) {
    const int column = i % 250 + 1;
    text += "\r\nEntry " + std::to_string(i) + " Total Installed Cost|";
    text += i % 3 == 0 ? std::to_string(column) + "|_RUN_||||"
                       : std::to_string(column) + "||CashFlow.ics|AB|" + std::to_string(i % 10000 + 1) + "|";
  }
  return text;
}

// One call of the assistant over templates, answered by the script; cancelled, so nothing is
// written and each iteration starts from the same files.
class Assistant {
 public:
  Assistant(int entries, int templates) {
    path_ = installation_.dir().write("big.tra", TemplateText(entries));
    for (int i = 1; i < templates; ++i)
      list2_append_to_end(templates_, installation_.dir().file("more-" + std::to_string(i) + ".tra").c_str(), 0);
    list2_append_to_end(templates_, path_.c_str(), 0);
    list2_append_to_end(reports_, "", 0);
    list2_append_to_end(report_templates_, "", 0);
  }
  ~Assistant() {
    list2_delete(templates_);
    list2_delete(reports_);
    list2_delete(report_templates_);
  }
  bool run(const std::string& actions) {
    const std::string script = "key Ctrl+Tab\n" + actions + "click 2\n";
    ScriptSession s(script);
    tvx_dlgs_edit_repasst(nullptr, reports_, report_templates_, templates_, "");
    return s.end() == 0;
  }

 private:
  TestInstallation installation_;
  std::string path_;
  tvx_list2_handle templates_ = list2_create();
  tvx_list2_handle reports_ = list2_create();
  tvx_list2_handle report_templates_ = list2_create();
};

void Run(benchmark::State& state, int entries, int templates, const std::string& actions) {
  Assistant assistant(entries, templates);
  for (auto _ : state)
    if (!assistant.run(actions)) state.SkipWithError(ScriptSession::last_error().c_str());
  state.SetComplexityN(state.range(0));
  // Seconds per item (entry or template): the same at both sizes when the cost grows linearly.
  state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The sorted list box puts big.tra first, so it is the template that opens.
void BM_OpenTemplateOfEntries(benchmark::State& state) { Run(state, static_cast<int>(state.range(0)), 1, ""); }
void BM_NewEntryInTemplateOfEntries(benchmark::State& state) {
  Run(state, static_cast<int>(state.range(0)), 1, "click 1013\n");
}
void BM_DeleteEntryInTemplateOfEntries(benchmark::State& state) {
  Run(state, static_cast<int>(state.range(0)), 1, "click 1011\n");
}
// The last entry selected, its label retyped and left: a commit at the end of the lists.
void BM_CommitLastEntryOfEntries(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  Run(state, entries, 1, "select 1139 item " + std::to_string(entries - 1) + "\ntype 1140 \"x\"\nkey Tab\n");
}
// The host's list of known templates, each a row of the template list box.
void BM_OpenWithKnownTemplates(benchmark::State& state) { Run(state, 10, static_cast<int>(state.range(0)), ""); }

BENCHMARK(BM_OpenTemplateOfEntries)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_NewEntryInTemplateOfEntries)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_DeleteEntryInTemplateOfEntries)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_CommitLastEntryOfEntries)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_OpenWithKnownTemplates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
