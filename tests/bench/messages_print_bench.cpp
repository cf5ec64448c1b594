// Printing a message list to PDF: the printable edit control's whole job (its pagination, the
// printer device context, the PDF file) on the host's message text at two sizes, ten times apart,
// then the same 50,000-line text (A4, 10 pt monospace) through paps and through enscript | ps2pdf,
// the ratio last. Goal: 700 pages a second or more, a peak resident size under 25 MiB.
//
// Then memory in the number of pages: jobs of 1,000 and 10,000 pages, each in a process of its own
// started from the same state, print the peak resident size; beyond the text itself (a line and
// empty lines a page) nothing may grow with the pages.
//
// paps and enscript are Debian packages that `./dev.sh bench` installs when it can; without them the
// comparison is skipped with a line that says so.
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <memory>
#include <string>

#include <cairo-pdf.h>
#include <cairo.h>

#include "message_text.h"
#include "messages/printable_edit_ctrl.h"
#include "platform/gdi/printing.h"
#include "platform/present/headless/headless_presenter.h"
#include "platform/user/window_system.h"

namespace {

using namespace tvx;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double PeakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Run {
  int pages = 0;
  double seconds = 0;
  double pages_per_second() const { return seconds > 0 ? pages / seconds : 0; }
};

// The best of three jobs of the control's text to a PDF file (with a progress window: the pages
// counted first, the window kept up to date and input offered between pages, as a person's job).
Run PrintWithTheControl(CPrintableEditCtrl& edit, const std::string& pdf, bool with_progress = false) {
  Run best;
  for (int i = 0; i < 3; ++i) {
    gdi::PrintJob job(gdi::pdf_file_destination(), pdf);
    CDC dc;
    dc.Attach(job.take_dc().release());
    dc.m_bPrinting = TRUE;
    const auto start = Clock::now();
    CPrintingDialog progress;
    if (with_progress) progress.Show(nullptr);
    const int pages = edit.PrintDocument(&dc, with_progress ? &progress : nullptr);
    dc.DeleteDC();  // the PDF is written when the document ends; the context goes now
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (i == 0 || seconds < best.seconds) best = {pages, seconds};
  }
  return best;
}

bool Have(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command and answers the seconds it took (negative when it failed).
double Timed(const std::string& command) {
  const auto start = Clock::now();
  if (std::system(command.c_str()) != 0) return -1;
  return std::chrono::duration<double>(Clock::now() - start).count();
}

int CountInFile(const std::string& path, const std::string& what) {
  std::ifstream in(path, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int n = 0;
  for (std::size_t at = data.find(what); at != std::string::npos; at = data.find(what, at + 1)) ++n;
  return n;
}

int PdfPages(const std::string& pdf) {
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(("pdfinfo '" + pdf + "' 2>/dev/null").c_str(), "r"), pclose);
  char line[256];
  while (p && fgets(line, sizeof line, p.get()))
    if (std::string(line).rfind("Pages:", 0) == 0) return std::atoi(line + 6);
  return 0;
}

// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM").
long StatusKiB(const char* key) {
  long value = 0;
  if (FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    const std::size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, key, n) == 0 && line[n] == ':') value = std::atol(line + n + 1);
    std::fclose(f);
  }
  return value;
}

// Starts the peak resident size (VmHWM) anew at what is resident now.
void ResetPeakResident() {
  if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

struct PageMemory {
  int pages = 0;
  double before_mib = 0;    // resident when the job starts (the text in its edit, the fonts)
  double peak_rss_mib = 0;  // the peak resident size while the job ran
  double file_mib = 0;
};

// The floor: the same pages drawn straight on a cairo PDF surface, a line of text each.
int FloorPages(int pages, const std::string& pdf) {
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf.c_str(), 595, 842);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 10);
  for (int page = 0; page < pages; ++page) {
    cairo_move_to(cr, 20, 30);
    cairo_show_text(cr, ("page " + std::to_string(page + 1) + " of the job").c_str());
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? pages : 0;
}

enum class Job { control_short_lines, control_messages, floor_short_lines };

