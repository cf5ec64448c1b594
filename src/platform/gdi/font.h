// A font object: what a window's WM_SETFONT hands around and a device context selects.
// It holds only the request; each device context realizes it at its own resolution.
#pragma once
#include <utility>

#include "platform/gdi/gdi_types.h"

namespace tvx::gdi {

class Font {
 public:
  explicit Font(LogFont log_font) : log_font_(std::move(log_font)) {}
  const LogFont& log_font() const { return log_font_; }

 private:
  LogFont log_font_;
};

}  // namespace tvx::gdi

namespace tvx {
using HFONT = const gdi::Font*;
}  // namespace tvx
