// A PDF file as a printer's document: pages are written as they end to a temporary file beside
// the target, which replaces the target at commit; a discarded document leaves no file.
#pragma once
#include <string>

#include "common/atomic_file.h"
#include "platform/gdi/document_sink.h"
#include "platform/gdi/page_setup.h"

namespace tvx::gdi {

class PdfFileSink : public DocumentSink {
 public:
  PdfFileSink(std::string path, PageSetup setup);
  ~PdfFileSink() override;

  cairo_surface_t* begin(std::string_view document_name) override;
  bool commit(int pages) override;
  void discard() override;
  const std::string& path() const { return file_.target(); }

 private:
  void close_surface();

  files::AtomicFile file_;
  PageSetup setup_;
  cairo_surface_t* surface_ = nullptr;
  bool write_failed_ = false;
};

}  // namespace tvx::gdi