// A job of about `pages` pages in a child process (through the control, or the floor's): what was
// resident before it, and its peak.
PageMemory PagesInAChild(int pages, const std::string& pdf, Job kind) {
  const bool floor = kind == Job::floor_short_lines;
  int fds[2];
  PageMemory m;
  if (pipe(fds) != 0) return m;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    PageMemory r;
    // A line of text and empty lines to the page's end (the printer's font gives 71 lines a page on
    // A4), so that the text stays small beside the pages.
    // The host's messages wrap to about 51 lines of them a page.
    std::string text;
    if (kind == Job::control_messages) text = bench::MessageText::Make(static_cast<std::size_t>(pages) * 513 / 10);
    for (int page = 0; kind != Job::control_messages && page < pages; ++page) {
      text += "page " + std::to_string(page + 1) + " of the job\r\n";
      for (int line = 1; line < 71; ++line) text += "\r\n";
    }
    HWND control = CreateWindowEx(0, "Edit", "", ES_MULTILINE | ES_READONLY | WS_VSCROLL, 0, 0, 600, 300, nullptr, 1091);
    CPrintableEditCtrl edit;
    edit.SubclassWindow(control);
    edit.SetWindowText(text);
    std::string().swap(text);
    if (floor) FloorPages(1, pdf);  // its font found before the measure, as the control's is
    malloc_trim(0);
    ResetPeakResident();
    r.before_mib = static_cast<double>(StatusKiB("VmRSS")) / 1024.0;
    if (floor) {
      r.pages = FloorPages(pages, pdf);
    } else {
      gdi::PrintJob job(gdi::pdf_file_destination(), pdf);
      CDC dc;
      dc.Attach(job.take_dc().release());
      dc.m_bPrinting = TRUE;
      r.pages = edit.PrintDocument(&dc);
      dc.DeleteDC();
    }
    r.peak_rss_mib = static_cast<double>(StatusKiB("VmHWM")) / 1024.0;
    struct stat st {};
    if (stat(pdf.c_str(), &st) == 0) r.file_mib = static_cast<double>(st.st_size) / (1024.0 * 1024.0);
    if (write(fds[1], &r, sizeof r) != sizeof r) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  if (child < 0 || read(fds[0], &m, sizeof m) != sizeof m) m = PageMemory{};
  close(fds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return m;
}

void MemoryInThePages(const fs::path& dir) {
  std::printf("Memory in the number of pages (PDF, A4, one short line a line)\n");
  const std::string pdf = (dir / "pages.pdf").string();
  PagesInAChild(50, pdf, Job::control_short_lines);  // the font cache and the code paged in
  const int sizes[2] = {1000, 10000};
  const struct {
    Job kind;
    const char* name;
  } jobs[] = {{Job::control_short_lines, "control, a line a page"},
              {Job::control_messages, "control, the host's messages"},
              {Job::floor_short_lines, "floor (cairo), a line a page"}};
  double per_page_kib[3] = {};
  for (int j = 0; j < 3; ++j) {
    PageMemory m[2];
    for (int k = 0; k < 2; ++k) {
      m[k] = PagesInAChild(sizes[k], pdf, jobs[j].kind);
      std::printf("  %-29s %5d pages: resident %5.1f MiB before the job, its peak %5.1f MiB (+%.2f MiB); file %5.1f MiB\n",
                  jobs[j].name, m[k].pages, m[k].before_mib, m[k].peak_rss_mib, m[k].peak_rss_mib - m[k].before_mib,
                  m[k].file_mib);
    }
    const double added[2] = {m[0].peak_rss_mib - m[0].before_mib, m[1].peak_rss_mib - m[1].before_mib};
    per_page_kib[j] = (added[1] - added[0]) * 1024.0 / (m[1].pages - m[0].pages);
    std::printf("  %-29s ten times the pages: what the job adds x%.2f, %.3f KiB a page\n", jobs[j].name,
                added[1] / added[0], per_page_kib[j]);
  }
  const bool met = per_page_kib[0] <= per_page_kib[2] + 0.02 && per_page_kib[1] <= per_page_kib[2] + 0.02;
  std::printf("  goal: no more a page than the floor's (the PDF's own page records) %s\n", met ? "met" : "NOT met");
  fs::remove(pdf);
}

}  // namespace

