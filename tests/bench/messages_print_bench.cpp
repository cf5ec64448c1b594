// Printing a message list to PDF: the printable edit control's whole job (its pagination, the
// printer device context, the PDF file) on the host's message text at two sizes, ten times apart,
// then the same 50,000-line text (A4, 10 pt monospace) through paps and through enscript | ps2pdf,
// the ratio last. Goal: 700 pages a second or more, a peak resident size under 25 MiB.
//
// paps and enscript are Debian packages that `./dev.sh bench` installs when it can; without them the
// comparison is skipped with a line that says so.
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

// The best of three jobs of the control's text to a PDF file.
Run PrintWithTheControl(CPrintableEditCtrl& edit, const std::string& pdf) {
  Run best;
  for (int i = 0; i < 3; ++i) {
    gdi::PrintJob job(gdi::pdf_file_destination(), pdf);
    CDC dc;
    dc.Attach(job.take_dc().release());
    dc.m_bPrinting = TRUE;
    const auto start = Clock::now();
    const int pages = edit.PrintDocument(&dc);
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
  fs::remove_all(dir);
  std::printf("ratio (pages a second, this library / the other):");
  if (ratio_paps > 0) std::printf(" %.1f x paps", ratio_paps);
  if (ratio_enscript > 0) std::printf("%s %.1f x enscript | ps2pdf", ratio_paps > 0 ? "," : "", ratio_enscript);
  if (ratio_paps <= 0 && ratio_enscript <= 0) std::printf(" no comparison ran");
  std::printf("\n");
  return 0;
}
