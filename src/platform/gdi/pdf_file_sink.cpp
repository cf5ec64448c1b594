/*
 * Streams a cairo PDF surface into a file that reaches its target name only at commit. begin()
 * drops an unfinished document and returns a surface the sink still owns; commit() and discard()
 * both close that surface before they settle the file, because finishing it can still write to the
 * stream.
 */
#include "platform/gdi/pdf_file_sink.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <string>

namespace tvx::gdi {
namespace {

// A short write becomes an error status on the surface, which close_surface() checks later.
cairo_status_t write_to_file(void* closure, const unsigned char* data, unsigned int length) {
  auto* file = static_cast<std::FILE*>(closure);
  return std::fwrite(data, 1, length, file) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

PdfFileSink::PdfFileSink(std::string path, PageSetup setup) : file_(std::move(path)), setup_(std::move(setup)) {}

PdfFileSink::~PdfFileSink() { discard(); }

cairo_surface_t* PdfFileSink::begin(std::string_view document_name) {
  discard();
  if (file_.target().empty() || !file_.open()) return nullptr;
  surface_ = cairo_pdf_surface_create_for_stream(write_to_file, file_.stream(), setup_.width_points(),
                                                 setup_.height_points());
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    discard();
    return nullptr;
  }
  const std::string title(document_name);
  if (!title.empty()) cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "tvxdlg32");
  return surface_;
}

void PdfFileSink::close_surface() {
  if (surface_ == nullptr) return;
  cairo_surface_finish(surface_);
  // Finishing writes out what is left of the document, so the status is read after it, and before
  // the surface is destroyed.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) write_failed_ = true;
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
}

bool PdfFileSink::commit(int) {
  if (surface_ == nullptr) return false;
  // An earlier discard may have left the flag set, and only this document's result counts here.
  write_failed_ = false;
  close_surface();
  if (write_failed_) {
    file_.discard();
    return false;
  }
  return file_.commit();
}

void PdfFileSink::discard() {
  close_surface();
  file_.discard();
}

}  // namespace tvx::gdi
