// Where a printer device context's document goes: the sink gives the surface that receives the
// pages at start_doc and keeps or throws away the result at end_doc or abort_doc.
#pragma once
#include <string_view>

typedef struct _cairo_surface cairo_surface_t;

namespace tvx::gdi {

class DocumentSink {
 public:
  virtual ~DocumentSink() = default;
  // Starts a document; answers the surface for its pages (owned by the sink), nullptr on failure.
  virtual cairo_surface_t* begin(std::string_view document_name) = 0;
  // Every page was shown: finish the surface and keep the document. False when it could not be kept.
  virtual bool commit(int pages) = 0;
  // Throw the document away; nothing of it remains.
  virtual void discard() = 0;
};

}  // namespace tvx::gdi
