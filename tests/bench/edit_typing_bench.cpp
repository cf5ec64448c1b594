// Typing into a word-wrapped multi-line edit through the scripted user, and the remarks editor with
// a long text: the goals are 100,000 typed characters under 1 s and 50 MB, and a text copied once
// on the way in and once on the way out. Each case runs at two sizes ten times apart.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "growth.h"
#include "peak_heap.h"
#include "platform/user/builtin_classes.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/dialog_template.h"
#include "platform/user/window_system.h"
#include "tvx/automation.h"
#include "tvxdlg32.h"

namespace tvx {
namespace {

// Each case starts a modal dialog that a script, queued beforehand with tvx_auto_begin, answers
// while the dialog call blocks. The first dialog is built here and returns its text length as a
// check; the second is the library's remarks editor, working on a caller's buffer. Every pass
// resets the heap peak before the script begins and reads it after the dialog has closed, and
// GrowthTimer.done passes time and peak on for the ratio between sizes.
constexpr int kEditId = 100;

// A dialog with one word-wrapped edit that takes any length of text.
INT_PTR typing_proc(HWND dialog, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_INITDIALOG) {
    SendMessage(GetDlgItem(dialog, kEditId), EM_LIMITTEXT, 0, 0);
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wp) == IDOK) {
    // The length becomes the dialog's result, so the benchmark can tell lost characters from a
    // full run without reaching into a destroyed window.
    EndDialog(dialog, static_cast<INT_PTR>(GetWindowTextLength(GetDlgItem(dialog, kEditId))));
    return TRUE;
  }
  return FALSE;
}

DialogTemplate typing_template() {
  DialogTemplate t;
  t.caption = "Typing";
  t.cx = 300;
  t.cy = 200;
  t.font_face = "MS Sans Serif";
  t.font_points = 8;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME;
  t.items.push_back(MakeControl(ControlKind::edit, kEditId, "", 5, 5, 230, 190,
                                ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP));
  t.items.push_back(MakeControl(ControlKind::default_push_button, IDOK, "OK", 245, 5, 50, 14, WS_TABSTOP));
  return t;
}

std::string words(std::size_t chars) {
  std::string s;
  for (unsigned n = 0; s.size() < chars; ++n) {
    // Word lengths run from 1 to 9: n = 0 gives "a", n = 1 eight letters b, n = 2 six letters c.
    // The varied lengths make lines break at different places.
    s.append(1 + (n * 7) % 9, static_cast<char>('a' + n % 26));
    s += ' ';
  }
  // The last word is cut so that the length is exact, which the comparison after typing relies on.
  // Letters and spaces alone also keep the script's quoted argument intact.
  s.resize(chars);
  return s;
}

void BM_TypeIntoWrappedEdit(benchmark::State& state) {
  setenv("TVX_PRESENTER", "headless", 1);
  const std::size_t chars = static_cast<std::size_t>(state.range(0));
  // The click on 1 is IDOK, which ends the dialog; without it the modal call would have no
  // scripted way out.
  const std::string script = "type " + std::to_string(kEditId) + " \"" + words(chars) + "\"\nclick 1\n";
  const DialogTemplate t = typing_template();
  double peak = 0;
  bench::GrowthTimer timer(state, "typing into a wrapped edit", static_cast<double>(chars));
  for (auto _ : state) {
    long long base = bench::ResetPeakHeap();
    tvx_auto_begin(script.data(), script.size());
    INT_PTR typed = DialogBoxIndirectParam(t, nullptr, typing_proc, 0);
    tvx_auto_end();
    if (typed != static_cast<INT_PTR>(chars)) state.SkipWithError("not every character arrived");
    peak = std::max(peak, bench::PeakHeapSince(base));
  }
  timer.done(peak);
}
BENCHMARK(BM_TypeIntoWrappedEdit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RemarksEditLongText(benchmark::State& state) {
  setenv("TVX_PRESENTER", "headless", 1);
  const std::size_t bytes = static_cast<std::size_t>(state.range(0));
  std::string text = words(bytes);
  // Breaks overwrite characters at 500, 1500 and so on, so the length stays the same.
  for (std::size_t i = 500; i < text.size(); i += 1000) text[i] = '\n';
  // The spare bytes hold the terminator and leave the editor room for a longer text.
  std::vector<char> buffer(bytes + bytes / 32 + 16);
  static const char script[] = "dialog \"Remarks\"\nclick 1\n";
  double peak = 0;
  bench::GrowthTimer timer(state, "remarks editor with a long text", static_cast<double>(bytes));
  for (auto _ : state) {
    // The editor gets a writable buffer, so each pass starts from the same text again.
    std::memcpy(buffer.data(), text.data(), text.size());
    buffer[text.size()] = '\0';
    long long base = bench::ResetPeakHeap();
    tvx_auto_begin(script, sizeof script - 1);
    int16_t answer = tvx_dlgs_Remarks_Edit(nullptr, buffer.data(), static_cast<int32_t>(buffer.size()));
    tvx_auto_end();
    if (answer != 1) state.SkipWithError("the editor did not answer OK");
    peak = std::max(peak, bench::PeakHeapSince(base));
  }
  state.counters["peak_per_text_byte"] = peak / static_cast<double>(bytes);
  timer.done(peak);
}
BENCHMARK(BM_RemarksEditLongText)->Arg(10 << 20)->Arg(100 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tvx
