// Wrapping 10 MB of remarks for the host; the goal is under 100 ms for each text.
#include <benchmark/benchmark.h>

#include <string>

#include "prompts/remarks_wrap.h"

namespace {

constexpr std::size_t kTextBytes = 10u << 20;

// Words of 1 to 12 letters, a line end now and then, as typed remarks are.
std::string Prose() {
  std::string text;
  text.reserve(kTextBytes + 64);
  for (unsigned n = 0; text.size() < kTextBytes; ++n) {
    text.append(1 + (n * 7) % 12, static_cast<char>('a' + n % 26));
    text += (n % 37 == 36) ? "\r\n" : " ";
  }
  return text;
}

// No space at all: every line is a hard break after a look back over 78 characters.
std::string NoSpaces() { return std::string(kTextBytes, 'x'); }

// Two-byte UTF-8 characters with spaces: every character goes through the code page.
std::string Accented() {
  std::string text;
  text.reserve(kTextBytes + 64);
  for (unsigned n = 0; text.size() < kTextBytes; ++n) {
    for (unsigned k = 0; k < 1 + n % 9; ++k) text += "\xC3\xA9";
    text += ' ';
  }
  return text;
}

void Wrap(benchmark::State& state, std::string (*make)()) {
  const std::string text = make();
  for (auto _ : state) {
    std::string out = tvx::WrapRemarks(text, tvx::chars::CodePage::Utf8);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

BENCHMARK_CAPTURE(Wrap, prose_10MB, Prose)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Wrap, no_spaces_10MB, NoSpaces)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Wrap, utf8_10MB, Accented)->Unit(benchmark::kMillisecond);

}  // namespace
