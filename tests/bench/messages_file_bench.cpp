// The error list on message files of 5 MB and 50 MB: opening it (the file read, the window made
// and first drawn), scrolling to the end and back (each step drawn), and the component lookup of a
// double click on the last line. Goals at 50 MB: shown in under 200 ms, a lookup under 1 ms.
//
// Then what the list holds: the peak resident size of opening, drawing and printing a 50 MB file
// (to PDF), beside a floor that reads the same file into one buffer, each in a process of its own
// started from the same state (goal: at most 1.2 times the floor); and files of zero bytes, each
// shown as a replacement character, at two sizes ten apart: time and peak heap grow with the file
// and what is shown, and a file whose text would be too large to show is refused early; and a
// file of one long line at two sizes.
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "message_text.h"
#include "messages/cap_errors.h"
#include "messages/component_lookup.h"
#include "messages/message_file.h"
#include "peak_heap.h"
#include "platform/gdi/printing.h"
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

double PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double ResidentMiB() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Runs work in a child process and answers the child's peak resident size in MiB (negative when
// it failed). A child starts at its parent's resident size, so both figures share that base.
template <class Work>
double PeakRssOfChild(Work work) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[0]);
    const bool ok = work();
    const double peak = ok ? PeakRssMiB() : -1;
    if (write(pipe_fds[1], &peak, sizeof peak) != sizeof peak) _exit(1);
    _exit(0);
  }
  close(pipe_fds[1]);
  double peak = -1;
  if (child < 0 || read(pipe_fds[0], &peak, sizeof peak) != sizeof peak) peak = -1;
  close(pipe_fds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return peak;
}

// The floor: the file read into one buffer, every page of it touched.
bool HoldFileOnce(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fseek(f, 0, SEEK_SET);
  char* buffer = static_cast<char*>(std::malloc(static_cast<std::size_t>(size) + 1));
  const std::size_t got = std::fread(buffer, 1, static_cast<std::size_t>(size), f);
  std::fclose(f);
  long sum = 0;
  for (std::size_t i = 0; i < got; i += 4096) sum += buffer[i];
  std::free(buffer);
  return got == static_cast<std::size_t>(size) && sum != -1;
}

// The error list on the file: opened, drawn, scrolled to the end, printed to PDF, closed.
bool ShowAndPrint(const std::string& path, const std::string& pdf) {
  tvx_dlgs_show_errors(nullptr, path.c_str());
  if (!g_pCapErrors) return false;
  HWND list = g_pCapErrors->m_hWnd;
  DrawSnapshot(list);
  HWND edit = GetDlgItem(list, 1091);
  const auto end = static_cast<WPARAM>(SendMessage(edit, WM_GETTEXTLENGTH));
  SendMessage(edit, EM_SETSEL, end, static_cast<LPARAM>(end));
  SendMessage(edit, EM_SCROLLCARET);
  DrawSnapshot(list);
  gdi::PrintJob job(gdi::pdf_file_destination(), pdf);
  CDC dc;
  dc.Attach(job.take_dc().release());
  dc.m_bPrinting = TRUE;
  const int pages = g_pCapErrors->m_edit.PrintDocument(&dc);
  dc.DeleteDC();
  tvx_dlgs_close_errors(0);
  return pages > 0;
}

void MemoryBesideTheFloor(const fs::path& dir) {
  const std::string path = (dir / "held-once.txt").string(), pdf = (dir / "held-once.pdf").string();
  std::ofstream(path, std::ios::binary) << bench::MessageText::Make(0, 50u << 20);
  Measure(path);  // fonts, templates and the presenter made before the children start
  std::printf("  resident before each child: %.1f MiB\n", ResidentMiB());
  const double floor = PeakRssOfChild([&] { return HoldFileOnce(path); });
  const double ours = PeakRssOfChild([&] { return ShowAndPrint(path, pdf); });
  std::printf("  50 MB file: peak resident %.1f MiB opened, drawn and printed; the floor (the file held once) %.1f MiB: "
              "x%.2f (goal <= 1.2 %s)\n",
              ours, floor, ours / floor, ours > 0 && ours <= 1.2 * floor ? "met" : "NOT met");
  fs::remove(path);
  fs::remove(pdf);
}