int main() {
  set_presenter(std::make_unique<HeadlessPresenter>());
  const fs::path dir = fs::temp_directory_path() / ("tvx-print-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string pdf = (dir / "messages.pdf").string();

  std::printf("Printing the message list to PDF (A4, the printer's 10 pt monospace font)\n");
  Run runs[2];
  const std::size_t sizes[2] = {5000, 50000};
  std::string big;
  for (int k = 0; k < 2; ++k) {
    const std::string text = bench::MessageText::Make(sizes[k]);
    HWND control = CreateWindowEx(0, "Edit", "", ES_MULTILINE | ES_READONLY | WS_VSCROLL, 0, 0, 600, 300, nullptr, 1091);
    CPrintableEditCtrl edit;
    edit.SubclassWindow(control);
    edit.SetWindowText(text);
    runs[k] = PrintWithTheControl(edit, pdf);
    std::printf("  %6zu lines (%5.1f MB): %5d pages in %7.1f ms, %7.0f pages/s\n", sizes[k], text.size() / 1e6,
                runs[k].pages, runs[k].seconds * 1e3, runs[k].pages_per_second());
    if (k == 1) {
      const Run shown = PrintWithTheControl(edit, pdf, true);
      std::printf("  %6zu lines with the progress window: %5d pages in %7.1f ms, %7.0f pages/s (x%.2f the time)\n",
                  sizes[k], shown.pages, shown.seconds * 1e3, shown.pages_per_second(), shown.seconds / runs[k].seconds);
    }
    edit.DestroyWindow();
    if (k == 1) big = text;
  }
  const double peak = PeakRssMiB();
  std::printf("  time x%.1f for ten times the lines (pages x%.1f); peak resident size %.1f MiB (goal < 25)\n",
              runs[1].seconds / runs[0].seconds, static_cast<double>(runs[1].pages) / runs[0].pages, peak);
  std::printf("  goal 700 pages/s: %s\n", runs[1].pages_per_second() >= 700 ? "met" : "NOT met");

  // The same text for the other programs, with the line ends they expect.
  std::string lf;
  lf.reserve(big.size());
  for (char c : big)
    if (c != '\r') lf += c;
  const std::string txt = (dir / "messages.txt").string();
  std::ofstream(txt, std::ios::binary) << lf;
  double ratio_paps = 0, ratio_enscript = 0;
  if (Have("paps")) {
    const std::string ps = (dir / "paps.ps").string();
    const double s = Timed("paps --paper=a4 --font='Monospace 10' '" + txt + "' > '" + ps + "' 2>/dev/null");
    const int pages = CountInFile(ps, "%%Page: ");
    if (s > 0 && pages > 0) {
      std::printf("  paps (PostScript, the only output of this paps): %5d pages in %7.1f ms, %7.0f pages/s\n", pages,
                  s * 1e3, pages / s);
      ratio_paps = runs[1].pages_per_second() / (pages / s);
    } else {
      std::printf("  paps failed: its comparison is skipped\n");
    }
  } else {
    std::printf("  paps is not installed: its comparison is skipped\n");
  }
  if (Have("enscript") && Have("ps2pdf") && Have("pdfinfo")) {
    const std::string out = (dir / "enscript.pdf").string();
    const double s = Timed("enscript -q -B -M A4 -f Courier10 -o - '" + txt + "' | ps2pdf - '" + out + "'");
    const int pages = PdfPages(out);
    if (s > 0 && pages > 0) {
      std::printf("  enscript | ps2pdf:                              %5d pages in %7.1f ms, %7.0f pages/s\n", pages,
                  s * 1e3, pages / s);
      ratio_enscript = runs[1].pages_per_second() / (pages / s);
    } else {
      std::printf("  enscript | ps2pdf failed: its comparison is skipped\n");
    }
  } else {
    std::printf("  enscript, ps2pdf or pdfinfo is not installed: that comparison is skipped\n");
  }
  MemoryInThePages(dir);
  fs::remove_all(dir);
  std::printf("ratio (pages a second, this library / the other):");
  if (ratio_paps > 0) std::printf(" %.1f x paps", ratio_paps);
  if (ratio_enscript > 0) std::printf("%s %.1f x enscript | ps2pdf", ratio_paps > 0 ? "," : "", ratio_enscript);
  if (ratio_paps <= 0 && ratio_enscript <= 0) std::printf(" no comparison ran");
  std::printf("\n");
  return 0;
}
