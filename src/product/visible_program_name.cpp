/*
 * Builds the product's display name from two settings lookups, the second keyed by the first's
 * result, and exports it through a C function that turns exceptions into an empty name and 0.
 */
#include "product/visible_program_name.h"

#include <cstring>

#include "platform/afx/ui_thread.h"
#include "tvx/settings.h"
#include "tvxdlg32.h"
#include "common/code_page.h"

namespace tvx {

std::string VisibleProgramName() {
  char product[256] = {};
  TvRegGetProductName(product, sizeof product);
  product[sizeof product - 1] = '\0';

  const std::string key = std::string("TitleBar - ") + product;
  char title[128] = {};
  TvRegGetUserInfo(0, key.c_str(), title, sizeof title);
  title[sizeof title - 1] = '\0';

  std::string name = std::string("Zemral ") + title;
  // The prefix takes 7 bytes and the title up to 127, so as many as 134 can arrive here.
  name.resize(chars::whole_chars_length(name, kVisibleProgramNameMax));
  return name;
}

}  // namespace tvx

extern "C" TVX_API int16_t tvx_dlgs_GetVisibleProgramName(char* name) {
  // A null buffer has nowhere to receive the name: nothing is written.
  if (name == nullptr) return 0;
  if (!tvx::OnUiThread(__func__)) return 0;
  try {
    const std::string visible = tvx::VisibleProgramName();
    // The caller's buffer must hold 128 bytes: up to 127 and the terminator.
    std::memcpy(name, visible.c_str(), visible.size() + 1);
    return visible.empty() ? 0 : 1;
  } catch (...) {
    name[0] = '\0';
    return 0;
  }
}
