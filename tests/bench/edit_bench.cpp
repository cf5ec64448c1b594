// Goals of the edit control with a large text (50 MB in lines of 80 characters):
// taking the text (WM_SETTEXT) under 200 ms; EM_LINEFROMCHAR and EM_GETLINE at any line under
// 10 microseconds; typing into the text keeps the line index without rebuilding it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "platform/present/headless/headless_presenter.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/window_system.h"

namespace tvx {
namespace {

const std::string& big_text() {
  static const std::string text = [] {
    constexpr std::size_t kBytes = 50u << 20;
    std::string line(78, 'x');
    std::string s;
    s.reserve(kBytes + 80);
    for (std::size_t n = 0; s.size() < kBytes; ++n) {
      std::string number = std::to_string(n);
      std::memcpy(line.data(), number.data(), number.size());
      s += line;
      s += "\r\n";
    }
    return s;
  }();
  return text;
}

// A multi-line edit in a headless window, holding the big text.
class BigEdit {
 public:
  BigEdit() {
    if (!has_presenter()) set_presenter(std::make_unique<HeadlessPresenter>());
    owner_ = CreateWindowEx(0, kStaticClass, "", WS_POPUP, 0, 0, 400, 300, nullptr, 0);
    edit_ = CreateWindowEx(0, kEditClass, "", WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 0, 0, 380, 280,
                           owner_, 1);
  }
  ~BigEdit() { DestroyWindow(owner_); }
  HWND edit() const { return edit_; }
  void fill() { SendMessage(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(big_text().c_str())); }

 private:
  HWND owner_ = nullptr;
  HWND edit_ = nullptr;
};

void BM_SetText50MB(benchmark::State& state) {
  BigEdit e;
  big_text();
  for (auto _ : state) e.fill();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * big_text().size()));
}
BENCHMARK(BM_SetText50MB)->Unit(benchmark::kMillisecond);

void BM_LineFromChar(benchmark::State& state) {
  BigEdit e;
  e.fill();
  std::mt19937_64 rng(7);
  std::size_t size = big_text().size();
  for (auto _ : state) {
    WPARAM pos = rng() % size;
    benchmark::DoNotOptimize(SendMessage(e.edit(), EM_LINEFROMCHAR, pos));
  }
}
BENCHMARK(BM_LineFromChar)->Unit(benchmark::kMicrosecond);

void BM_GetLine(benchmark::State& state) {
  BigEdit e;
  e.fill();
  std::mt19937_64 rng(11);
  auto lines = static_cast<std::size_t>(SendMessage(e.edit(), EM_GETLINECOUNT));
  char buffer[512];
  for (auto _ : state) {
    WORD capacity = sizeof buffer;
    std::memcpy(buffer, &capacity, sizeof capacity);
    benchmark::DoNotOptimize(SendMessage(e.edit(), EM_GETLINE, rng() % lines, reinterpret_cast<LPARAM>(buffer)));
  }
}
BENCHMARK(BM_GetLine)->Unit(benchmark::kMicrosecond);

// Replacing a character near the start moves every later line start: the cost of one keystroke.
void BM_ReplaceNearTheStart(benchmark::State& state) {
  BigEdit e;
  e.fill();
  SendMessage(e.edit(), EM_SETREADONLY, FALSE);
  SendMessage(e.edit(), EM_LIMITTEXT, 0);
  for (auto _ : state) {
    SendMessage(e.edit(), EM_SETSEL, 10, 11);
    SendMessage(e.edit(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("y"));
  }
}
BENCHMARK(BM_ReplaceNearTheStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
