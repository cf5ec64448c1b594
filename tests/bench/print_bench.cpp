// Printing a long message list to PDF through the printer device context, paginated the way the
// printable edit control does it: measure with the width table, correct with tabbed extents,
// wrap at white space, draw the lines that are visible, one page after the other.
// Goal: at least 700 pages a second and a peak resident size under 25 MiB.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gdi/printing.h"

namespace {

using namespace tvx;
using namespace tvx::gdi;

// 50,000 lines of 20 to 200 characters: words, tabs, and now and then a word longer than a line.
std::string make_text() {
  std::uint32_t seed = 12345;
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  std::string text;
  text.reserve(50000 * 115);
  for (int line = 0; line < 50000; ++line) {
    const std::size_t length = 20 + next(181);
    const std::size_t start = text.size();
    while (text.size() - start < length) {
      const std::uint32_t kind = next(100);
      std::size_t word = kind < 2 ? 30 + next(100) : 1 + next(11);
      for (std::size_t i = 0; i < word; ++i) text += static_cast<char>('a' + next(26));
      text += kind < 8 ? '\t' : ' ';
    }
    text.resize(start + length);
    text += "\r\n";
  }
  return text;
}

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

int tabbed_width(DeviceContext& dc, const std::string& text, std::size_t from, std::size_t to, int tab_stop) {
  const DWORD extent = dc.get_tabbed_text_extent(std::string_view(text).substr(from, to - from), 1, &tab_stop);
  return static_cast<short>(LOWORD(extent));
}

// The index past the last byte of [index, line_end) that fits in max_width.
std::size_t fit_line_width(DeviceContext& dc, const int* widths, int max_width, int tab_stop, const std::string& text,
                           std::size_t index, std::size_t line_end) {
  std::size_t p = index;
  int width = 0;
  while (p < line_end) {
    const auto byte = static_cast<unsigned char>(text[p]);
    width += byte == '\t' ? tab_stop - width % tab_stop : widths[byte];
    ++p;
    if (width > max_width) break;
  }
  width = tabbed_width(dc, text, index, p, tab_stop);
  if (width > max_width) {
    do {
      --p;
      width = tabbed_width(dc, text, index, p, tab_stop);
    } while (width > max_width && p > index);
  } else if (width < max_width) {
    while (p < line_end) {
      ++p;
      if (tabbed_width(dc, text, index, p, tab_stop) > max_width) {
        --p;
        break;
      }
    }
  }
  return p;
}

std::size_t find_line_end(const std::string& text, std::size_t stop, std::size_t index) {
  while (index < stop && text[index] != '\r') ++index;
  return index;
}

std::size_t skip_line_break(const std::string& text, std::size_t stop, std::size_t index) {
  while (index < stop && text[index] == '\r') ++index;
  if (index < stop && text[index] == '\n') ++index;
  return index;
}

// Lays out [start, stop) in rect, draws the visible lines, lowers rect's bottom to the y reached
// and answers where the next page starts.
std::size_t render_text_range(DeviceContext& dc, RECT& rect, const std::string& text, std::size_t start,
                              std::size_t stop) {
  if (start >= text.size()) return text.size();
  TextMetrics tm;
  dc.get_text_metrics(&tm);
  const int line_height = tm.tmHeight + tm.tmExternalLeading;
  const int tab_stop = static_cast<short>(LOWORD(dc.get_tabbed_text_extent("\t", 0, nullptr)));
  int widths[256];
  dc.get_char_width(0, 255, widths);
  int y = rect.top;
  const int max_width = rect.right - rect.left;
  std::size_t index = start;
  dc.save_dc();
  const bool draw = dc.intersect_clip_rect(rect.left, rect.top, rect.right, rect.bottom) != NULLREGION;
  do {
    std::size_t line_end = find_line_end(text, stop, index);
    if (index == line_end) {
      y += line_height;
    } else {
      do {
        const std::size_t wrap = fit_line_width(dc, widths, max_width, tab_stop, text, index, line_end);
        std::size_t brk = wrap;
        if (brk != line_end) {
          while (brk > index && !is_space(text[brk])) --brk;
          if (brk == index) brk = wrap;
        }
        const RECT line{rect.left, y, rect.right, y + line_height};
        if (draw && dc.rect_visible(line))
          dc.tabbed_text_out(rect.left, y, std::string_view(text).substr(index, brk - index), 1, &tab_stop, rect.left);
        y += line_height;
        index = brk;
        while (index < line_end && is_space(text[index])) ++index;
      } while (index < line_end && y + line_height <= rect.bottom);
      line_end = index;
    }
    index = skip_line_break(text, stop, line_end);
  } while (index < stop && y + line_height <= rect.bottom);
  dc.restore_dc(-1);
  rect.bottom = y;
  return index;
}

// The whole job: one document, pages until the text is used up. Answers the pages printed.
int print_text(DeviceContext& dc, const std::string& text) {
  if (dc.start_doc("Messages") <= 0) return 0;
  RECT rect{0, 0, dc.get_device_caps(HORZRES), dc.get_device_caps(VERTRES)};
  std::vector<std::size_t> page_starts{0};
  int pages = 0;
  bool more = true;
  for (int page = 1; more; ++page) {
    dc.start_page();
    const std::size_t next = render_text_range(dc, rect, text, page_starts[page - 1], text.size());
    if (page == static_cast<int>(page_starts.size()) && next < text.size()) page_starts.push_back(next);
    more = page < static_cast<int>(page_starts.size());
    if (dc.end_page() <= 0) {
      dc.abort_doc();
      return 0;
    }
    ++pages;
  }
  dc.end_doc();
  return pages;
}

void BM_PrintMessagesToPdf(benchmark::State& state) {
  const std::string text = make_text();
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("print-bench-" + std::to_string(getpid()) + ".pdf");
  std::int64_t pages = 0;
  for (auto _ : state) {
    PrintJob job(pdf_file_destination(), out.string());
    const int printed = print_text(*job.dc(), text);
    if (printed == 0) state.SkipWithError("the print job failed");
    pages += printed;
  }
  std::filesystem::remove(out);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["pages"] = benchmark::Counter(static_cast<double>(pages) / static_cast<double>(state.iterations()));
  state.counters["pages_per_second"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
  state.counters["peak_rss_MiB"] = benchmark::Counter(static_cast<double>(usage.ru_maxrss) / 1024.0);
}
BENCHMARK(BM_PrintMessagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
