// The error list on message files of 5 MB and 50 MB: opening it (the file read, the window made
// and first drawn), scrolling to the end and back (each step drawn), and the component lookup of a
// double click on the last line. Goals at 50 MB: shown in under 200 ms, a lookup under 1 ms.
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "message_text.h"
#include "messages/cap_errors.h"
#include "messages/component_lookup.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/present/snapshot.h"
#include "platform/user/window_system.h"
#include "tvxdlg32.h"

namespace {

using namespace tvx;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

struct Figures {
  double show_ms = 0, scroll_ms = 0, lookup_us = 0;
};

Figures Measure(const std::string& path) {
  Figures f;
  auto start = Clock::now();
  tvx_dlgs_show_errors(nullptr, path.c_str());
  HWND list = g_pCapErrors ? g_pCapErrors->m_hWnd : nullptr;
  if (!list) return f;
  DrawSnapshot(list);  // what the person sees first
  f.show_ms = Ms(start);

  HWND edit = GetDlgItem(list, 1091);
  SetFocus(edit);
  start = Clock::now();
  const int steps = 20;
  for (int i = 0; i < steps; ++i) {
    // To the end of the text, then pages up, each step drawn as the screen would draw it.
    if (i == 0) {
      const auto end = static_cast<WPARAM>(SendMessage(edit, WM_GETTEXTLENGTH));
      SendMessage(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
      SendMessage(edit, EM_SCROLLCARET);
    } else {
      SendMessage(edit, WM_KEYDOWN, VK_PRIOR, 0);
    }
    DrawSnapshot(list);
  }
  f.scroll_ms = Ms(start) / steps;

  CCapErrors& dialog = *g_pCapErrors;
  int last = dialog.m_edit.GetLineCount() - 1;  // the last message line: the text ends in empty lines
  while (last > 0 && dialog.m_edit.LineLength(dialog.m_edit.LineIndex(last)) == 0) --last;
  const int at = dialog.m_edit.LineIndex(last);
  dialog.m_edit.SetSel(at, at);
  const int runs = 1000;
  start = Clock::now();
  for (int i = 0; i < runs; ++i) dialog.EditSelectedComponent();
  f.lookup_us = Ms(start) * 1000.0 / runs;
  tvx_dlgs_close_errors(0);
  return f;
}

// The lookup from the last line of one block of n message lines (the longest walk a block gives),
// in microseconds.
double LongestWalkUs(int n) {
  std::vector<std::string> lines{"User Tag Number: P-1", "*Component Ref #: 7"};
  for (int i = 0; i < n; ++i) lines.push_back("   message " + std::to_string(i) + " of the component");
  const auto read = [&lines](int line, char* buffer) {
    if (line < 0 || line >= static_cast<int>(lines.size())) return 0;
    const std::string& l = lines[static_cast<std::size_t>(line)];
    const std::size_t count = std::min<std::size_t>(l.size(), ComponentLookup::kMaxLineBytes);
    l.copy(buffer, count);
    return static_cast<int>(count);
  };
  int found = 0;
  const auto start = Clock::now();
  for (int i = 0; i < 10; ++i) found += ComponentLookup::FindReference(static_cast<int>(lines.size()) - 1, read);
  if (found != 70) std::printf("  (the lookup found %d)\n", found / 10);
  return Ms(start) * 100.0;  // per lookup: ms * 1000 / 10
}

}  // namespace

int main() {
  // Every buffer of a megabyte or more straight from the system, at both sizes: otherwise the
  // allocator keeps the 5 MB buffers of the warm-up run for the measured one while 50 MB ones
  // (above its largest reuse size) are always fresh pages, and the sizes would not compare.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  auto presenter = std::make_unique<HeadlessPresenter>();
  set_presenter(std::move(presenter));
  const fs::path dir = fs::temp_directory_path() / ("tvx-file-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::printf("The error list on a large message file\n");
  const std::size_t sizes[2] = {5u << 20, 50u << 20};
  Figures figures[2];
  for (int k = 0; k < 2; ++k) {
    const std::string path = (dir / ("messages-" + std::to_string(k) + ".txt")).string();
    std::ofstream(path, std::ios::binary) << bench::MessageText::Make(0, sizes[k]);
    Measure(path);  // warm: fonts, templates
    figures[k] = Measure(path);
    std::printf("  %2zu MB: shown in %6.1f ms, one scroll step drawn in %5.2f ms, lookup on the last line %6.2f us\n",
                sizes[k] >> 20, figures[k].show_ms, figures[k].scroll_ms, figures[k].lookup_us);
  }
  std::printf("  ten times the file: shown x%.1f, scroll step x%.1f, lookup x%.1f\n",
              figures[1].show_ms / figures[0].show_ms, figures[1].scroll_ms / figures[0].scroll_ms,
              figures[1].lookup_us / figures[0].lookup_us);
  std::printf("  goals at 50 MB: shown < 200 ms %s, lookup < 1 ms %s\n", figures[1].show_ms < 200 ? "met" : "NOT met",
              figures[1].lookup_us < 1000 ? "met" : "NOT met");
  const double walk[2] = {LongestWalkUs(10000), LongestWalkUs(100000)};
  std::printf("  a block of 10,000 message lines: the lookup from its last line %.0f us; of 100,000: %.0f us (x%.1f)\n",
              walk[0], walk[1], walk[1] / walk[0]);
  fs::remove_all(dir);
  return 0;
}
