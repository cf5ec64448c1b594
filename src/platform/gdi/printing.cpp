/*
 * Lists where documents can be printed and carries each print job through a PDF. PrintJob settles
 * paper and path, then gives its printer device context a JobSink, which owns the PDF sink and
 * acts as a document begins, is committed or is discarded. Commit finishes the PDF first and then
 * passes it to the destination's deliver function or to CUPS, or leaves it in place when the file
 * itself is the result. Outcomes go as records to one process-wide observer.
 */
#include "platform/gdi/printing.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/gdi/cairo_dc.h"
#include "platform/gdi/cups_library.h"
#include "platform/gdi/pdf_file_sink.h"

namespace tvx::gdi {
namespace {

PrintJobObserver& observer() {
  static PrintJobObserver o;
  return o;
}

void report(const PrintJobRecord& record) {
  // Calling an empty std::function throws, so a process without an observer must be caught here.
  if (observer()) observer()(record);
}

std::optional<PaperSize> paper_of(const CupsLibrary& cups, const cups_dest_t& dest) {
  const char* media = cups.get_option("media", dest.num_options, dest.options);
  if (media == nullptr) return std::nullopt;
  // The option may hold a PWG media name or an older short one, so both lookups are tried. Without
  // a usable size the answer is empty and PrintJob falls back to the locale's paper.
  pwg_media_t* size = cups.media_for_pwg(media);
  if (size == nullptr) size = cups.media_for_legacy(media);
  if (size == nullptr || size->width <= 0 || size->length <= 0) return std::nullopt;
  // CUPS gives sizes in hundredths of a millimetre: 21000 by 29700 becomes 210 by 297 mm.
  return PaperSize{media, size->width / 100.0, size->length / 100.0};
}

// Where a printer's document waits for CUPS: the temporary directory (TMPDIR honoured).
std::string temp_pdf_path() {
  static int counter = 0;
  std::error_code error;
  std::filesystem::path dir = std::filesystem::temp_directory_path(error);
  // The process id keeps concurrent programs apart, and the counter keeps the jobs of one process
  // apart.
  const std::string name = "tvx-print-" + std::to_string(getpid()) + "-" + std::to_string(++counter) + ".pdf";
  return (dir / name).string();
}

// The sink behind a job's device context: a PDF file, then (for a printer) the submission.
class JobSink : public DocumentSink {
 public:
  // pdf_ must stay declared before path_: it copies the path, which is moved from only afterwards.
  JobSink(PrintDestination destination, std::string path, PageSetup setup)
      : destination_(std::move(destination)), pdf_(path, setup), path_(std::move(path)) {}

  cairo_surface_t* begin(std::string_view name) override {
    title_ = name.empty() ? "Document" : std::string(name);
    discarded_ = false;
    cairo_surface_t* surface = pdf_.begin(name);
    // A document whose file cannot be made ends here; it is recorded as a document that failed.
    if (surface == nullptr) report({destination_.name, path_, 0, false, 0});
    return surface;
  }

  bool commit(int pages) override {
    // The PDF is committed while the record is built, before anyone is handed the file. If that
    // fails, both branches are skipped and the failure is reported.
    PrintJobRecord record{destination_.name, path_, pages, pdf_.commit(pages), 0};
    // deliver is tested before is_pdf_file, as in PrintJob's constructor: a destination with
    // deliver gets a temporary file even when marked as a PDF file, so removing it is right.
    if (record.completed && destination_.deliver) {
      record.completed = destination_.deliver(path_, title_);
      unlink(path_.c_str());  // the desktop has read it
    } else if (record.completed && !destination_.is_pdf_file) {
      const CupsLibrary* cups = CupsLibrary::get();
      // CUPS answers 0 for a refused job, and a missing library gives the same 0, so one test
      // covers both.
      record.cups_job = cups ? cups->print_file(destination_.name.c_str(), path_.c_str(), title_.c_str(), 0, nullptr) : 0;
      record.completed = record.cups_job > 0;
      unlink(path_.c_str());  // CUPS has its own copy once the job is queued
    }
    report(record);
    return record.completed;
  }

  void discard() override {
    // A repeated discard of the same document must not report it twice; begin clears the flag for
    // the next one.
    if (discarded_) return;
    pdf_.discard();
    report({destination_.name, path_, 0, false, 0});
    discarded_ = true;
  }

 private:
  PrintDestination destination_;
  PdfFileSink pdf_;
  std::string path_;
  std::string title_;
  bool discarded_ = false;
};

}  // namespace

PrintDestination pdf_file_destination() {
  PrintDestination d;
  d.name = std::string(kPrintToPdfFile);
  d.description = "PDF file";
  d.is_pdf_file = true;
  return d;
}

std::vector<PrintDestination> list_print_destinations() {
  std::vector<PrintDestination> out;
  // No server (or no libcups) is no error: the list is then just the PDF file.
  if (const CupsLibrary* cups = CupsLibrary::get()) {
    cups_dest_t* dests = nullptr;
    int n = cups->get_dests(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < n; ++i) {
      const cups_dest_t& d = dests[i];
      PrintDestination p;
      p.name = d.instance ? std::string(d.name) + "/" + d.instance : std::string(d.name);
      const char* info = cups->get_option("printer-info", d.num_options, d.options);
      p.description = info ? info : p.name;
      p.is_default = d.is_default != 0;
      p.paper = paper_of(*cups, d);
      out.push_back(std::move(p));
    }
    // The list belongs to CUPS until freed here; the entries above have already copied its
    // strings.
    cups->free_dests(n, dests);
  }
  out.push_back(pdf_file_destination());
  return out;
}

void set_print_job_observer(PrintJobObserver o) { observer() = std::move(o); }

PrintJob::PrintJob(PrintDestination destination, std::string pdf_path) : destination_(std::move(destination)) {
  PageSetup setup;
  setup.paper = destination_.paper.value_or(default_paper());
  std::string path = destination_.is_pdf_file && !destination_.deliver ? std::move(pdf_path) : temp_pdf_path();
  // The sink and the device context get the same setup, so the PDF page and the drawing area
  // agree.
  dc_ = CairoDC::create_printer(std::make_unique<JobSink>(destination_, std::move(path), setup), setup);
}

PrintJob::~PrintJob() = default;

std::unique_ptr<DeviceContext> PrintJob::take_dc() { return std::move(dc_); }

}  // namespace tvx::gdi