struct Opened {
  double ms = 0, peak_mb = 0;
  std::size_t shown = 0;
};

// Opening the list on the file and drawing it once; the shown text's size.
Opened OpenOnce(const std::string& path) {
  Opened o;
  const long long base = bench::ResetPeakHeap();
  const auto start = Clock::now();
  tvx_dlgs_show_errors(nullptr, path.c_str());
  if (!g_pCapErrors) return o;
  DrawSnapshot(g_pCapErrors->m_hWnd);
  o.ms = Ms(start);
  o.peak_mb = bench::PeakHeapSince(base) / 1e6;
  o.shown = g_pCapErrors->m_edit.GetTextView().size();
  tvx_dlgs_close_errors(0);
  return o;
}

// A file of one line without a break or a blank, at two sizes: the list wraps it, a row at a time.
void OneLongLine(const fs::path& dir) {
  std::printf("A file of one line of letters (no line break, no blank)\n");
  const std::size_t sizes[] = {10u << 20, 100u << 20};
  Opened o[2];
  for (int k = 0; k < 2; ++k) {
    const std::string path = (dir / ("line-" + std::to_string(k) + ".txt")).string();
    std::ofstream(path, std::ios::binary) << std::string(sizes[k], 'x');
    o[k] = OpenOnce(path);
    std::printf("  %3zu MB: %7.1f ms, peak heap %6.1f MB\n", sizes[k] >> 20, o[k].ms, o[k].peak_mb);
    fs::remove(path);
  }
  std::printf("  ten times the line: time x%.1f, peak heap x%.1f\n", o[1].ms / o[0].ms, o[1].peak_mb / o[0].peak_mb);
}

void ZeroBytes(const fs::path& dir) {
  std::printf("Files of zero bytes (each shown as a replacement character)\n");
  const std::size_t sizes[] = {10u << 20, 100u << 20};
  Opened o[2];
  for (int k = 0; k < 2; ++k) {
    const std::string path = (dir / ("zeros-" + std::to_string(k) + ".txt")).string();
    std::ofstream{path, std::ios::binary};
    fs::resize_file(path, sizes[k]);  // a file with a hole reads as zeros
    o[k] = OpenOnce(path);
    std::printf("  %3zu MB of zeros: %7.1f ms, peak heap %6.1f MB, %6.1f MB shown\n", sizes[k] >> 20, o[k].ms,
                o[k].peak_mb, static_cast<double>(o[k].shown) / 1e6);
    fs::remove(path);
  }
  std::printf("  ten times the zeros: time x%.1f, peak heap x%.1f (peak %.2f times what is shown)\n", o[1].ms / o[0].ms,
              o[1].peak_mb / o[0].peak_mb, o[1].peak_mb * 1e6 / static_cast<double>(o[1].shown));
  // A file just under the size limit whose zeros would make its text larger than the list shows:
  // refused once the zeros read tell so, not after reading and expanding it all.
  const std::string path = (dir / "zeros-limit.txt").string();
  std::ofstream{path, std::ios::binary};
  fs::resize_file(path, 1000000000);
  const Opened refused = OpenOnce(path);
  // Its buffer is reserved for the whole file, but only what was read before the refusal is
  // ever resident: the figure is the resident size, in a process of its own.
  const double before = ResidentMiB();
  const double peak = PeakRssOfChild([&] { return OpenOnce(path).shown > 0; });
  std::printf("  %.0f MB of zeros: refused in %.1f ms, %.1f MiB resident at most beyond the %.1f MiB before, %zu bytes shown\n",
              static_cast<double>(fs::file_size(path)) / 1e6, refused.ms, peak - before, before, refused.shown);
  fs::remove(path);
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
  MemoryBesideTheFloor(dir);
  ZeroBytes(dir);
  OneLongLine(dir);
  fs::remove_all(dir);
  return 0;
}
