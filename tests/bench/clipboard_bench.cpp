// Copy and paste of a large text in a multi-line edit through the clipboard (the headless
// presenter's own, so that only the edit's work and the conversions are measured): 100 KB and
// 1 MB, with the growth between them (Big O); both must stay linear.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/present/headless/headless_presenter.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/window_system.h"

namespace tvx {
namespace {

constexpr DWORD kMultiLine = WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL;

// Lines of 78 characters and a line end (CR LF in the edit, LF on the clipboard).
std::string lines(std::size_t bytes, const char* line_end) {
  std::string s;
  s.reserve(bytes + 80);
  for (std::size_t n = 0; s.size() < bytes; ++n) {
    std::string line = "item " + std::to_string(n) + " ";
    line.resize(78, 'x');
    s += line;
    s += line_end;
  }
  return s;
}

class Edit {
 public:
  Edit() {
    if (!has_presenter()) set_presenter(std::make_unique<HeadlessPresenter>());
    owner_ = CreateWindowEx(0, kStaticClass, "", WS_POPUP, 0, 0, 400, 300, nullptr, 0);
    edit_ = CreateWindowEx(0, kEditClass, "", kMultiLine, 0, 0, 380, 280, owner_, 1);
    SendMessage(edit_, EM_LIMITTEXT, 0, 0);
  }
  ~Edit() { DestroyWindow(owner_); }
  HWND hwnd() const { return edit_; }

 private:
  HWND owner_ = nullptr;
  HWND edit_ = nullptr;
};

void BM_CopyAll(benchmark::State& state) {
  Edit e;
  const std::string text = lines(static_cast<std::size_t>(state.range(0)), "\r\n");
  SendMessage(e.hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessage(e.hwnd(), EM_SETSEL, 0, -1);
  for (auto _ : state) SendMessage(e.hwnd(), WM_COPY, 0, 0);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CopyAll)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Complexity();

void BM_PasteIntoEmpty(benchmark::State& state) {
  Edit e;
  presenter().set_selection_text(Presenter::Selection::clipboard, lines(static_cast<std::size_t>(state.range(0)), "\n"));
  for (auto _ : state) {
    state.PauseTiming();
    SendMessage(e.hwnd(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    state.ResumeTiming();
    SendMessage(e.hwnd(), WM_PASTE, 0, 0);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * state.range(0)));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PasteIntoEmpty)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Complexity();

// Undoing the paste (the whole text out, and back with a second undo).
void BM_UndoPaste(benchmark::State& state) {
  Edit e;
  presenter().set_selection_text(Presenter::Selection::clipboard, lines(static_cast<std::size_t>(state.range(0)), "\n"));
  SendMessage(e.hwnd(), WM_PASTE, 0, 0);
  for (auto _ : state) SendMessage(e.hwnd(), EM_UNDO, 0, 0);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_UndoPaste)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace tvx
