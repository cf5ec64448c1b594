// Printers and print jobs. The destinations are the CUPS queues (none when no server answers)
// and a "Print to PDF file" pseudo-destination. A PrintJob makes the printer device context for
// one: its documents become PDF, written to the chosen file or handed to CUPS at end_doc.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/page_setup.h"

namespace tvx::gdi {

inline constexpr std::string_view kPrintToPdfFile = "Print to PDF file";

struct PrintDestination {
  std::string name;  // the CUPS queue ("queue" or "queue/instance"), or kPrintToPdfFile
  std::string description;
  bool is_default = false;
  bool is_pdf_file = false;
  std::optional<PaperSize> paper;  // when the printer says which
  // A destination that takes the finished PDF itself (the desktop's print dialog): called with the
  // file and the document's name at the end of the document; false when it could not be printed.
  std::function<bool(const std::string& pdf_path, const std::string& title)> deliver;
};

// The CUPS destinations, then the PDF pseudo-destination.
std::vector<PrintDestination> list_print_destinations();
PrintDestination pdf_file_destination();

// A finished document as the automation trace records it.
struct PrintJobRecord {
  std::string destination;
  std::string file;       // the PDF written (for a printer: the file that was submitted)
  int pages = 0;
  bool completed = false;  // false: aborted, or the file or the submission failed
  int cups_job = 0;       // the CUPS job id of a submitted document
};
using PrintJobObserver = std::function<void(const PrintJobRecord&)>;
// Called for each document that ends (end_doc or abort_doc); an empty function removes it.
void set_print_job_observer(PrintJobObserver observer);

class PrintJob {
 public:
  // pdf_path: where a "Print to PDF file" document goes (ignored for printers).
  explicit PrintJob(PrintDestination destination, std::string pdf_path = {});
  ~PrintJob();

  const PrintDestination& destination() const { return destination_; }
  // The printer device context (nullptr once taken).
  DeviceContext* dc() const { return dc_.get(); }
  // Hands the device context to a caller that deletes it when printing is over.
  std::unique_ptr<DeviceContext> take_dc();

 private:
  PrintDestination destination_;
  std::unique_ptr<DeviceContext> dc_;
};

}  // namespace tvx::gdi
