// A message box of one long word: laying it out (wrapping the word between characters) must be
// linear in the text; the goal is under 100 ms for a 10 MB word.
#include <benchmark/benchmark.h>

#include <string>

#include "growth.h"
#include "platform/user/message_box_layout.h"

namespace tvx {
namespace {

void BM_MessageBoxOneWord(benchmark::State& state) {
  const std::string word(static_cast<std::size_t>(state.range(0)), 'x');
  MessageBoxInfo box;
  box.text = word;
  box.caption = "Long";
  box.buttons = {{IDOK, "OK"}};
  box.default_id = IDOK;
  const RECT desktop{0, 0, 1280, 1024};
  MakeMessageBoxTemplate(box, desktop);  // fonts are realised once
  bench::GrowthTimer timer(state, "message box of one word", static_cast<double>(word.size()));
  for (auto _ : state) benchmark::DoNotOptimize(MakeMessageBoxTemplate(box, desktop));
  timer.done();
}
BENCHMARK(BM_MessageBoxOneWord)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
