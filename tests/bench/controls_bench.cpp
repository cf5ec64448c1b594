// How the controls' platform rules grow with what the user gives them, each at two sizes ten times
// apart: a sorted list filled with texts that are equal but for case (each new one goes before
// its equals), a range selection over a long list, and a paste into a multi-line edit without
// ES_AUTOVSCROLL (the text must keep to the rows shown). None may grow faster than n log n.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/present/headless/headless_presenter.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/window_system.h"

namespace tvx {
namespace {

class Owner {
 public:
  Owner() {
    if (!has_presenter()) set_presenter(std::make_unique<HeadlessPresenter>());
    RegisterClass("TvxControlsBenchOwner", DefWindowProc);
    hwnd_ = CreateWindowEx(0, "TvxControlsBenchOwner", "Bench", WS_POPUP, 0, 0, 800, 600, nullptr, 0);
  }
  ~Owner() { DestroyWindow(hwnd_); }
  HWND child(const char* cls, DWORD style, int width, int height) const {
    return CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | style, 0, 0, width, height, hwnd_, 1);
  }

 private:
  HWND hwnd_ = nullptr;
};

// A few distinct names, each in many spellings of case: most items meet their equals.
std::vector<std::string> equal_but_for_case(int n) {
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    std::string s = "pump " + std::to_string(i % 50);
    for (size_t k = 0; k < s.size(); ++k)
      if ((i >> (k % 8)) & 1) s[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[k])));
    out.push_back(s);
  }
  return out;
}

void BM_SortedFillOfEqualTexts(benchmark::State& state) {
  const std::vector<std::string> names = equal_but_for_case(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto owner = std::make_unique<Owner>();
    HWND list = owner->child(kListBoxClass, LBS_SORT, 300, 300);
    state.ResumeTiming();
    for (const auto& s : names) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    state.PauseTiming();
    owner.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortedFillOfEqualTexts)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

void BM_SelItemRange(benchmark::State& state) {
  Owner owner;
  HWND list = owner.child(kListBoxClass, LBS_EXTENDEDSEL, 300, 300);
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
  // The message holds 16-bit ends; the extended form takes any.
  for (auto _ : state) {
    SendMessage(list, LB_SELITEMRANGEEX, 0, n - 1);
    SendMessage(list, LB_SELITEMRANGEEX, static_cast<WPARAM>(n - 1), 0);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SelItemRange)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMicrosecond);

// A paste of n bytes of words into a wrapping edit that shows 20 rows: most of it is refused.
void BM_PasteIntoAnEditWithoutAutoVScroll(benchmark::State& state) {
  Owner owner;
  std::string paste;
  while (paste.size() < static_cast<size_t>(state.range(0))) paste += "estimate ";
  paste.resize(static_cast<size_t>(state.range(0)));
  HWND edit = owner.child(kEditClass, ES_MULTILINE, 400, 20 * 16);
  for (auto _ : state) {
    SetWindowText(edit, "");
    SendMessage(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(paste.c_str()));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PasteIntoAnEditWithoutAutoVScroll)->Arg(10000)->Arg(100000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tvx
