// Goals of text in every script: measuring 1 MB of mixed-script text (Latin, Greek, Japanese,
// Arabic, Hebrew, combining marks, emoji) in lines as dialogs and lists hold them under 50 ms, and
// no faster than linear growth to 10 MB; the same for drawing the lines on an image and for
// carets (the clusters of each line).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/cairo_dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/font_metrics.h"

namespace tvx {
namespace {

const char* const kPieces[] = {
    "Pompe P-101 — 10 € ", "日本語テキスト ", "العربية ", "עברית ", "Ελληνικά ", "e\xCC\x81t\xC3\xA9 ",
    "😀 ", "Kosten 1.234,50 ", "\xD0\x9D\xD0\xB0\xD1\x81\xD0\xBE\xD1\x81 ",
};

// Lines of about 100 bytes mixing every script, megabytes of them.
const std::vector<std::string>& lines(int megabytes) {
  static std::map<int, std::vector<std::string>> made;
  auto& out = made[megabytes];
  if (!out.empty()) return out;
  std::size_t total = 0, k = 0;
  while (total < static_cast<std::size_t>(megabytes) << 20) {
    std::string line;
    while (line.size() < 100) line += kPieces[k++ % std::size(kPieces)];
    total += line.size();
    out.push_back(std::move(line));
  }
  return out;
}

// Kept to the very end of the program, where the growth is printed.
std::map<std::string, std::map<int, double>>& timings() {
  static auto* t = new std::map<std::string, std::map<int, double>>();
  return *t;
}

// How the cost grows from 1 MB to 10 MB, printed when the program ends.
struct GrowthReport {
  ~GrowthReport() {
    for (const auto& [name, by_size] : timings()) {
      if (by_size.count(1) == 0 || by_size.count(10) == 0) continue;
      std::printf("%s: 1 MB %.1f ms, 10 MB %.1f ms, growth x%.1f for x10 the text\n", name.c_str(), by_size.at(1),
                  by_size.at(10), by_size.at(10) / by_size.at(1));
    }
  }
} report;

class TextFixture {
 public:
  TextFixture() : dc_(gdi::CairoDC::create_image(1200, 40)), font_(gdi::LogFont{.height = -11, .face_name = "MS Sans Serif"}) {
    dc_->select_font(&font_);
  }
  gdi::CairoDC& dc() { return *dc_; }
  const gdi::LogFont& log_font() const { return font_.log_font(); }

 private:
  std::unique_ptr<gdi::CairoDC> dc_;
  gdi::Font font_;
};

template <class Step>
void timed(benchmark::State& state, const char* name, Step step) {
  std::int64_t rounds = 0;
  const int mb = static_cast<int>(state.range(0));
  const auto& text = lines(mb);
  TextFixture f;
  for (const std::string& l : text) step(f, l);  // fallback faces taken up once, as in a running program
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    long sum = 0;
    for (const std::string& l : text) sum += step(f, l);
    benchmark::DoNotOptimize(sum);
    // The quickest round: the machine's other work only ever adds to a round.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    auto [slot, fresh] = timings()[name].emplace(mb, ms);
    if (!fresh) slot->second = std::min(slot->second, ms);
    ++rounds;
  }
  state.SetBytesProcessed(rounds * (static_cast<std::int64_t>(mb) << 20));
}

void BM_MeasureMixedScript(benchmark::State& state) {
  timed(state, "measure", [](TextFixture& f, const std::string& l) { return f.dc().get_text_extent(l).cx; });
}
BENCHMARK(BM_MeasureMixedScript)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DrawMixedScript(benchmark::State& state) {
  timed(state, "draw", [](TextFixture& f, const std::string& l) { return f.dc().text_out(0, 0, l); });
}
BENCHMARK(BM_DrawMixedScript)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_CaretClustersMixedScript(benchmark::State& state) {
  timed(state, "carets", [](TextFixture& f, const std::string& l) {
    return static_cast<int>(gdi::font_metrics_source().clusters(f.log_font(), l).size());
  });
}
BENCHMARK(BM_CaretClustersMixedScript)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
