// tvx_auto_gallery: the gallery through the automation interface, for the command-line host.
#include "gallery/gallery.h"
#include "tvx/automation.h"

extern "C" TVX_API int tvx_auto_gallery(const char* dir, tvx_auto_gallery_callback callback, void* user) {
  if (!dir || !*dir) return -1;
  try {
    return tvx::gallery::DrawGallery(dir, [&](const tvx::gallery::GalleryPicture& p) {
      if (callback) callback(p.file.c_str(), p.error.empty() ? nullptr : p.error.c_str(), user);
    });
  } catch (...) {
    // Nothing may cross the C boundary.
    return -1;
  }
}
